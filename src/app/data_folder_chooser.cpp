/*
 * Dialog for picking a data folder or creating the demo set. choose() runs it modally and returns
 * chosen_. chosen_ is set only by a picked folder, by a demo set already in place, or by a
 * finished generation; leaving returns none. A generation lives in generation_ while poll_ calls
 * showProgress every 100 ms. Once the outcome is no longer Running, showProgress hands over to
 * generationEnded. setGenerating shows the progress panel and disables the other buttons, so only
 * cancel works during a generation.
 */
#include "app/data_folder_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <iostream>

#include "core/title/data_folder_search.h"
#include "core/title/title_menu.h"

namespace cab::app {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }
QString text(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The folder dialog; a folder without the settings file is refused with the
// title's message and the dialog stays open.
class DataFolderDialog : public QFileDialog {
 public:
  explicit DataFolderDialog(QWidget* parent) : QFileDialog(parent, QStringLiteral("データフォルダを選ぶ")) {
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setDirectory(QDir::homePath());
    // Qt's own dialog, so that a refused folder keeps it open.
    setOption(QFileDialog::DontUseNativeDialog);
  }

  void accept() override {
    const QStringList files = selectedFiles();
    // An empty selection is refused like a folder without data. Returning without calling the base
    // accept keeps the dialog open for another choice.
    if (files.isEmpty() || !holdsData(files.first().toStdString())) {
      QMessageBox::warning(this, windowTitle(), QStringLiteral("実行ファイルが正しい場所に配置されていません"));
      return;
    }
    QFileDialog::accept();
  }
};

// The steps as lines: done, running or waiting.
QString stepLines(const std::vector<demo::GenerationProgress::Step>& steps) {
  QString lines;
  for (const auto& s : steps) {
    using State = demo::GenerationProgress::StepState;
    const QString mark = s.state == State::Done ? "✔" : s.state == State::Running ? "▶" : "・";
    // Integer percent of the running step: done 37 of 120 units shows " 30%".
    const QString share = s.state == State::Running ? QString(" %1%").arg(100 * s.done / s.units) : QString();
    lines += mark + " " + text(s.name) + share + "\n";
  }
  // Drops the newline after the last step.
  return lines.trimmed();
}

}  // namespace

DataFolderChooser::DataFolderChooser(std::filesystem::path demoFolder, bool smallDemo, Leave leave, QWidget* parent)
    : QDialog(parent), demoFolder_(std::move(demoFolder)), smallDemo_(smallDemo) {
  setObjectName("DataFolderChooser");
  setWindowTitle(QStringLiteral("データフォルダの選択"));
  // Decided once here; the demo line and button caption are not updated afterwards.
  const bool demoThere = holdsData(demoFolder_);
  auto* intro = new QLabel(QStringLiteral("運転に使うデータフォルダを選んでください。\n"
                                          "データフォルダには設定ファイル「%1」と、車両と路線のファイル、"
                                          "それらが使う画像・音・映像が入っています。")
                               .arg(SettingsFile),
                           this);
  intro->setWordWrap(true);
  auto* demoText =
      new QLabel(demoThere ? QStringLiteral("デモデータ: %1").arg(text(demoFolder_))
                           : QStringLiteral("デモデータ（このプログラムが作る 2 路線 5 シナリオ）は %1 に作成されます。"
                                            "映像の描画に数分かかります。")
                                 .arg(text(demoFolder_)),
                 this);
  demoText->setWordWrap(true);
  notice_ = new QLabel(this);
  notice_->setObjectName("notice");
  notice_->setWordWrap(true);
  notice_->setStyleSheet("QLabel { color: #b00000; font-weight: bold; }");
  notice_->hide();

  progressPanel_ = new QWidget(this);
  bar_ = new QProgressBar(progressPanel_);
  // A range of 1000 gives the bar steps of a tenth of a percent, while the format still shows
  // whole percent.
  bar_->setRange(0, 1000);
  bar_->setFormat("%p%");
  steps_ = new QLabel(progressPanel_);
  cancel_ = new QPushButton(QStringLiteral("中止"), progressPanel_);
  auto* progressLayout = new QVBoxLayout(progressPanel_);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(new QLabel(QStringLiteral("デモデータを作成しています…"), progressPanel_));
  progressLayout->addWidget(bar_);
  progressLayout->addWidget(steps_);
  progressLayout->addWidget(cancel_, 0, Qt::AlignRight);
  progressPanel_->hide();

  pick_ = new QPushButton(QStringLiteral("フォルダを選ぶ…"), this);
  demo_ = new QPushButton(demoThere ? QStringLiteral("デモデータを使う") : QStringLiteral("デモデータを作成"), this);
  leave_ = new QPushButton(leave == Leave::Quit ? QStringLiteral("終了") : QStringLiteral("キャンセル"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pick_);
  buttons->addWidget(demo_);
  buttons->addStretch();
  buttons->addWidget(leave_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(demoText);
  layout->addWidget(notice_);
  layout->addWidget(progressPanel_);
  layout->addStretch();
  layout->addLayout(buttons);
  setMinimumWidth(560);

  connect(pick_, &QPushButton::clicked, this, [this] { pickFolder(); });
  connect(demo_, &QPushButton::clicked, this, [this] { createDemo(); });
  connect(leave_, &QPushButton::clicked, this, [this] { reject(); });
  // Cancel only asks the worker to stop. The Cancelled outcome arrives later through showProgress,
  // and disabling the button prevents repeated requests meanwhile.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (generation_) generation_->cancel();
    cancel_->setEnabled(false);
  });
  poll_.setInterval(100);
  connect(&poll_, &QTimer::timeout, this, [this] { showProgress(); });
}

