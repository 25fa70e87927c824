// cabview-plot TRACE.csv [TRACE2.csv] [--route FILE --data DIR] --out FILE: draws a drive, or two.
#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "backends/qt/tool_application.h"
#include "core/common/file_write.h"
#include "core/data/data_error.h"
#include "tools/plot/drive_plot.h"
#include "tools/plot/plot_arguments.h"

namespace {

// The trace named by its file; none after the reason is printed.
std::optional<cab::plot::NamedTrace> readNamedTrace(const std::string& file) {
  // Opening the file is checked here, so a missing or unreadable path is reported by name before
  // the trace parser sees any input.
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read trace " << file << '\n';
    return std::nullopt;
  }
  std::string error;
  auto rows = cab::plot::readTrace(in, error);
  if (!rows) {
    std::cerr << file << ": " << error << '\n';
    return std::nullopt;
  }
  // The legend and title show only the file's name without its directory, e.g. "runs/a.csv"
  // becomes "a.csv".
  return cab::plot::NamedTrace{QFileInfo(QString::fromStdString(file)).fileName(), std::move(*rows)};
}

int plot(const cab::plot::PlotOptions& o) {
  std::vector<cab::plot::NamedTrace> traces;
  // The second slot is empty when only one trace was given and is skipped, so traces ends with one
  // or two entries; the first trace that fails to read stops the run with status 2.
  for (const std::string& file : {o.traceFile, o.secondTraceFile}) {
    if (file.empty()) continue;
    auto trace = readNamedTrace(file);
    if (!trace) return 2;
    traces.push_back(std::move(*trace));
  }
  // The parser refuses a command line without a first trace and readTrace refuses a trace without
  // rows, so front() has rows here. The route's marks, such as speed-limit ends and passed
  // signals, are placed by this first trace only.
  const std::vector<cab::plot::TraceRow>& rows = traces.front().rows;
  std::optional<cab::plot::RouteMarks> marks;
  if (!o.routeFile.empty()) {
    try {
      marks = cab::plot::readRouteMarks(o.dataDirectory, o.routeFile, rows);
    } catch (const cab::HaltError& e) {
      // A route that cannot be loaded reports a HaltError carrying several messages, each printed
      // on a line of its own.
      for (const auto& text : e.messages()) std::cerr << "halt: " << text << '\n';
      return 2;
    }
  }
  QString title = traces.front().name;
  // With two traces and a route the title reads like "a.csv / b.csv — route.txt".
  if (traces.size() > 1) title += QStringLiteral(" / ") + traces.back().name;
  if (!o.routeFile.empty()) title += QStringLiteral(" — ") + QString::fromStdString(o.routeFile);
  // The optional marks lives until plot returns, so the pointer handed over stays valid as long as
  // drivePlot; it is null when no route was given.
  cab::plot::DrivePlot drivePlot(traces, marks ? &*marks : nullptr, title);
  // Encoded in memory and written as a whole, so that a failed write is seen.
  const auto bytes = drivePlot.encode(QString::fromStdString(o.outFile), QSize(o.width, o.height));
  if (!bytes) {
    std::cerr << "cabview-plot: cannot encode the picture for " << o.outFile << '\n';
    return 2;
  }
  // writeFileBytes yields a reason only when the write failed, so an empty result means the whole
  // picture is on disk.
  if (const auto why =
          cab::writeFileBytes(o.outFile, std::string_view(bytes->constData(), std::size_t(bytes->size())))) {
    std::cerr << "cabview-plot: cannot write " << o.outFile << ": " << *why << '\n';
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
  // This runs before QApplication is constructed, since Qt settles its platform in that
  // constructor.
  cab::qt::chooseOffscreenWithoutDisplay();
  QApplication application(argc, argv);
  cab::qt::useJapaneseFonts(application);
  return plot(*options);
}
