#include "app/value_display_form.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <utility>

namespace cab::app {

namespace {

constexpr int ClientWidth = 707, ClientHeight = 430;
constexpr int RowHeight = 15, FirstRowTop = 4;
constexpr int ChannelColumns = 10, ChannelRows = 10;

// The label columns: where the captions start, where their values start and
// where the column ends. The right column's values stand on the row below
// their caption, side by side; elsewhere each value has its own row beside
// the caption.
struct ColumnPlace {
  int left, valueLeft, right;
  bool valuesBelow = false;
};
constexpr ColumnPlace Columns[] = {
    {7, 95, 184},          // Left
    {188, 250, 394},       // Second
    {398, 462, 530},       // Third
    {534, 546, 705, true}  // Right
};
// Beside the bars: captions left of them, values right of them.
constexpr int BarCaptionLeft = 336, BarLeft = 405, BarWidth = 115, BarValueLeft = 525, BarValueRight = 595;
constexpr int BarTops[] = {204, 220, 237};
constexpr int ControlsLeft = 597, ControlsWidth = 100, ControlsHeight = 24;

// A playing channel's cell: 0xFFFF00 in blue-green-red order, cyan.
const QColor PlayingChannel(0x00, 0xFF, 0xFF);

QFont uiFont(const QFont& base, int pixelSize, const char* first) {
  QFont font = base;
  font.setFamilies({first, "Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  font.setPixelSize(pixelSize);
  return font;
}

// A grid that tells a cell chosen with the navigation keys as a mouse press
// on it is told.
class SelectingGrid : public QTableWidget {
 public:
  SelectingGrid(int rows, int columns, QWidget* parent, std::function<void(int row, int column)> selected)
      : QTableWidget(rows, columns, parent), selected_(std::move(selected)) {
    connect(this, &QTableWidget::cellPressed, this, [this](int row, int column) { selected_(row, column); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    const QModelIndex now = currentIndex();
    if (navigationKey(event->key()) && now.isValid() && now != before) selected_(now.row(), now.column());
  }

 private:
  static bool navigationKey(int key) {
    for (const int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_PageUp, Qt::Key_PageDown})
      if (key == k) return true;
    return false;
  }

  std::function<void(int row, int column)> selected_;
};

QTableWidget* grid(QWidget* parent, const char* name, int rows, int columns, int fontPixels,
                   std::function<void(int row, int column)> selected) {
  auto* g = new SelectingGrid(rows, columns, parent, std::move(selected));
  g->setObjectName(name);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->horizontalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setMinimumSectionSize(1);
  g->horizontalHeader()->setDefaultSectionSize(30);
  g->verticalHeader()->setDefaultSectionSize(10);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setTextElideMode(Qt::ElideNone);  // a long volume is cut at the cell's edge
  g->setFont(uiFont(g->font(), fontPixels, "ＭＳ Ｐゴシック"));
  return g;
}

// The cell's item, made on first use.
QTableWidgetItem* cell(QTableWidget* g, int row, int column) {
  QTableWidgetItem* item = g->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    g->setItem(row, column, item);
  }
  return item;
}

void setText(QTableWidgetItem* item, const QString& text) {
  if (item->text() != text) item->setText(text);
}

}  // namespace

TForm3::TForm3()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint) {
  setObjectName("TForm3");
  setWindowTitle(QStringLiteral("Value Display"));
  setFixedSize(ClientWidth, ClientHeight);
  move(550, 496);
  setFont(uiFont(font(), 12, "Meiryo UI"));
  placeLabels(initialValueLabels());

  for (std::size_t i = 0; i < bars_.size(); ++i) {
    bars_[i] = new QProgressBar(this);
    bars_[i]->setRange(0, 500);
    bars_[i]->setValue(0);
    bars_[i]->setTextVisible(false);
    bars_[i]->setGeometry(BarLeft, BarTops[i], BarWidth, RowHeight);
  }
  bars_[0]->setObjectName("Bar_Press1");
  bars_[1]->setObjectName("Bar_Press0");
  bars_[2]->setObjectName("Bar_Press6");

  // A selected cell stops the mixer channel with its number, in either grid,
  // chosen with the mouse or the keys.
  const auto stopChannel = [this](int row, int column) { send(drive_event::ChannelCellSelected{10 * row + column}); };
  stringGrid1_ = grid(this, "StringGrid1", ChannelRows, ChannelColumns, 11, stopChannel);
  stringGrid1_->setGeometry(7, 220, 322, 117);
  signalGrid_ = grid(this, "SignalGrid", 2, 32, 12, stopChannel);
  signalGrid_->setGeometry(8, 377, 687, 45);
  signalGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  signalGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QTableWidget* g : {stringGrid1_, signalGrid_}) g->installEventFilter(this);

  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setGeometry(336, 272, 233, 80);
  memo1_->installEventFilter(this);

