/*
 * Shows the title logic's view with Qt labels: pictures decoded from the data directory, route,
 * train and text buttons, a movie area and a status strip. Left releases on the labels, and right
 * presses on the route and train buttons, become the title's handlers, and after each one, and
 * after each 100 ms timer tick, sync copies the view into the widgets. The title is given this
 * window as *this; its methods play media, ask questions, choose a vehicle file and run a drive,
 * which runs in a nested event loop with the title hidden.
 */
#include "app/title_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <variant>

#include "app/drive_form.h"
#include "app/help_form.h"
#include "backends/qt/sprite_painter.h"

namespace cab::app {

namespace {

QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Pixels of the bottom-left pixel's colour become transparent.
QImage keyedImage(QImage image) {
  // ARGB32 gives every pixel an alpha channel and a 32-bit row layout, so a row can be walked as
  // QRgb values and writing a zero makes the pixel fully transparent.
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] == key) row[x] = 0;
  }
  return image;
}

}  // namespace

TForm5::TForm5(DataDirectory data, qt::QtSettingsStore& settings, AudioBus& audio)
    : QWidget(nullptr, Qt::FramelessWindowHint),
      data_(data),
      settings_(settings),
      audio_(audio),
      dialogs_(this),
      media_(
          data,
          [this](const QImage& frame) {
            // Each movie frame is stretched to the label's current size, ignoring the aspect
            // ratio.
            dxDraw1_->setPixmap(
                QPixmap::fromImage(frame.scaled(dxDraw1_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
          },
          audio.title()),
      title_(data, *this, dialogs_, screenSize().width(), screenSize().height()) {
  setObjectName("TForm5");
  setWindowTitle(QString::fromUtf8(ProgramCaption));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  QFont font = this->font();
  font.setFamilies({"FixedSys", "VL Gothic", "Noto Sans CJK JP", "IPAGothic"});
  setFont(font);

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->move(0, 0);
  image1_->installEventFilter(this);
  // Every route button's picture and place come from the RouteButtons table; like all these labels
  // they start hidden until sync shows them.
  for (int k = 0; k < RouteButtonCount; ++k) {
    const RouteButton& b = RouteButtons[static_cast<std::size_t>(k)];
    lines_[static_cast<std::size_t>(k)] = pictureLabel(b.name, b.picture, false);
    lines_[static_cast<std::size_t>(k)]->move(b.left, b.top);
  }
  train1_ = pictureLabel("train1", TrainButtonPicture, false);
  train1_->move(650, 500);
  cursor_ = pictureLabel("cursor", CursorPicture, true);
  cursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
  cts_ = pictureLabel("cts", StartPromptPicture, true);
  cts_->move(320, 540);
  helpButton_ = textButton("HELP", QStringLiteral("HELP"), 10, 571);
  quitButton_ = textButton("quit", QStringLiteral("終了"), 11, 571);
  backButton_ = textButton("back", QStringLiteral("戻る"), 70, 571);
  // On the title picture, with the start prompt.
  dataFolderButton_ = textButton("dataFolder", QStringLiteral("データフォルダを変更…"), 730, 571);
  dataFolderButton_->resize(160, 22);
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(0, 600, 800, 18);
  label1_->setStyleSheet("QLabel { background: white; color: black; }");
  dxDraw1_ = new QLabel(this);
  dxDraw1_->setObjectName("DXDraw1");
  dxDraw1_->setStyleSheet("QLabel { background: black; }");
  dxDraw1_->setGeometry(0, 0, 640, 360);
  // Created after the picture labels, the movie area stacks above them where they overlap, and a
  // click on it counts as a click on the title picture.
  dxDraw1_->installEventFilter(this);

  // Each tick runs the title's timer handler and then shows its changed view; sync itself starts
  // and stops this timer as the view asks.
  timer1_.setInterval(100);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    title_.Timer1Timer();
    sync();
  });
}

QPixmap TForm5::picture(const std::string& dataPath, bool keyed) const {
  const auto bytes = data_.readBytes(dataPath);
  if (!bytes) return {};
  const auto decoded = pictures_.decode(*bytes);
  const auto* p = std::get_if<Picture>(&decoded);
  if (!p) return {};
  const QImage image = qt::toImage(*p);
  return QPixmap::fromImage(keyed ? keyedImage(image) : image);
}

QLabel* TForm5::pictureLabel(const char* name, const std::string& dataPath, bool keyed) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  const QPixmap pixmap = picture(dataPath, keyed);
  label->setPixmap(pixmap);
  // A picture that failed to load still leaves a 1 by 1 label, so sync and the event filter have a
  // widget to work on.
  label->resize(pixmap.isNull() ? QSize(1, 1) : pixmap.size());
  label->installEventFilter(this);
  label->hide();
  return label;
}

QLabel* TForm5::textButton(const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet("QLabel { border: 1px solid gray; color: white; background: rgba(0, 0, 0, 160); }");
  label->setGeometry(x, y, 56, 22);
  label->installEventFilter(this);
  label->hide();
  return label;
}

bool TForm5::create() {
  if (!title_.FormCreate(static_cast<int>(QRandomGenerator::global()->bounded(4)))) return false;
  sync();
  return true;
}

