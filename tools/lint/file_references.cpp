/*
 * Checks the pictures, sounds and videos a data file names against the data directory. Each comma
 * field ending in a known extension is looked up, and pictures and sounds are also decoded.
 * findReference tries the path first exactly as written on disk, then through the data directory's
 * own lookup, and reports which of the two found it. checkNamedFiles runs that lookup for every
 * field and keeps each path's decoding outcome in a map. A file named on several lines is then
 * read and decoded once, yet reported on every line that names it. Videos are only looked up here,
 * never decoded.
 */
#include "lint/file_references.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "core/common/data_directory.h"
#include "core/data/sound_file_fallback.h"
#include "core/platform/picture_loader.h"
#include "core/platform/sound_decoder.h"
#include "lint/source_lines.h"

namespace cab::lint {

namespace fs = std::filesystem;

namespace {

// The kind comes from the extension alone; None marks a field that is not a file name, and such
// fields are skipped.
enum class MediaKind { None, Picture, Sound, Video };

std::string lowered(std::string_view text) {
  std::string s(text);
  // The cast to unsigned char keeps std::tolower defined for bytes above 127, such as those of
  // UTF-8 names.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

MediaKind mediaKindOf(std::string_view name) {
  const std::string lower = lowered(name);
  const auto endsWith = [&](std::string_view ext) {
    // The comparison is strict, so a field that is only ".png" is not a file name. Because it
    // works on the lowered text, "Stop.JPG" becomes "stop.jpg" and matches ".jpg".
    return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
  };
  for (auto ext : {".bmp", ".png", ".jpg", ".jpeg"})
    if (endsWith(ext)) return MediaKind::Picture;
  for (auto ext : {".wav", ".flac", ".ogg", ".opus", ".mp3", ".m4a"})
    if (endsWith(ext)) return MediaKind::Sound;
  for (auto ext : {".avi", ".mp4", ".mkv", ".webm"})
    if (endsWith(ext)) return MediaKind::Video;
  return MediaKind::None;
}

// The list starts with one empty field, so a line without commas yields itself and "a,,b" yields
// "a", "" and "b". Fields are not trimmed, so a name followed by a space no longer ends in an
// extension and is skipped.
std::vector<std::string> commaFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// Why a picture or sound does not decode; nothing when it does.
std::optional<std::string> decodeFailure(MediaKind kind, const std::string& bytes, const std::string& dataPath,
                                         const MediaDecoders& decoders) {
  // Video and None fall through to nullopt: a video is never decoded here.
  if (kind == MediaKind::Picture) {
    const auto decoded = decoders.pictures.decode(bytes);
    if (const auto* error = std::get_if<PictureLoader::Error>(&decoded)) return dataPath + ": " + error->text;
  } else if (kind == MediaKind::Sound) {
    const auto decoded = decoders.sounds.decode(bytes);
    if (const auto* error = std::get_if<SoundDecoder::Error>(&decoded))
      return dataPath + "を読み込めません(" + error->text + ")";
  }
  return std::nullopt;
}

}  // namespace

// Backslashes become slashes for the file system. A relative path is taken under the data root,
// and an absolute one is used as it is.
Reference findReference(const DataDirectory& data, std::string_view dataPath) {
  std::string slashed(dataPath);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const fs::path written = fs::path(slashed).is_absolute() ? fs::path(slashed) : data.root() / slashed;
  std::error_code ec;
  // The exact check comes first and uses an error_code, so an unreadable path gives false instead
  // of throwing and falls through to the directory's lookup.
  if (fs::is_regular_file(written, ec)) return {Found::Exactly, {}};
  // The directory's lookup gets the path as written; when it cannot find the file either, the
  // reference is Missing and has no real name.
  if (!data.exists(dataPath)) return {Found::Missing, {}};
  const fs::path resolved = data.resolve(dataPath);
  // The real name stays relative to the root for a relative path and turns back to backslashes.
  // For example, "Sound\Horn.wav" matched by "sound/horn.wav" gives "sound\horn.wav".
  std::string real =
      fs::path(slashed).is_absolute() ? resolved.string() : resolved.lexically_relative(data.root()).string();
  std::replace(real.begin(), real.end(), '/', '\\');
  return {Found::ByCaseOnly, real};
}

Finding caseWarning(const std::string& file, int line, const std::string& dataPath, const Reference& reference) {
  return {Severity::Warning, file, line,
          dataPath + " is found only by ignoring letter case: the file is " + reference.realName};
}

std::vector<Finding> checkNamedFiles(const DataDirectory& data, const MediaDecoders& decoders,
                                     const SourceLines& source, const std::string& file,
                                     const std::string& baseDirectory) {
  std::vector<Finding> findings;
  // Value nullopt means the file decoded; a string is the error text repeated on every line naming
  // that path.
  std::map<std::string, std::optional<std::string>> decoded;  // by data path: the decoding's failure
  const auto& lines = source.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    // Only a ";" in the very first character makes a comment, so a line with leading spaces before
    // ";" is still checked.
    if (!lines[i].empty() && lines[i].front() == ';') continue;
    for (const std::string& field : commaFields(lines[i])) {
      const MediaKind kind = mediaKindOf(field);
      if (kind == MediaKind::None) continue;
      // The base directory is joined by plain concatenation, so a non-empty one must already end
      // in a separator.
      const std::string named = baseDirectory + field;
      // Only sounds go through the fallback; when it picks another name, that name is warned about
      // and then checked in place of the named one.
      const std::string path = kind == MediaKind::Sound ? soundFileToOpen(data, named) : named;
      if (path != named)
        findings.push_back({Severity::Warning, file, line, named + " is missing: " + path + " is used instead"});
      const Reference reference = findReference(data, path);
      if (reference.found == Found::Missing) {
        findings.push_back({Severity::Error, file, line, path + "が見つかりません"});
        // A missing file is neither read nor decoded, and it does not enter the cache.
        continue;
      }
      if (reference.found == Found::ByCaseOnly) findings.push_back(caseWarning(file, line, path, reference));
      auto known = decoded.find(path);
      // The first time a path is seen, an unreadable file caches a read error; otherwise the
      // decoder's result is cached, which is nullopt for videos.
      if (known == decoded.end()) {
        const auto bytes = data.readBytes(path);
        known = decoded.emplace(path, bytes ? decodeFailure(kind, *bytes, path, decoders) : path + "を読み込めません")
                    .first;
      }
      if (known->second) findings.push_back({Severity::Error, file, line, *known->second});
    }
  }
  return findings;
}

}  // namespace cab::lint