  auto* button1 = new QPushButton(QStringLiteral("SU再読込"), this);
  button1->setObjectName("Button1");
  button1->setGeometry(ControlsLeft, 181, ControlsWidth, ControlsHeight);
  connect(button1, &QPushButton::clicked, this, [this] { send(drive_event::SpeedUnitReload{}); });
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  edit1_->setGeometry(ControlsLeft, 208, ControlsWidth, ControlsHeight);
  auto* button2 = new QPushButton(QStringLiteral("jump"), this);
  button2->setObjectName("Button2");
  button2->setGeometry(ControlsLeft, 235, ControlsWidth, ControlsHeight);
  connect(button2, &QPushButton::clicked, this, [this] { send(drive_event::FrameJump{edit1_->text().toStdString()}); });
  button3_ = new QPushButton(QStringLiteral("抵抗解除"), this);
  button3_->setObjectName("Button3");
  button3_->setGeometry(ControlsLeft, 261, ControlsWidth, ControlsHeight);
  connect(button3_, &QPushButton::clicked, this, [this] { send(drive_event::SpeedHoldToggle{}); });
}

// Captions start a row of their column; their values follow them (see
// ColumnPlace). A value with no caption before it has a row of its own,
// reaching into the next column. The bars' captions and values stand beside
// the bars.
void TForm3::placeLabels(const std::vector<ValueLabel>& labels) {
  std::array<int, 4> nextRow{};
  int barRow = -1;
  const ValueLabel* captionOf = nullptr;  // the caption the labels now placed belong to
  int valuesPlaced = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const ValueLabel& v = labels[i];
    auto* label = new QLabel(QString::fromStdString(v.text), this);
    labels_.push_back(label);
    if (v.column == ValueColumn::Bars) {
      if (v.fixed) ++barRow;
      const int top = BarTops[std::max(barRow, 0)];
      if (v.fixed)
        label->setGeometry(BarCaptionLeft, top, BarLeft - BarCaptionLeft, RowHeight);
      else
        label->setGeometry(BarValueLeft, top, BarValueRight - BarValueLeft, RowHeight);
      continue;
    }
    const auto c = static_cast<std::size_t>(v.column);
    const ColumnPlace& place = Columns[c];
    const auto top = [&](int row) { return FirstRowTop + row * RowHeight; };
    if (v.fixed) {
      captionOf = &v;
      valuesPlaced = 0;
      const int right = place.valuesBelow ? place.right : place.valueLeft - 2;
      label->setGeometry(place.left, top(nextRow[c]++), right - place.left, RowHeight);
      continue;
    }
    if (!captionOf || captionOf->caption != v.caption || captionOf->column != v.column) {
      captionOf = nullptr;
      label->setGeometry(place.left, top(nextRow[c]++), 2 * (place.right - place.left), RowHeight);
      continue;
    }
    if (place.valuesBelow) {
      // Side by side on the row below the caption, sharing the column's
      // width; the caption's last value has the rest of the row.
      constexpr int PerRow = 3;
      const int width = (place.right - place.valueLeft) / PerRow;
      const int left = place.valueLeft + (valuesPlaced % PerRow) * width;
      const bool last = i + 1 == labels.size() || labels[i + 1].caption != v.caption;
      if (valuesPlaced % PerRow == 0) ++nextRow[c];
      label->setGeometry(left, top(nextRow[c] - 1), last ? place.right - left : width, RowHeight);
    } else {
      const int row = valuesPlaced == 0 ? nextRow[c] - 1 : nextRow[c]++;
      label->setGeometry(place.valueLeft, top(row), place.right - place.valueLeft, RowHeight);
    }
    ++valuesPlaced;
  }
}

void TForm3::attach(KeyTarget keys, EventTarget events) {
  keys_ = std::move(keys);
  events_ = std::move(events);
  shownLogLines_ = 0;
  recordCaption_ = ValueDisplayState{}.caption;
}