// Shows the title's view: the window's place and size, the background
// picture and which components stand.
void TForm5::sync() {
  const TitleView& v = title_.view();
  setFixedSize(v.clientWidth, v.clientHeight);
  move(v.left, v.top);
  // The background is decoded again only when the view names another picture, not on every 100 ms
  // tick.
  if (v.picture != shownPicture_) {
    shownPicture_ = v.picture;
    const QPixmap pixmap = picture(v.picture, false);
    image1_->setPixmap(pixmap);
    image1_->resize(pixmap.size());
  }
  dxDraw1_->setVisible(v.movieVisible);
  for (std::size_t k = 0; k < lines_.size(); ++k) lines_[k]->setVisible(v.lineVisible[k]);
  train1_->setVisible(v.train1Visible);
  cursor_->move(v.cursorLeft, v.cursorTop);
  cursor_->setVisible(v.cursorVisible);
  cts_->setVisible(v.ctsVisible);
  helpButton_->setVisible(v.helpVisible);
  quitButton_->setVisible(v.quitVisible);
  backButton_->setVisible(v.backVisible);
  // The data folder button shows only with the start prompt and only when a change handler is set.
  dataFolderButton_->setVisible(v.ctsVisible && dataFolderChange_);
  // The cursor was created before the start prompt, the text buttons and the movie area; raising
  // it keeps it above them.
  cursor_->raise();
  // The view's status goes only into an empty strip, so text set by refresh or by a loading drive
  // stays until the strip is cleared.
  if (!v.status.empty() && label1_->text().isEmpty()) label1_->setText(QString::fromStdString(v.status));
  // The timer is started or stopped only when its state differs from the view's, since start() on
  // a running QTimer would restart its interval.
  if (v.timerEnabled != timer1_.isActive()) v.timerEnabled ? timer1_.start() : timer1_.stop();
}

// Left clicks are the components' click handlers; the right button going
// down on a route or the train button opens the vehicle dialog.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!press && !release) return QWidget::eventFilter(watched, event);
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  const bool onMenuButton = watched == train1_ || std::find(lines_.begin(), lines_.end(), watched) != lines_.end();
  if (press && button == Qt::RightButton && onMenuButton) {
    title_.Menumousedown();
  } else if (release && button == Qt::LeftButton) {
    if (watched == image1_ || watched == cts_ || watched == dxDraw1_) title_.Imageclick();
    for (std::size_t k = 0; k < lines_.size(); ++k)
      if (watched == lines_[k]) title_.lineclick(static_cast<int>(k));
    if (watched == train1_) title_.Trainclick();
    if (watched == helpButton_) title_.helpclick();
    if (watched == quitButton_) title_.quitClick();
    if (watched == backButton_) title_.backclick();
    if (watched == dataFolderButton_ && dataFolderChange_) {
      dataFolderChange_();
      return true;  // the title may be ending: nothing more to show
    }
  } else {
    return QWidget::eventFilter(watched, event);
  }
  // A handled press or release is shown at once and consumed, so the label itself never receives
  // it.
  sync();
  return true;
}

bool TForm5::playMovie(const std::string& dataPath) { return media_.playMovie(dataPath); }
bool TForm5::playSound(const std::string& dataPath) { return media_.playSound(dataPath); }
void TForm5::hideMedia() { media_.hide(); }
void TForm5::stopMedia() { media_.stop(); }

std::optional<TitleHost::Size> TForm5::pictureSize(const std::string& dataPath) {
  const QPixmap pixmap = picture(dataPath, false);
  if (pixmap.isNull()) return std::nullopt;
  return Size{pixmap.width(), pixmap.height()};
}

std::optional<std::string> TForm5::pickVehicleFile() {
  const QString file = QFileDialog::getOpenFileName(
      this, QStringLiteral("この路線を任意の列車で運転することができます"),
      QString::fromStdString(data_.root().string()), QStringLiteral("列車データファイル (*.dat)"));
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

bool TForm5::confirm(const std::string& text) {
  return QMessageBox::question(this, QString::fromUtf8(ProgramCaption), QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TForm5::openDocument(const std::string& dataPath) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(data_.resolve(dataPath).string())));
}

void TForm5::refresh() {
  sync();
  label1_->setText(QString::fromStdString(title_.view().status));
  // Pending paints run so the new text shows, but user input stays queued until the caller returns
  // to the event loop; the repaint then draws the strip at once.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  label1_->repaint();
}

// The driving window loads while the title shows its progress, then runs
// with the title hidden. A halt while loading ends the program (its messages
// have been shown).
void TForm5::runDrive(const TitleChoice& c) {
  // The driving window's loading progress goes to the status strip, repainted immediately rather
  // than at the next pass of the event loop.
  qt::CallbackStatus status([this](const std::string& text) {
    label1_->setText(QString::fromStdString(text));
    label1_->repaint();
  });
  const DriveRequest request{c.routeFile, c.vehicleDir, c.vehicleFile, c.startStation, c.endStation};
  TForm1 form(data_, request, settings_, status, audio_.drive(), help_);
  if (driveSetup_) driveSetup_(form);
  // exit(1) ends the main event loop with status 1 once control returns there; the title was never
  // hidden and the guard below is not yet set.
  if (!form.load()) {
    QCoreApplication::exit(1);
    return;
  }
  // From here on the title is shown again however this function is left, by return or by
  // exception.
  struct ShowTitleAgain {
    TForm5& title;
    ~ShowTitleAgain() { title.show(); }
  } showAgain{*this};
  hide();
  // The nested loop runs until the driving window's closed handler quits it, so the local form
  // lives for the whole drive.
  QEventLoop driving;
  form.setClosedHandler([&driving] { driving.quit(); });
  form.show();
  driving.exec();
  form.hide();
  label1_->clear();
}

void TForm5::closeWindow() { close(); }

void TForm5::closeEvent(QCloseEvent* event) {
  if (!title_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  // Not quit(): that asks every window to close, and the value display, when
  // shown, refuses, which would leave the program running with it alone.
  QCoreApplication::exit(0);
}

}  // namespace cab::app
