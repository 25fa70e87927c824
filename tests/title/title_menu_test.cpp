/*
 * Drives TitleMenu through its window events (creation, timer ticks and clicks) against a FakeHost
 * that records every request for media, confirmation, documents and drives, while RecordingDialogs
 * keeps the messages shown. SetUp builds a data folder with the settings file, two of the five
 * route files and the built-in vehicle. title() creates the menu on a 1920 x 1080 screen and hands
 * the host a pointer to it. menu() then ticks from the title picture until the first menu is fully
 * revealed.
 */
#include "core/title/title_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/platform/dialogs.h"
#include "core/title/title_host.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

using testing::RecordingDialogs;

namespace fs = std::filesystem;

// Records what the title asks of its window.
class FakeHost : public TitleHost {
 public:
  // Returns movieOpens so a test can make the opening movie fail while its file exists.
  bool playMovie(const std::string& path) override {
    played.push_back(path);
    return movieOpens;
  }
  bool playSound(const std::string& path) override {
    played.push_back(path);
    return true;
  }
  void hideMedia() override { ++hides; }
  void stopMedia() override { ++stops; }
  std::optional<Size> pictureSize(const std::string&) override { return Size{900, 600}; }
  std::optional<std::string> pickVehicleFile() override { return picked; }
  bool confirm(const std::string& text) override {
    confirmed.push_back(text);
    return answer;
  }
  void openDocument(const std::string& path) override { opened.push_back(path); }
  void refresh() override { ++refreshes; }
  // Reads the menu's client height during the drive, which shows the status label is visible only
  // while the drive runs (618 here, back to 600 after). Throwing afterwards tests that the title
  // recovers.
  void runDrive(const TitleChoice& choice) override {
    drives.push_back(choice);
    if (menu) heightDuringDrive = menu->view().clientHeight;
    if (driveThrows) throw std::runtime_error("drive failed");
  }
  void closeWindow() override { ++closes; }

  bool movieOpens = true;
  bool answer = true;
  bool driveThrows = false;
  // Null until title() sets it, so runDrive skips the height reading when no menu exists.
  const TitleMenu* menu = nullptr;
  int heightDuringDrive = 0;
  std::optional<std::string> picked;
  std::vector<std::string> played, confirmed, opened;
  std::vector<TitleChoice> drives;
  int hides = 0, stops = 0, refreshes = 0, closes = 0;
};

class TitleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("title-" + cab::testing::currentTestName());
    fs::create_directories(root_);
    touch("vantorel.dat");
    touch("line_Local_East1.dat");
    touch("line_Local_West3.dat");
    touch("train_E231.dat");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates any parent folders and writes one byte, so nested paths such as "move/opening.avi" can
  // be touched.
  void touch(const fs::path& file) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << "x";
  }

  // A title started on a 1920 x 1080 screen.
  TitleMenu& title(int pictureIndex = 2) {
    menu_ = std::make_unique<TitleMenu>(DataDirectory(root_), host_, dialogs_, 1920, 1080);
    host_.menu = menu_.get();
    // False when creation refuses to start the program, as with a missing vantorel.dat.
    created_ = menu_->FormCreate(pictureIndex);
    return *menu_;
  }
  // Ticks until the menu is complete, from the title picture on.
  TitleMenu& menu() {
    TitleMenu& t = title();
    // SetUp touches no movie, so the first tick leaves the Movie phase at once.
    t.Timer1Timer();  // no movie: straight to the title picture
    t.Imageclick();
    // Twelve ticks reach the state at which the reveal test sees the timer switched off.
    for (int i = 0; i < 12; ++i) t.Timer1Timer();
    return t;
  }

  fs::path root_;
  FakeHost host_;
  RecordingDialogs dialogs_;
  std::unique_ptr<TitleMenu> menu_;
  bool created_ = false;
};

TEST_F(TitleMenuTest, MissingSettingsFileEndsTheProgram) {
  fs::remove(root_ / "vantorel.dat");
  title();
  EXPECT_FALSE(created_);
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"実行ファイルが正しい場所に配置されていません"});
}

