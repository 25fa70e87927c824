#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/drive_recorder.h"
#include "app/frame_log.h"
#include "app/replay_taps.h"
#include "backends/input-sdl/sdl_joystick_source.h"
#include "backends/picture/picture_decoder.h"
#include "backends/qt/cab_surface_widget.h"
#include "backends/qt/qt_platform.h"
#include "backends/qt/serial_port.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/background_prepared_video.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/input/wheel_notches.h"
#include "core/platform/drive_window.h"
#include "core/shell/drive.h"

namespace cab::app {
class TForm3;
class TForm4;
class TForm6;
}  // namespace cab::app

class QAction;
class QKeyEvent;

namespace cab::app {

// The driving window: the cab surface on the left, the information labels on
// the right, the drive's menu. It turns Qt events into the drive's handlers.
class TForm1 : public QMainWindow, public DriveWindow {
 public:
  // The "Display" menu's first item shows `help` (none: the item does nothing).
  // `audio` is the sound output the drive's mixer plays on; it outlives the
  // drive, which detaches its mixer on the way out.
  TForm1(DataDirectory data, DriveRequest request, qt::QtSettingsStore& settings, StatusSink& status, AudioOut& audio,
         TForm4* help = nullptr);

  // Loads the drive; a halt shows its messages and returns false.
  bool load();

  void setCaption(const std::string& text) override;
  void setWindowAlpha(int alpha) override;
  void closeWindow() override;

  const qt::CabSurfaceWidget& untendai() const { return *untendai_; }
  const Drive& drive() const { return *drive_; }

  // A key event of this window or of an auxiliary window: a press goes to
  // the key-down handler and, with `characters`, the character handler; a
  // release to the key-up handler.
  void forwardKey(QKeyEvent* event, bool characters = true);
  // Called once the window has closed and its drive has run its close sequence.
  void setClosedHandler(std::function<void()> closed) { closed_ = std::move(closed); }
  // The value display window of the run; the drive attaches to it once loaded.
  void setValueDisplay(TForm3* values) { values_ = values; }
  ~TForm1() override;
  // The drive's trace and replay are recorded into `directory` (cabview --record).
  void setRecordDirectory(std::filesystem::path directory) { recordDirectory_ = std::move(directory); }
  // Each frame's interval and work time go into `file` (cabview --frame-log; empty: none).
  void setFrameLog(const std::filesystem::path& file);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenu();
  // The "Display" and "Save" menus (drive_menus.cpp); the check marks
  // follow the drive, the slots' captions are read as the menu opens.
  void buildDisplayMenu();
  void buildSaveMenu();
  void showDisplayChecks();
  void showSaveCaptions();
  // The "Controller" menu (controller_menu.cpp): the controller kinds, the
  // debug option, the serial port's settings and connection; its notices in
  // a status line at `place`.
  void buildControllerMenu();
  void placeControllerStatus(QWidget* client, const QRect& place);
  void editSerialSettings();
  void toggleSerialPort();
  void serialPortLost();
  void showControllerNotice(const std::string& text);
  // Hands an event to the drive, then follows its state.
  void dispatch(const DriveEvent& event);
  // Every event enters the drive here: the sound holds still meanwhile and a
  // recording writes the event down with what the drive read.
  bool handleEvent(const DriveEvent& event);
  void syncWithDrive(bool auxiliaryWindows = true);
  void sleepToFrameDeadline();
  // The drive shows its start picture while paused, on showing and on every activation.
  void activate();
  // The keys held down are let go, each with its key-up, when the keyboard
  // goes elsewhere: another window or a message box.
  void releaseHeldKeys();
  // The value display and the easy cab window (drive_auxiliary_windows.cpp):
  // attached to the drive once it has loaded, following it after each
  // event, let go when the window closes; the "Display" menu opens the easy cab.
  void attachAuxiliaryWindows();
  void followAuxiliaryWindows();
  void detachAuxiliaryWindows();
  void showEasyCab();
  // The information labels, the timetable and the sub_disp picture on the right of the cab.
  void placeInfoLabels(QWidget* client);
  void showStafPicture(QLabel* control, const std::string& file, int left);
  void showInfoLabels();

  qt::QtDialogs dialogs_;
  qt::QtClock clock_;
  PictureDecoder pictures_;
  FfmpegSoundDecoder sounds_;
  // The main video prepares its return frame in the background while a station or branch video shows.
  BackgroundPreparedVideo video_{std::make_unique<FfmpegVideoSource>()};
  qt::CabSurfaceWidget* untendai_;
  QLabel* back_;
  QLabel* timetable_;
  QLabel* subDisp_;
  std::array<QLabel*, InfoLabels::Count> labels_{};
  QAction* start1_ = nullptr;
  std::array<QAction*, 5> displayChecks_{};  // by DisplayItem
  std::array<QAction*, SaveSlotCount> loadItems_{}, saveItems_{};
  TForm4* help_;
  TForm3* values_ = nullptr;
  TForm6* easyCab_ = nullptr;  // made when first opened; a child of this window
  std::function<void()> closed_;
  WheelNotches wheel_;
  QTimer idleTimer_;
  QTimer timer1_;
  QLabel* controllerStatus_ = nullptr;
  QTimer noticeTimer_;
  QAction* serialConnect_ = nullptr;
  // The drive reads the joysticks and gets the serial port's text: both outlive it.
  SdlJoystickSource joystick_;
  qt::SerialPort serial_;
  // What the drive reads of the outside, seen by the recorder; it outlives the drive.
  std::unique_ptr<ReplayTaps> taps_;
  std::unique_ptr<Drive> drive_;
  std::filesystem::path recordDirectory_;  // empty: no recording
  std::unique_ptr<DriveRecorder> recorder_;
  std::unique_ptr<FrameLog> frameLog_;
};

}  // namespace cab::app
