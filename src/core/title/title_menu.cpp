/*
 * Runs the title window's logic through three phases: the opening movie (or a chime), the title
 * picture, and the menu, whose buttons appear tick by tick. Timer1Timer counts ticks in the movie
 * and menu phases, and Imageclick moves the window from movie to picture to menu. A route button
 * sets the choice's route; the vehicle file dialog or the train button sets the vehicle and starts
 * the drive through TitleHost. view_ holds what the window shows, and state_ holds the phase, the
 * ticks and the choice.
 */
#include "core/title/title_menu.h"

#include <algorithm>
#include <filesystem>

#include "core/common/code_points.h"
#include "core/common/rounding.h"
#include "core/platform/dialogs.h"
#include "core/title/title_host.h"

namespace cab {

namespace {

constexpr int MovieWidth = 640, MovieHeight = 360;
constexpr int TitleWidth = 900, TitleHeight = 600;
// The client grows by the status label's height while a drive loads.
constexpr int LoadingHeight = 618;
// 160 s of opening movie at most.
constexpr int MovieTicks = 1600;
constexpr int LongestPickedName = 256;

// The menu's reveal: button k shows once menuTick exceeds 2 + k.
constexpr int FirstLineTick = 2;
// With the reveal rule above, help appears at menu tick 9, the back button at tick 10, and the
// timer stops at tick 12.
constexpr int HelpTick = 8;
constexpr int BackTick = 9;
constexpr int LastRevealTick = 11;

}  // namespace

TitleMenu::TitleMenu(DataDirectory data, TitleHost& host, Dialogs& dialogs, int screenWidth, int screenHeight)
    : data_(std::move(data)), host_(host), dialogs_(dialogs), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

bool TitleMenu::fileExists(const std::string& dataPath) const {
  if (dataPath.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(data_.resolve(dataPath), ec);
}

void TitleMenu::centre(int width, int height) {
  view_.clientWidth = width;
  view_.clientHeight = height;
  // For example, a 1920-pixel-wide screen with the 900-pixel title puts the left edge at 510.
  view_.left = static_cast<int>(Round((screenWidth_ - width) / 2.0L));
  view_.top = static_cast<int>(Round((screenHeight_ - height) / 2.0L));
}

bool TitleMenu::FormCreate(int pictureIndex) {
  // The settings file is checked through the data folder. A false return tells the caller that the
  // window should not go on.
  if (!fileExists(SettingsFile)) {
    dialogs_.message("実行ファイルが正しい場所に配置されていません");
    return false;
  }
  // The movie window stands a little left of and above the centre the title takes later.
  view_.clientWidth = MovieWidth;
  view_.clientHeight = MovieHeight;
  view_.left = static_cast<int>(Round((screenWidth_ - 1000) / 2.0L));
  view_.top = static_cast<int>(Round((screenHeight_ - 666) / 2.0L));
  state_.menuTick = 0;
  view_.timerEnabled = true;
  state_.titleState = TitlePhase::Movie;
  if (fileExists(OpeningMovie)) {
    state_.mediaFile = OpeningMovie;
    if (!host_.playMovie(OpeningMovie)) dialogs_.message("オープニングムービーを開けません");
  }
  view_.lineVisible.fill(false);
  view_.helpVisible = false;
  view_.quitVisible = false;
  // The index is clamped to 0 … 3, so a 7 selects title04.jpg.
  state_.titlePicture = "image\\title\\title0" + std::to_string(std::clamp(pictureIndex, 0, 3) + 1) + ".jpg";
  state_.menuPicture = MenuPicture;
  return true;
}

void TitleMenu::Timer1Timer() {
  if (state_.titleState == TitlePhase::Movie) {
    ++state_.movieTick;
    // At tick 1600 a movie still on screen is dismissed as if clicked.
    if (state_.movieTick == MovieTicks && view_.movieVisible) Imageclick();
    // Without an opening movie the chime plays and the title picture follows at once.
    if (state_.mediaFile.empty() && view_.movieVisible) {
      // Setting mediaFile before calling Imageclick makes Imageclick call hideMedia, which leaves
      // the chime sounding. It also stops this branch from running again.
      state_.mediaFile = MovieChime;
      host_.playSound(MovieChime);  // a chime that cannot play is passed over
      Imageclick();
    }
    return;
  }
  if (state_.titleState == TitlePhase::Menu) {
    ++state_.menuTick;
    revealMenu();
  }
}

void TitleMenu::revealMenu() {
  view_.quitVisible = false;
  // Button k becomes visible once menuTick exceeds 2 + k, so button 0 appears at tick 3. The quit
  // button is hidden on every menu tick.
  for (int k = 0; k < RouteButtonCount; ++k)
    if (state_.menuTick > FirstLineTick + k) view_.lineVisible[static_cast<std::size_t>(k)] = true;
  if (state_.menuTick > HelpTick) view_.helpVisible = true;
  if (state_.menuTick > BackTick) view_.backVisible = true;
  if (state_.menuTick > LastRevealTick) view_.timerEnabled = false;
}

void TitleMenu::Imageclick() {
  switch (state_.titleState) {
    case TitlePhase::Movie:
      if (!state_.mediaFile.empty()) host_.hideMedia();
      view_.movieVisible = false;
      centre(TitleWidth, TitleHeight);
      state_.titleState = TitlePhase::Picture;
      view_.ctsVisible = true;
      view_.picture = state_.titlePicture;
      break;
    case TitlePhase::Picture:
      state_.titleState = TitlePhase::Menu;
      view_.timerEnabled = true;
      view_.picture = state_.menuPicture;
      view_.quitVisible = false;
      view_.ctsVisible = false;
      // When the menu picture's size cannot be read, the client keeps the title's size.
      if (const auto size = host_.pictureSize(state_.menuPicture)) {
        view_.clientWidth = size->width;
        view_.clientHeight = size->height;
      }
      break;
    case TitlePhase::Menu:
      break;
  }
}

void TitleMenu::lineclick(int button) {
  if (button < 0 || button >= RouteButtonCount) return;
  const RouteButton& b = RouteButtons[static_cast<std::size_t>(button)];
  view_.cursorVisible = true;
  view_.cursorLeft = b.left - 32;
  view_.cursorTop = b.top + 10;
  view_.train1Visible = false;
  state_.choice.routeFile = b.routeFile;
  // Only buttons 0 to 2 reset the start station to 0; the other buttons keep the earlier one.
  state_.choice.endStation = 999;
  if (button < 3) state_.choice.startStation = 0;
  view_.train1Visible = true;
}

// The dialog's path splits at its last separator ("\" as the data write it,
// or "/"): the directory keeps it, the file name is at most 256 characters.
void TitleMenu::Menumousedown() {
  const auto chosen = host_.pickVehicleFile();
  if (!chosen) return;
  const std::size_t cut = chosen->find_last_of("\\/");
  state_.pickedDir = cut == std::string::npos ? "" : chosen->substr(0, cut + 1);
  state_.pickedFile = firstCodePoints(cut == std::string::npos ? *chosen : chosen->substr(cut + 1), LongestPickedName);
  // Passing false keeps the built-in vehicle from replacing a dialog that yielded nothing.
  Trainclick(false);
}

void TitleMenu::Trainclick(bool fromTrainButton) {
  TitleChoice& c = state_.choice;
  // A picked file wins. The train button without a pick uses the built-in vehicle; otherwise the
  // earlier vehicle stays. The pick is cleared either way.
  if (!state_.pickedFile.empty()) {
    c.vehicleFile = state_.pickedFile;
    c.vehicleDir = state_.pickedDir;
  } else if (fromTrainButton) {
    c.vehicleFile = BuiltInVehicleFile;
    c.vehicleDir.clear();
  }
  state_.pickedFile.clear();
  state_.pickedDir.clear();
  // The route is checked before the vehicle, so at most one message is shown per attempt.
  if (!fileExists(c.routeFile)) {
    dialogs_.message("選択されたシナリオ" + c.routeFile + "は未実装です");
    return;
  }
  if (!fileExists(c.vehicleDir + c.vehicleFile)) {
    dialogs_.message("選択された列車" + c.vehicleFile + "は未実装です");
    return;
  }
  host_.stopMedia();
  state_.mediaFile = StartSound;
  host_.playSound(StartSound);
  // The client grows for the status label while the drive loads.
  view_.clientHeight = LoadingHeight;
  view_.status = "Formを作成しています";
  host_.refresh();
  // The title comes back in its menu however the drive ended.
  struct Return {
    TitleView& view;
    // The destructor restores the title's height even when runDrive throws.
    ~Return() { view.clientHeight = TitleHeight; }
  } comeBack{view_};
  host_.runDrive(c);
}

void TitleMenu::backclick() {
  state_.titleState = TitlePhase::Picture;
  view_.picture = state_.titlePicture;
  view_.lineVisible.fill(false);
  view_.train1Visible = false;
  view_.helpVisible = false;
  view_.cursorVisible = false;
  view_.backVisible = false;
  view_.ctsVisible = true;
  view_.quitVisible = true;
}

void TitleMenu::quitClick() { host_.closeWindow(); }

void TitleMenu::helpclick() { host_.openDocument(ReadmePage); }

// The window closes only when the user answers OK.
bool TitleMenu::FormCloseQuery() { return host_.confirm("終了しますか？"); }

}  // namespace cab
