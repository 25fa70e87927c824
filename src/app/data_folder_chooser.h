#pragma once

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/demo_generation.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace cab::app {

// The window "データフォルダの選択": says what a data folder is and offers
// to pick one, to create the demo set (with its progress, steps and a cancel
// button) or to leave. A picked folder must hold the settings file.
class DataFolderChooser : public QDialog {
 public:
  // What leaving does: ends the program at its start, or goes back to the title.
  enum class Leave { Quit, BackToTitle };

  DataFolderChooser(std::filesystem::path demoFolder, bool smallDemo, Leave leave, QWidget* parent = nullptr);
  ~DataFolderChooser() override;

  // A line about the folder used last (gone, or without data); empty: none.
  void setNotice(const std::string& text);
  // Runs the window; the folder chosen or created, none when the user left.
  std::optional<std::filesystem::path> choose();

 protected:
  void reject() override;

 private:
  void pickFolder();
  void createDemo();
  void showProgress();
  void generationEnded();
  void setGenerating(bool generating);

  std::filesystem::path demoFolder_;
  bool smallDemo_;
  std::optional<std::filesystem::path> chosen_;
  std::unique_ptr<DemoGeneration> generation_;
  QLabel* notice_;
  QPushButton* pick_;
  QPushButton* demo_;
  QPushButton* leave_;
  QWidget* progressPanel_;
  QProgressBar* bar_;
  QLabel* steps_;
  QPushButton* cancel_;
  QTimer poll_;
};

}  // namespace cab::app
