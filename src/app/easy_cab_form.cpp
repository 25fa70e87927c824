/*
 * Builds a fixed-size tool window holding a column of fourteen frames (five power, neutral, eight
 * brake), caption labels, and buttons taken from EasyCabButtons. follow repaints the frames and
 * the status bar from the drive's EasyCabState and stores the reverser that the buttons use. A
 * click turns its button into a character through buttonCharacter and sends it through events_.
 * Key presses and releases on the window, or on any button through the event filter, go to keys_.
 */
#include "app/easy_cab_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace cab::app {

namespace {

// The bottom 22 pixels of this height hold the status bar.
constexpr int ClientWidth = 290, ClientHeight = 264;
// The shapes from the top: KP5 … KP1, KN, KB1 … KB8.
constexpr int ShapeLeft = 24, ShapeTop = 10, ShapeWidth = 44, ShapeHeight = 12, ShapeStep = 16;
constexpr int LabelLeft = 76, LabelWidth = 108;
constexpr int ButtonLeft = 190, ButtonTop = 10, ButtonWidth = 90, ButtonHeight = 26, ButtonStep = 30;

const char* colourName(ShapeColour c) {
  switch (c) {
    case ShapeColour::White:
      return "white";
    case ShapeColour::Lime:
      return "lime";
    case ShapeColour::Yellow:
      return "yellow";
    case ShapeColour::Red:
      return "red";
  }
  // Reached only for a value outside the four enumerators.
  return "white";
}

QFrame* shape(QWidget* parent, const QString& name, int place) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setGeometry(ShapeLeft, ShapeTop + place * ShapeStep, ShapeWidth, ShapeHeight);
  return frame;
}

void paint(QFrame* frame, ShapeColour c) {
  const QString style = QStringLiteral("QFrame { background: %1; border: 1px solid gray; }").arg(colourName(c));
  // The style sheet is set only when the colour changed, so follow on every tick doesn't restyle
  // unchanged frames.
  if (frame->styleSheet() != style) frame->setStyleSheet(style);
}

}  // namespace

TForm6::TForm6(QWidget* owner, KeyTarget keys, EventTarget events)
    : QWidget(owner, Qt::Tool), keys_(std::move(keys)), events_(std::move(events)) {
  setObjectName("TForm6");
  setWindowTitle(QStringLiteral("かんたん運転台"));
  setFixedSize(ClientWidth, ClientHeight);
  move(1210, 40);
  // KP n goes in row 5 − n, so KP5 is on top, and power_[0] (KP1) sits in row 4 just above KN.
  for (int n = 1; n <= 5; ++n) power_[n - 1] = shape(this, QStringLiteral("KP%1").arg(n), 5 - n);
  neutral_ = shape(this, QStringLiteral("KN"), 5);
  for (int n = 1; n <= 8; ++n) brake_[n - 1] = shape(this, QStringLiteral("KB%1").arg(n), 5 + n);
  // KB8 stays hidden, but follow still paints it.
  brake_[7]->hide();

  struct Caption {
    const char* text;
    int place;  // beside which shape row
  };
  // Each label is placed 2 pixels above its shape row; for example, row 12 puts the label at y
  // 200.
  const Caption captions[] = {{"加速", 0}, {"↑", 2}, {"惰行", 5}, {"（ニュートラル）", 6}, {"↓", 9}, {"ブレーキ", 12}};
  for (const Caption& c : captions)
    (new QLabel(QString::fromUtf8(c.text), this))
        ->setGeometry(LabelLeft, ShapeTop + c.place * ShapeStep - 2, LabelWidth, ShapeStep);

  for (std::size_t i = 0; i < EasyCabButtons.size(); ++i) {
    const EasyCabButton& b = EasyCabButtons[i];
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(b.name);
    // Buttons are spaced 30 pixels apart from y 10; the third button, i 2, is at y 70.
    button->setGeometry(ButtonLeft, ButtonTop + static_cast<int>(i) * ButtonStep, ButtonWidth, ButtonHeight);
    button->setEnabled(b.enabled);
    // Lets the window see key events sent to a focused button, so they reach keys_ as well.
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, &b] {
      // reverser_ is read at click time, so the key follows the latest follow(). A button that
      // yields no character, or an empty events_, sends nothing.
      if (const auto key = buttonCharacter(b, reverser_); key && events_) events_(drive_event::Character{*key});
    });
  }

  statusBar1_ = new QStatusBar(this);
  statusBar1_->setObjectName("StatusBar1");
  statusBar1_->setSizeGripEnabled(false);
  statusBar1_->setGeometry(0, ClientHeight - 22, ClientWidth, 22);
}

void TForm6::follow(const EasyCabState& s, int reverser) {
  reverser_ = reverser;
  // The loops run over the window's arrays, so s.power and s.brake must have at least 5 and 8
  // entries.
  for (std::size_t i = 0; i < power_.size(); ++i) paint(power_[i], s.power[i]);
  paint(neutral_, s.neutral);
  for (std::size_t i = 0; i < brake_.size(); ++i) paint(brake_[i], s.brake[i]);
  const QString status = QString::fromStdString(s.status);
  if (statusBar1_->currentMessage() != status) statusBar1_->showMessage(status);
}

// The window's own key presses and releases; those a button passed on
// unused were already forwarded by the filter.
void TForm6::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  // Only when the window itself or nothing has focus; a focused button's keys already went to
  // keys_ through the filter, so they are not sent twice.
  if (keys_ && (!focus || focus == this)) keys_(event);
  QWidget::keyPressEvent(event);
}

void TForm6::keyReleaseEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  if (keys_ && (!focus || focus == this)) keys_(event);
  QWidget::keyReleaseEvent(event);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (key && keys_ && qobject_cast<QPushButton*>(watched)) keys_(static_cast<QKeyEvent*>(event));
  // Returns the base result, so the key event still goes on to the button.
  return QWidget::eventFilter(watched, event);
}

}  // namespace cab::app
