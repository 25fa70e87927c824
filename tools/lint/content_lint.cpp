#include "lint/content_lint.h"

#include <algorithm>
#include <functional>

#include "backends/picture/picture_decoder.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/common/code_points.h"
#include "core/common/data_directory.h"
#include "core/data/controller_map_loader.h"
#include "core/data/data_error.h"
#include "core/data/route_loader.h"
#include "core/data/route_positions.h"
#include "core/data/settings_loader.h"
#include "core/data/vehicle_loader.h"
#include "core/presentation/panel/cab_panel_creation.h"
#include "core/presentation/sprite_model.h"
#include "core/title/help_text.h"
#include "core/title/title_menu.h"
#include "lint/file_references.h"
#include "lint/source_lines.h"
#include "lint/video_check.h"

namespace cab::lint {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// File names are compared as the data directory resolves them: ignoring case.
bool containsName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return lowered(n) == lowered(name); });
}

bool isRouteName(const std::string& name) {
  const std::string lower = lowered(name);
  return lower.rfind("line_", 0) == 0 && lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dat") == 0;
}

// A file's findings: the loaders' and those of the files it names. What a
// loader's error on the same line already says is not said twice, a loader's
// error without a line gives way to the same text found on a line, and the
// findings come in line order (those of the whole file first).
std::vector<Finding> mergedFindings(std::vector<Finding> loader, std::vector<Finding> named) {
  const auto said = [&](const Finding& n) {
    return std::any_of(loader.begin(), loader.end(),
                       [&](const Finding& f) { return f.line == n.line && f.text.find(n.text) != std::string::npos; });
  };
  const auto locatedElsewhere = [&](const Finding& f) {
    return f.line == 0 && std::any_of(named.begin(), named.end(), [&](const Finding& n) { return n.text == f.text; });
  };
  std::erase_if(named, said);
  std::erase_if(loader, locatedElsewhere);
  loader.insert(loader.end(), named.begin(), named.end());
  std::stable_sort(loader.begin(), loader.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return loader;
}

// What one content set is linted with.
struct Linter {
  DataDirectory data;
  PictureDecoder pictures;
  FfmpegSoundDecoder sounds;
  FfmpegVideoSource video;
  std::vector<Finding> findings;

  // Runs a loading step; a halt it ends with becomes a finding of `file`.
  bool attempt(const std::string& file, const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const HaltError& e) {
      findings.push_back(findingOf(e, file));
    } catch (const std::exception& e) {
      findings.push_back({Severity::Error, file, 0, e.what()});
    }
    return false;
  }

  // Adds a file's findings: the loaders' (from `first` on) merged with those
  // of the files it names.
  void addNamedFiles(const SourceLines& lines, const std::string& file, std::size_t first) {
    std::vector<Finding> loader(findings.begin() + static_cast<std::ptrdiff_t>(first), findings.end());
    findings.resize(first);
    const auto merged = mergedFindings(std::move(loader), checkNamedFiles(data, {pictures, sounds}, lines, file, ""));
    findings.insert(findings.end(), merged.begin(), merged.end());
  }

  std::optional<UiStrings> settings() {
    UiStrings strings;
    if (!attempt(std::string(SettingsFileName), [&] { strings = loadSettingsFile(data); })) return std::nullopt;
    return strings;
  }

  void controllerMap() {
    const ControllerMapReading reading = loadControllerMap(data);
    if (reading.notice) findings.push_back({Severity::Warning, ControllerMapFile, 0, *reading.notice});
    // A message means an entry when its first five characters equal it.
    for (int i = 0; i <= ControllerMap::Callout && i < reading.map.count; ++i) {
      const std::string& entry = reading.map.entries[std::size_t(i)];
      if (!entry.empty() && codePointCount(entry) != 5)
        findings.push_back(
            {Severity::Warning, ControllerMapFile, i + 1,
             "entry " + std::to_string(i) + " \"" + entry + "\" is not five characters long: no message can mean it"});
    }
  }

  void helpText() {
    if (const HelpTextResult help = readHelpText(data); help.error)
      findings.push_back({Severity::Error, HelpFile, 0, *help.error});
  }

  void vehicle(const std::string& file) {
    const std::size_t first = findings.size();
    const SourceLines lines = SourceLines::read(data, file);
    attempt(file, [&] {
      SpriteModel sprites;
      VehicleSpec v = loadVehicleFile(data, "", file, pictures, sprites);
      forceAutomaticBrakeSteps(v);
      checkBrakeSteps(v);
      createCabPanel(v.cabLayout, PanelPictureSource{data, pictures, ""}, sprites);
      cabSignalSpeeds(v, lines, file);
    });
    addNamedFiles(lines, file, first);
  }

  // Cab signalling takes the limit of pictures 35 to 42 from the eight
  // "[Lamp_signal]" rows; a picture without its row sets no limit.
  void cabSignalSpeeds(const VehicleSpec& v, const SourceLines& lines, const std::string& file) {
    constexpr int CabSignalPictures = 8;
    const int listed = v.cabLayout.LampSignalSpeedCount;
    if (v.ATS_Type != 2 || listed >= CabSignalPictures) return;
    const int row = lines.tableRowLine("[Lamp_signal]", 0);
    findings.push_back({Severity::Warning, file, row > 0 ? row - 1 : 0,
                        "[Lamp_signal] lists " + std::to_string(listed) + " of the cab signal's " +
                            std::to_string(CabSignalPictures) + " speeds: pictures " + std::to_string(35 + listed) +
                            " to 42 set no speed limit"});
  }

  void route(const std::string& file, const std::optional<UiStrings>& strings) {
    const std::size_t first = findings.size();
    const SourceLines lines = SourceLines::read(data, file);
    attempt(file, [&] {
      SpriteModel sprites;
      RouteImageLists lists;
      const UiStrings noSettings;
      const RouteImageTarget target{data, pictures, strings ? *strings : noSettings, sprites, lists};
      RouteData r = loadRouteFile(file, BuiltInVehicleFile, target);
      attempt(file, [&] { checkSignalTables(r); });
      if (!strings) return;  // without the settings neither the frame rate nor the video folder is known
      attempt(file, [&] { ConvertRoutePositions(r, std::max(1, strings->videoFrameRate)); });
      const auto videos = checkRouteVideos(data, video, *strings, r, lines, file);
      findings.insert(findings.end(), videos.begin(), videos.end());
    });
    addNamedFiles(lines, file, first);
  }
};