DataFolderChooser::~DataFolderChooser() = default;

void DataFolderChooser::setNotice(const std::string& notice) {
  notice_->setText(text(notice));
  notice_->setVisible(!notice.empty());
}

std::optional<std::filesystem::path> DataFolderChooser::choose() {
  // Cleared so that a second choose() does not return the previous run's folder.
  chosen_.reset();
  exec();
  return chosen_;
}

// Leaving while the set is generated stops the generation first.
void DataFolderChooser::reject() {
  // Destroying the generation cancels it and joins its thread, so leaving blocks until the worker
  // has stopped.
  generation_.reset();
  poll_.stop();
  QDialog::reject();
}

void DataFolderChooser::pickFolder() {
  DataFolderDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  chosen_ = dialog.selectedFiles().first().toStdString();
  accept();
}

void DataFolderChooser::createDemo() {
  // An existing demo set is taken as it is, without generating.
  if (holdsData(demoFolder_)) {
    chosen_ = demoFolder_;
    accept();
    return;
  }
  generation_ = std::make_unique<DemoGeneration>(demoFolder_, smallDemo_);
  setGenerating(true);
  poll_.start();
}

void DataFolderChooser::showProgress() {
  if (!generation_) return;
  // The fraction is scaled to the bar's 0–1000 range: 0.4567 becomes 456.
  bar_->setValue(static_cast<int>(generation_->progress().fraction() * 1000));
  steps_->setText(stepLines(generation_->progress().steps()));
  // Grows the dialog once the step list is taller than its label.
  if (steps_->sizeHint().height() > steps_->height()) adjustSize();  // the steps listed once the generation has begun
  if (generation_->outcome() != DemoGeneration::Outcome::Running) generationEnded();
}

void DataFolderChooser::generationEnded() {
  poll_.stop();
  // Outcome, error and moved-aside folder are copied before the reset, because the reset destroys
  // the object that holds them.
  const auto outcome = generation_->outcome();
  const std::string error = generation_->error();
  const auto aside = generation_->setAside();
  generation_.reset();
  setGenerating(false);
  if (outcome == DemoGeneration::Outcome::Done) {
    if (aside)
      std::cerr << "cabview: the folder that stood there without a demo set is kept as " << aside->string() << '\n';
    chosen_ = demoFolder_;
    accept();
  } else if (outcome == DemoGeneration::Outcome::Failed) {
    std::cerr << "cabview: the demo set could not be created: " << error << '\n';
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("デモデータを作成できませんでした。\n%1").arg(text(error)));
  } else {
    // A cancelled generation leaves only this notice; the buttons are usable again.
    setNotice("デモデータの作成を中止しました");
  }
}

void DataFolderChooser::setGenerating(bool generating) {
  progressPanel_->setVisible(generating);
  cancel_->setEnabled(generating);
  for (QPushButton* b : {pick_, demo_, leave_}) b->setEnabled(!generating);
  if (generating) {
    bar_->setValue(0);
    steps_->clear();
    notice_->hide();
  }
  // Refits the dialog as the progress panel appears or disappears.
  adjustSize();
}

}  // namespace cab::app
