// cabview-route: a route from a cab-ride video and the GPS track recorded beside it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "backends/qt/tool_application.h"
#include "tools/route/route_arguments.h"
#include "tools/route/route_build.h"
#include "tools/route/route_report.h"

namespace {

// Prints the summary to stdout. It takes back() of frameSeconds and series.metres, so both must be
// non-empty, and it indexes fit.metres by each station's frame.
void printSummary(const cab::route::BuiltRoute& r) {
  const auto& series = r.series;
  std::printf("frames   %zu (%.1f s)\n", r.frameSeconds.size(), r.frameSeconds.back());
  std::printf("length   %.1f m\n", series.metres.back());
  std::printf("stations %zu\n", r.file.stations.size());
  for (const auto& s : r.file.stations)
    std::printf("  %-12s frame %6d  %8.1f m  %s\n", s.name.c_str(), s.frame, r.fit.metres[size_t(s.frame)],
                s.stops ? "stop" : "pass");
  std::printf("rows     %zu [SpeedUnit], %zu [Slope]\n", r.fit.rows.size(), r.file.slopes.size());
  std::printf("fit      largest error %.2f km/h, %.2f m (frame %d)\n", r.fit.worstKmh, r.fit.worstMetres,
              r.fit.worstMetresFrame);
  std::printf("wrote    %s\n         %s\n         %s\n", r.routeFile.string().c_str(), r.videoFile.string().c_str(),
              r.reportFile.string().c_str());
}

}  // namespace

// The exit status is 0 after a build, help or version, and 2 on a bad command line or a
// BuildError.
int main(int argc, char** argv) {
  std::string error;
  const auto arguments = cab::route::parseRouteArguments(argc, argv, error);
  if (!arguments) {
    std::cerr << "cabview-route: " << error << "\n(cabview-route --help shows the usage)\n";
    return 2;
  }
  if (arguments->help) {
    std::cout << cab::route::UsageText;
    return 0;
  }
  if (arguments->version) {
    std::cout << "cabview-route " CABVIEW_VERSION "\n";
    return 0;
  }
  // Help and version print before any Qt setup, so they need no display; the offscreen choice must
  // come before QApplication is constructed.
  cab::qt::chooseOffscreenWithoutDisplay();
  QApplication application(argc, argv);
  cab::qt::useJapaneseFonts(application);
  try {
    // Notices go to stderr with the tool's prefix and never stop the build.
    const auto notice = [](const std::string& text) { std::cerr << "cabview-route: " << text << '\n'; };
    const cab::route::BuiltRoute route = cab::route::buildRoute(arguments->build, notice);
    const QString report = QString::fromStdString(route.reportFile.string());
    // The report is drawn and saved only after buildRoute has written the route file and the
    // video, so a failed save exits 2 with those already on disk.
    if (!cab::route::reportImage(route).save(report, "PNG"))
      throw cab::route::BuildError{route.reportFile.string(), "the report picture cannot be written"};
    printSummary(route);
  } catch (const cab::route::BuildError& e) {
    std::cerr << "cabview-route: " << e.file << ": " << e.message << '\n';
    return 2;
  }
  return 0;
}