// The files of the folder: vehicle files and the route files besides the title's.
struct FolderFiles {
  std::vector<std::string> vehicles;
  std::vector<std::string> routes;
};

FolderFiles folderFiles(const fs::path& root) {
  FolderFiles files;
  const std::vector<std::string> others = {lowered(std::string(SettingsFileName)), lowered(ControllerMapFile),
                                           lowered(HelpFile)};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string lower = lowered(name);
    if (!entry.is_regular_file() || lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".dat") != 0) continue;
    if (std::find(others.begin(), others.end(), lower) != others.end()) continue;
    (isRouteName(name) ? files.routes : files.vehicles).push_back(name);
  }
  std::sort(files.vehicles.begin(), files.vehicles.end());
  std::sort(files.routes.begin(), files.routes.end());
  return files;
}

}  // namespace

std::vector<Finding> lintContentSet(const fs::path& dataDirectory, const std::vector<std::string>& routeFiles) {
  Linter lint{DataDirectory(dataDirectory), {}, {}, {}};
  const FolderFiles folder = folderFiles(dataDirectory);
  // The title's routes first, then the folder's other route files, then those given.
  std::vector<std::string> routes;
  const auto addRoute = [&](const std::string& file) {
    if (!containsName(routes, file)) routes.push_back(file);
  };
  for (const RouteButton& button : RouteButtons) addRoute(button.routeFile);
  for (const std::string& file : folder.routes) addRoute(file);
  for (const std::string& file : routeFiles) addRoute(file);

  const std::optional<UiStrings> strings = lint.settings();
  lint.controllerMap();
  lint.helpText();
  for (const std::string& file : folder.vehicles)
    if (!containsName(routes, file)) lint.vehicle(file);
  for (const std::string& file : routes) lint.route(file, strings);
  return std::move(lint.findings);
}

}  // namespace cab::lint