TEST_F(TitleMenuTest, CreationPlacesTheMovieWindowAndPicksTheTitlePicture) {
  touch("move/opening.avi");
  const TitleMenu& t = title(3);
  ASSERT_TRUE(created_);
  const TitleView& v = t.view();
  EXPECT_EQ(t.state().titleState, TitlePhase::Movie);
  EXPECT_EQ(v.clientWidth, 640);
  EXPECT_EQ(v.clientHeight, 360);
  EXPECT_EQ(v.left, 460);  // Round((1920 - 1000) / 2)
  EXPECT_EQ(v.top, 207);   // Round((1080 - 666) / 2)
  EXPECT_TRUE(v.timerEnabled);
  EXPECT_TRUE(v.movieVisible);
  EXPECT_EQ(host_.played, std::vector<std::string>{"move\\opening.avi"});
  EXPECT_EQ(t.state().titlePicture, "image\\title\\title04.jpg");
  EXPECT_EQ(t.state().menuPicture, "image\\title\\title2.jpg");
  // While the movie plays, every menu component stays hidden.
  for (bool shown : v.lineVisible) EXPECT_FALSE(shown);
  EXPECT_FALSE(v.helpVisible || v.quitVisible || v.ctsVisible || v.train1Visible || v.cursorVisible);
}

TEST_F(TitleMenuTest, WithoutAMovieTheFirstTickChimesAndShowsTheTitlePicture) {
  TitleMenu& t = title();
  EXPECT_TRUE(host_.played.empty());
  t.Timer1Timer();
  EXPECT_EQ(host_.played, std::vector<std::string>{"sound\\sc9110.wav"});
  EXPECT_EQ(host_.stops, 0);  // the chime goes on under the title picture
  EXPECT_EQ(host_.hides, 1);
  EXPECT_EQ(t.state().titleState, TitlePhase::Picture);
  EXPECT_FALSE(t.view().movieVisible);
  EXPECT_TRUE(t.view().ctsVisible);
  EXPECT_EQ(t.view().picture, "image\\title\\title03.jpg");
  EXPECT_EQ(t.view().clientWidth, 900);
  EXPECT_EQ(t.view().left, 510);  // centred: Round((1920 - 900) / 2)
  EXPECT_EQ(t.view().top, 240);
}

// A movie file that does not play is reported once; the movie surface then
// waits for a click or the 160 s, and no chime plays.
TEST_F(TitleMenuTest, AMovieThatCannotPlayWaitsForTheClickOr160Seconds) {
  touch("move/opening.avi");
  host_.movieOpens = false;
  TitleMenu& t = title();
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"オープニングムービーを開けません"});
  // The missing click leaves the phase on Movie for 1599 ticks; the 1600th tick moves it to the
  // picture.
  for (int i = 0; i < 1599; ++i) t.Timer1Timer();
  EXPECT_EQ(t.state().titleState, TitlePhase::Movie);
  t.Timer1Timer();
  EXPECT_EQ(t.state().titleState, TitlePhase::Picture);
  EXPECT_EQ(host_.played, std::vector<std::string>{"move\\opening.avi"});
  EXPECT_EQ(host_.hides, 1);  // the media player had a file: it is hidden, not stopped
  EXPECT_EQ(host_.stops, 0);
}

