// cabview-plot TRACE.csv [--route FILE --data DIR] --out FILE: draws a drive.
#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "core/data/data_error.h"
#include "tools/plot/drive_plot.h"
#include "tools/plot/plot_arguments.h"

namespace {

// Qt Charts draws through widgets; without a display Qt's offscreen platform
// stands in, so the program runs anywhere.
void chooseOffscreenWithoutDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int plot(const cab::plot::PlotOptions& o) {
  std::ifstream in(o.traceFile);
  if (!in) {
    std::cerr << "cannot read trace " << o.traceFile << '\n';
    return 2;
  }
  std::string error;
  const auto rows = cab::plot::readTrace(in, error);
  if (!rows) {
    std::cerr << o.traceFile << ": " << error << '\n';
    return 2;
  }
  std::optional<cab::plot::RouteMarks> marks;
  if (!o.routeFile.empty()) {
    try {
      marks = cab::plot::readRouteMarks(o.dataDirectory, o.routeFile, *rows);
    } catch (const cab::HaltError& e) {
      for (const auto& text : e.messages()) std::cerr << "halt: " << text << '\n';
      return 2;
    }
  }
  QString title = QFileInfo(QString::fromStdString(o.traceFile)).fileName();
  if (!o.routeFile.empty()) title += QStringLiteral(" — ") + QString::fromStdString(o.routeFile);
  cab::plot::DrivePlot drivePlot(*rows, marks ? &*marks : nullptr, title);
  if (!drivePlot.write(QString::fromStdString(o.outFile), QSize(o.width, o.height))) {
    std::cerr << "cannot write " << o.outFile << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = cab::plot::parsePlotArguments(argc, argv, error);
  if (!options) {
    std::cerr << error << "\n(cabview-plot --help shows the usage)\n";
    return 2;
  }
  if (options->help) {
    std::cout << cab::plot::UsageText << '\n';
    return 0;
  }
  if (options->version) {
    std::cout << "cabview-plot " CABVIEW_VERSION "\n";
    return 0;
  }
  chooseOffscreenWithoutDisplay();
  QApplication application(argc, argv);
  QFont font = application.font();
  font.setFamilies({"Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  application.setFont(font);
  return plot(*options);
}
