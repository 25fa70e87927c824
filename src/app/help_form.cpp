/*
 * Builds the help window, a fixed-size dialog whose one read-only text view holds the help text
 * read through the data directory, and filters that view's key presses and releases to the key
 * target while they still reach the view.
 */
#include "app/help_form.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "core/title/help_text.h"

namespace cab::app {

namespace {

constexpr int ClientWidth = 265, ClientHeight = 331;
constexpr int MemoHeight = 329;

}  // namespace

TForm4::TForm4(const DataDirectory& data, Dialogs& dialogs) : QWidget(nullptr, Qt::Dialog) {
  setObjectName("TForm4");
  setFixedSize(ClientWidth, ClientHeight);
  move(567, 341);
  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setGeometry(0, 0, ClientWidth, MemoHeight);
  QFont font = memo1_->font();
  font.setFamilies({"Meiryo UI", "Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  font.setPixelSize(12);
  memo1_->setFont(font);
  memo1_->installEventFilter(this);

  // A read error is shown once, and the window is still titled and filled from the text the result
  // holds.
  const HelpTextResult help = readHelpText(data);
  if (help.error) dialogs.message(*help.error);
  setWindowTitle(QString::fromStdString(help.text.caption));
  for (const std::string& line : help.text.lines) memo1_->appendPlainText(QString::fromStdString(line));
  // Appending leaves the cursor at the end; moving it back shows the first lines when the window
  // opens.
  memo1_->moveCursor(QTextCursor::Start);
}

// Key presses and releases go to the drive (a key let go here ends what it
// held) and still reach the text (to scroll it).
bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (watched == memo1_ && key && keyTarget_) keyTarget_(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

}  // namespace cab::app