TEST_F(TitleMenuTest, TheFirstMenuIsRevealedStepByStepAndLaterMenusAtOnce) {
  TitleMenu& t = title();
  t.Timer1Timer();
  t.Imageclick();
  EXPECT_EQ(t.state().titleState, TitlePhase::Menu);
  EXPECT_EQ(t.view().picture, "image\\title\\title2.jpg");
  EXPECT_FALSE(t.view().ctsVisible);
  // The tick at which each component appears: lines at menuTick 3 … 7, HELP 9, back 10.
  struct Step {
    int tick;
    int lines;
    bool help, back, timer;
  };
  // Each step is the state after that many ticks since the click. The timer is still on at tick 11
  // and off at tick 12.
  const Step steps[] = {{1, 0, false, false, true}, {3, 1, false, false, true}, {7, 5, false, false, true},
                        {9, 5, true, false, true},  {10, 5, true, true, true},  {11, 5, true, true, true},
                        {12, 5, true, true, false}};
  int ticked = 0;
  for (const Step& s : steps) {
    while (ticked < s.tick) t.Timer1Timer(), ++ticked;
    int lines = 0;
    for (bool shown : t.view().lineVisible) lines += shown;
    EXPECT_EQ(lines, s.lines) << "tick " << s.tick;
    EXPECT_EQ(t.view().helpVisible, s.help) << "tick " << s.tick;
    EXPECT_EQ(t.view().backVisible, s.back) << "tick " << s.tick;
    EXPECT_EQ(t.view().timerEnabled, s.timer) << "tick " << s.tick;
  }
  t.backclick();
  EXPECT_EQ(t.state().titleState, TitlePhase::Picture);
  EXPECT_TRUE(t.view().quitVisible && t.view().ctsVisible);
  EXPECT_FALSE(t.view().backVisible || t.view().helpVisible || t.view().lineVisible[0]);
  // A second visit skips the gradual reveal: one tick shows every component and stops the timer.
  // menuTick reaches 13, continuing from the first menu's twelve ticks.
  t.Imageclick();
  t.Timer1Timer();
  for (bool shown : t.view().lineVisible) EXPECT_TRUE(shown);
  EXPECT_TRUE(t.view().helpVisible && t.view().backVisible);
  EXPECT_FALSE(t.view().timerEnabled);
  EXPECT_EQ(t.state().menuTick, 13);
}

TEST_F(TitleMenuTest, RouteButtonsChooseTheirFilesAndPlaceTheCursor) {
  TitleMenu& t = menu();
  const struct {
    int button;
    const char* file;
    int cursorTop;
  } cases[] = {{0, "line_Local_East1.dat", 190},
               {1, "line_Local_East2.dat", 250},
               {2, "line_Local_West3.dat", 310},
               {3, "line_Local_West1.dat", 370},
               {4, "line_Local_West2.dat", 430}};
  // The cursor's top is 190 plus 60 per button (button 3 gives 370), and its left is always 18.
  // Buttons 1, 3 and 4 name files that SetUp never creates, so choosing a route does not check
  // that its file exists.
  for (const auto& c : cases) {
    t.lineclick(c.button);
    EXPECT_EQ(t.state().choice.routeFile, c.file);
    EXPECT_EQ(t.state().choice.endStation, 999);
    EXPECT_TRUE(t.view().cursorVisible && t.view().train1Visible);
    EXPECT_EQ(t.view().cursorLeft, 18);
    EXPECT_EQ(t.view().cursorTop, c.cursorTop);
  }
}

TEST_F(TitleMenuTest, TheTrainButtonStartsADriveAndTheMenuReturnsAfterIt) {
  TitleMenu& t = menu();
  t.lineclick(2);
  t.Trainclick();
  ASSERT_EQ(host_.drives.size(), 1u);
  const TitleChoice& c = host_.drives[0];
  EXPECT_EQ(c.routeFile, "line_Local_West3.dat");
  EXPECT_EQ(c.vehicleFile, "train_E231.dat");
  EXPECT_EQ(c.vehicleDir, "");
  EXPECT_EQ(c.startStation, 0);
  EXPECT_EQ(c.endStation, 999);
  // The start sound plays and the status text is set, with one refresh before runDrive, so the
  // label is drawn before the drive loads.
  EXPECT_EQ(host_.played.back(), "sound\\start.wav");
  EXPECT_EQ(t.view().status, "Formを作成しています");
  EXPECT_EQ(host_.refreshes, 1);
  EXPECT_EQ(host_.heightDuringDrive, 618);  // the status label shows while the drive loads
  EXPECT_EQ(t.view().clientHeight, 600);
  EXPECT_EQ(t.state().titleState, TitlePhase::Menu);
}