void TForm3::detach() {
  keys_ = {};
  events_ = {};
}

void TForm3::follow(const ValueDisplayState& s, const std::vector<std::string>& log, bool speedHold) {
  if (s.visible != isVisible()) setVisible(s.visible);
  // The caption is the last line the serial controller sent in any drive of the run.
  if (s.caption != recordCaption_) {
    recordCaption_ = s.caption;
    setWindowTitle(QString::fromStdString(s.caption));
  }
  appendLog(log);
  if (speedHold != speedHold_) {
    speedHold_ = speedHold;
    QFont font = button3_->font();
    font.setBold(speedHold);
    button3_->setFont(font);
  }
  if (!s.visible) return;  // a hidden window keeps the texts of its last refresh
  showLabels(s.labels);
  const int bars[] = {s.barTrailer, s.barMotor, s.barElectric};
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const int value = std::clamp(bars[i], 0, 500);  // a bar ignores values outside its range
    if (bars_[i]->value() != value) bars_[i]->setValue(value);
  }
  showSignalStrip(s);
  showChannels(s.channels);
}

void TForm3::showLabels(const std::vector<ValueLabel>& labels) {
  for (std::size_t i = 0; i < labels.size() && i < labels_.size(); ++i) {
    const QString text = QString::fromStdString(labels[i].text);
    if (labels_[i]->text() != text) labels_[i]->setText(text);
  }
}

// Row 0 numbers the signals, row 1 shows their aspects and the block markers.
void TForm3::showSignalStrip(const ValueDisplayState& s) {
  const int columns = static_cast<int>(s.signalNumbers.size());
  if (signalGrid_->columnCount() != columns) signalGrid_->setColumnCount(columns);
  for (int i = 0; i < columns; ++i) {
    setText(cell(signalGrid_, 0, i), QString::fromStdString(s.signalNumbers[static_cast<std::size_t>(i)]));
    if (static_cast<std::size_t>(i) < s.signalCells.size())
      setText(cell(signalGrid_, 1, i), QString::fromStdString(s.signalCells[static_cast<std::size_t>(i)]));
  }
}

// A channel with a wave: cyan with its volume while it plays, the window
// colour while it does not; one without keeps the plain cell.
void TForm3::showChannels(const std::array<ChannelCell, 100>& channels) {
  for (int channel = 0; channel < ChannelRows * ChannelColumns; ++channel) {
    const ChannelCell& c = channels[static_cast<std::size_t>(channel)];
    ChannelCell& shown = shownChannels_[static_cast<std::size_t>(channel)];
    if (channelsShown_ && c.hasWave == shown.hasWave && c.playing == shown.playing && c.volume == shown.volume)
      continue;
    shown = c;
    QTableWidgetItem* item = cell(stringGrid1_, channel / ChannelColumns, channel % ChannelColumns);
    if (!c.hasWave) {
      item->setBackground(QBrush());
      setText(item, QString());
    } else if (c.playing) {
      item->setBackground(PlayingChannel);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      setText(item, QString::number(c.volume));
    } else {
      item->setBackground(palette().color(QPalette::Window));
      setText(item, QString());
    }
  }
  channelsShown_ = true;
}

void TForm3::appendLog(const std::vector<std::string>& log) {
  if (log.size() < shownLogLines_) shownLogLines_ = 0;
  for (; shownLogLines_ < log.size(); ++shownLogLines_)
    memo1_->appendPlainText(QString::fromStdString(log[shownLogLines_]));
}

// Key presses and releases of the window itself, and those the grids pass
// on unused, go to the drive; the edit field and the buttons keep theirs.
void TForm3::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  if (keys_ && (!focus || focus == this)) keys_(event, true);
  QWidget::keyPressEvent(event);
}

void TForm3::keyReleaseEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  if (keys_ && (!focus || focus == this)) keys_(event, false);
  QWidget::keyReleaseEvent(event);
}

// Only F3 hides the window: the drive says whether it is shown.
void TForm3::closeEvent(QCloseEvent* event) { event->ignore(); }

// The grids' key presses go to the drive whole, the memo's as key-downs only,
// the releases of all three as key-ups; each still reaches its widget.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if ((press || event->type() == QEvent::KeyRelease) && keys_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == memo1_) keys_(key, false);
    if (watched == stringGrid1_ || watched == signalGrid_) keys_(key, press);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cab::app