TEST_F(TitleMenuTest, TheTitleComesBackWhenTheDriveFails) {
  TitleMenu& t = menu();
  t.lineclick(0);
  host_.driveThrows = true;
  // The exception reaches the caller, yet the height is already back to 600, so the menu undoes
  // the status layout on failure too.
  EXPECT_THROW(t.Trainclick(), std::runtime_error);
  EXPECT_EQ(t.view().clientHeight, 600);
}

TEST_F(TitleMenuTest, MissingRouteOrVehicleIsNotImplemented) {
  TitleMenu& t = menu();
  // Each refusal names what is missing: no route names nothing, a missing route names its file,
  // and a removed vehicle names the vehicle. None of them starts a drive.
  t.Trainclick();  // no route chosen yet
  t.lineclick(1);  // its file is missing
  t.Trainclick();
  fs::remove(root_ / "train_E231.dat");
  t.lineclick(0);
  t.Trainclick();
  EXPECT_EQ(dialogs_.messages, (std::vector<std::string>{"選択されたシナリオは未実装です",
                                                         "選択されたシナリオline_Local_East2.datは未実装です",
                                                         "選択された列車train_E231.datは未実装です"}));
  EXPECT_TRUE(host_.drives.empty());
}

TEST_F(TitleMenuTest, AVehicleChosenInTheDialogKeepsItsDirectory) {
  touch("trains/my_train.dat");
  TitleMenu& t = menu();
  t.lineclick(0);
  // An absolute path, as a file dialog returns. The drive gets its bare name and its folder with a
  // trailing slash.
  host_.picked = (root_ / "trains" / "my_train.dat").string();
  t.Menumousedown();
  ASSERT_EQ(host_.drives.size(), 1u);
  EXPECT_EQ(host_.drives[0].vehicleFile, "my_train.dat");
  EXPECT_EQ(host_.drives[0].vehicleDir, (root_ / "trains").string() + "/");
  EXPECT_EQ(host_.drives[0].routeFile, "line_Local_East1.dat");
  // After the drive both picked fields are cleared, so the choice lasts for one drive only.
  EXPECT_TRUE(t.state().pickedFile.empty() && t.state().pickedDir.empty());
  // The next click on the train button drives the built-in train again.
  t.Trainclick();
  EXPECT_EQ(host_.drives.back().vehicleFile, "train_E231.dat");
  EXPECT_EQ(host_.drives.back().vehicleDir, "");
  // A cancelled dialog starts nothing.
  host_.picked.reset();
  t.Menumousedown();
  // With no file picked, the count stays at the two earlier drives.
  EXPECT_EQ(host_.drives.size(), 2u);
}

TEST_F(TitleMenuTest, RightClickBeforeAnyRouteNamesNoScenario) {
  touch("other.dat");
  TitleMenu& t = menu();
  host_.picked = (root_ / "other.dat").string();
  // A picked vehicle is still refused when no route has been chosen.
  t.Menumousedown();
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"選択されたシナリオは未実装です"});
}

TEST_F(TitleMenuTest, HelpQuitAndClose) {
  TitleMenu& t = menu();
  // Help opens readme.html and quit asks the host to close the window. FormCloseQuery returns the
  // host's answer and asks again on every call, hence two identical questions.
  t.helpclick();
  EXPECT_EQ(host_.opened, std::vector<std::string>{"readme.html"});
  t.quitClick();
  EXPECT_EQ(host_.closes, 1);
  host_.answer = false;
  EXPECT_FALSE(t.FormCloseQuery());
  host_.answer = true;
  EXPECT_TRUE(t.FormCloseQuery());
  EXPECT_EQ(host_.confirmed, (std::vector<std::string>{"終了しますか？", "終了しますか？"}));
}

}  // namespace
}  // namespace cab
