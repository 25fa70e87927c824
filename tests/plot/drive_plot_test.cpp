// A demo drive's trace from the real headless runner, drawn: the picture
// holds the speed curve where the trace puts it, and the program writes PNG
// and SVG pictures without a display.
#include "tools/plot/drive_plot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"
#include "tests/support/temp_folder.h"

namespace cab::plot {
namespace {

namespace fs = std::filesystem;
using testing::quoted;

// Fixture for every test in this file: one headless drive is run once for the whole suite, and
// each test reads its trace back and draws it or hands it to the plot program.
class DrivePlotTest : public ::testing::Test {
 protected:
  // Runs once before the first test: the east line drive of up to 600 seconds, traced every tenth
  // frame into the work folder. A failing run reports the runner's stderr, because every test
  // depends on this trace.
  static void SetUpTestSuite() {
    // The work folder holds the trace and every picture the tests write; TearDownTestSuite removes
    // it all at the end.
    work_ = testing::freshTempPath("plot-test");
    fs::create_directories(work_);
    // The east line from its first station to its last, every tenth frame.
    const auto r = testing::runHeadless(
        "--data " + quoted(testing::demoDir()) + " --route line_Local_East1.dat --vehicle train_E231.dat --script " +
        quoted(fs::path(cab::testing::fixturesDir()) / "demo_drives" / "east1_whole_line.txt") +
        " --seconds 600 --trace-every 10 --trace " + quoted(trace()));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }

  // Charts and images need a QApplication, and only one may exist at a time, so one is made only
  // when none exists yet. The test object owns it, so it is destroyed with the test and the next
  // test makes another.
  void SetUp() override {
    if (!QApplication::instance()) application_ = std::make_unique<QApplication>(argc_, argv_);
  }

  static fs::path trace() { return work_ / "east1.csv"; }
  // Parses the trace again on every call, so a test may change its own copy. A parse error is a
  // non-fatal failure that returns an empty vector; the first test's size check then stops that
  // test.
  static std::vector<TraceRow> rows() {
    std::ifstream in(trace());
    std::string error;
    auto rows = readTrace(in, error);
    EXPECT_TRUE(rows) << error;
    return rows.value_or(std::vector<TraceRow>{});
  }

  static inline fs::path work_;
  // QApplication keeps argc and argv for its whole life, so they are members that outlive
  // application_; argv ends with a null pointer, and the name sits in a writable array because
  // argv holds char*.
  int argc_ = 1;
  char name_[12] = "tests_plot";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

// Each channel may differ by less than 40, so the curve's blended edge pixels still count: a pixel
// (200,30,30) matches a colour (220,20,20). QColor built from a QRgb ignores alpha.
bool isColour(QRgb pixel, const QColor& colour) {
  const QColor c(pixel);
  return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
         std::abs(c.blue() - colour.blue()) < 40;
}

// The pixels of a colour in column x, top to bottom.
std::vector<int> speedPixels(const QImage& image, int x, const QColor& colour = SpeedColour) {
  std::vector<int> ys;
  for (int y = 0; y < image.height(); ++y)
    if (isColour(image.pixel(x, y), colour)) ys.push_back(y);
  return ys;
}

TEST_F(DrivePlotTest, TheSpeedCurveFollowsTheTrace) {
  const auto drive = rows();
  // More than 100 rows, so the quarter, half and three-quarter probes land on different rows.
  ASSERT_GT(drive.size(), 100u);
  const RouteMarks marks = readRouteMarks(testing::demoDir().string(), "line_Local_East1.dat", drive);
  DrivePlot plot(drive, &marks, "east1");
  // Pixel positions below come from the chart's plot area, so the test expects that area to be
  // laid out at the size the image was drawn.
  const QImage image = plot.image(QSize(1600, 900));
  const QRectF area = plot.chart().plotArea();
  // A wide, tall area keeps the 6-pixel tolerance small next to the axis ranges.
  ASSERT_GT(area.width(), 1000);
  ASSERT_GT(area.height(), 500);
  const QValueAxis& distance = plot.distanceAxis();
  const QValueAxis& speed = plot.speedAxis();

  // Rows at a quarter, half and three quarters of the drive's length, and the
  // fastest one: each is drawn within a few pixels of its place.
  std::vector<const TraceRow*> probes;
  // Index share times size: with 400 rows these are rows 100, 200 and 300.
  for (double share : {0.25, 0.5, 0.75}) probes.push_back(&drive[static_cast<std::size_t>(share * drive.size())]);
  // max_element returns the first of equal maxima, so the probe is the first row that reaches the
  // top speed.
  probes.push_back(&*std::max_element(drive.begin(), drive.end(),
                                      [](const TraceRow& a, const TraceRow& b) { return a.speedKmh < b.speedKmh; }));
  // Above 30 km/h, so this probe tests a point well up the speed axis and not one near its bottom.
  ASSERT_GT(probes.back()->speedKmh, 30);
  for (const TraceRow* r : probes) {
    // The distance axis is in km: 250000 cm is 2.5 km, which on a 0–10 km axis gives 0.25 of the
    // area's width.
    const double xShare = (r->positionCm / 100000 - distance.min()) / (distance.max() - distance.min());
    const double yShare = (r->speedKmh - speed.min()) / (speed.max() - speed.min());
    const int x = static_cast<int>(area.left() + xShare * area.width());
    // Image rows grow downward, so the speed is measured up from the area's bottom edge.
    const int expectedY = static_cast<int>(area.bottom() - yShare * area.height());
    const auto ys = speedPixels(image, x);
    ASSERT_FALSE(ys.empty()) << "no speed curve at x " << x;
    // The curve, or something else of a close colour, can cross the column more than once, so only
    // the matching pixel closest to the expected height is checked.
    const int nearest = *std::min_element(
        ys.begin(), ys.end(), [&](int a, int b) { return std::abs(a - expectedY) < std::abs(b - expectedY); });
    EXPECT_LE(std::abs(nearest - expectedY), 6) << "at " << r->positionCm << " cm, " << r->speedKmh
                                                << " km/h: curve at y " << nearest << ", expected " << expectedY;
  }
  // The signals the drive passed carry their aspects.
  EXPECT_TRUE(std::any_of(marks.signalMarks.begin(), marks.signalMarks.end(),
                          [](const SignalMark& s) { return s.passed && !s.aspectName.empty(); }));
  EXPECT_EQ(marks.stations.size(), 5u);  // the drive ends at the fourth
}

// A drive and a slower copy of it: each curve where its own trace puts it,
// and the legend names both by their files.
TEST_F(DrivePlotTest, TwoTracesAreDrawnOverEachOtherAndNamedInTheLegend) {
  const auto first = rows();
  // A copy with every speed halved; it has no route marks (nullptr), so the picture has only the
  // two traces.
  auto second = first;
  for (TraceRow& r : second) r.speedKmh *= 0.5;
  DrivePlot plot({{"recorded.csv", first}, {"replayed.csv", second}}, nullptr, "compared");
  const QImage image = plot.image(QSize(1600, 900));
  const QRectF area = plot.chart().plotArea();
  const QValueAxis& distance = plot.distanceAxis();
  const QValueAxis& speed = plot.speedAxis();
  // The halved copy's fastest row sits at the same position, so one column x serves both curves.
  const TraceRow& fastest = *std::max_element(
      first.begin(), first.end(), [](const TraceRow& a, const TraceRow& b) { return a.speedKmh < b.speedKmh; });
  const int x = static_cast<int>(area.left() + (fastest.positionCm / 100000 - distance.min()) /
                                                   (distance.max() - distance.min()) * area.width());
  const struct {
    QColor colour;
    double kmh;
  } curves[] = {{SpeedColour, fastest.speedKmh}, {SecondSpeedColour, fastest.speedKmh * 0.5}};
  for (const auto& c : curves) {
    const int expectedY =
        static_cast<int>(area.bottom() - (c.kmh - speed.min()) / (speed.max() - speed.min()) * area.height());
    // The second curve is dashed: a few columns around x find it.
    int nearest = -1000;
    for (int dx = -6; dx <= 6; ++dx)
      for (int y : speedPixels(image, x + dx, c.colour))
        if (std::abs(y - expectedY) < std::abs(nearest - expectedY)) nearest = y;
    EXPECT_LE(std::abs(nearest - expectedY), 6)
        << c.kmh << " km/h: curve at y " << nearest << ", expected " << expectedY;
  }
  QStringList names;
  // Each label is the trace's file name, then a colon, then the series name.
  for (const QLegendMarker* marker : plot.chart().legend()->markers()) names << marker->label();
  for (const char* name : {"recorded.csv: Speed (km/h)", "replayed.csv: Speed (km/h)",
                           "recorded.csv: Brake cylinder (kPa)", "replayed.csv: Brake cylinder (kPa)"})
    EXPECT_TRUE(names.contains(name)) << name << " not in " << names.join(", ").toStdString();
}

TEST_F(DrivePlotTest, TheProgramWritesPngAndSvgWithoutADisplay) {
  for (const char* name : {"east1.png", "east1.svg"}) {
    const fs::path out = work_ / name;
    // env -u clears the display variables, so the program has to draw its pictures without a
    // display.
    const auto r = testing::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                       std::string(cab::testing::plotProgram()) + " " + quoted(trace()) +
                                       " --route line_Local_East1.dat --data " + quoted(testing::demoDir()) +
                                       " --out " + quoted(out));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // Empty stderr: the program prints no warnings on the way.
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(fs::exists(out)) << out;
    if (out.extension() == ".svg") {
      const std::string svg = testing::readAll(out);
      EXPECT_NE(svg.find("<svg"), std::string::npos);
      EXPECT_NE(svg.find("潮見坂"), std::string::npos);  // a station's name
      continue;
    }
    const QImage image(QString::fromStdString(out.string()));
    // The same 1600×900 size the first test draws at; the command line here sets no size.
    ASSERT_EQ(image.size(), QSize(1600, 900));
    int speedPixelCount = 0;
    // Every fourth column: more than 300 pixels of the speed colour show a curve across the
    // picture.
    for (int x = 0; x < image.width(); x += 4) speedPixelCount += static_cast<int>(speedPixels(image, x).size());
    EXPECT_GT(speedPixelCount, 300);
  }
}

TEST_F(DrivePlotTest, BadCommandLinesAndTracesEndWithStatus2) {
  const fs::path bad = work_ / "bad.csv";
  // A header with no position_cm column. Being a plain file, it also makes bad/sub fail with "Not
  // a directory" in the last case.
  std::ofstream(bad) << "t_ms,frame\n1,2\n";
  const struct {
    std::string arguments;
    std::string error;
  } cases[] = {
      {quoted(trace()), "--out FILE.png|FILE.svg is needed"},
      {quoted(trace()) + " --route line_Local_East1.dat --out x.png", "--route and --data go together"},
      {quoted(work_ / "missing.csv") + " --out x.png", "cannot read trace"},
      {quoted(bad) + " --out x.png", "the trace has no column position_cm"},
      {quoted(trace()) + " --data /nonexistent --route line_Local_East1.dat --out x.png", "halt: "},
      {quoted(trace()) + " " + quoted(trace()) + " " + quoted(trace()) + " --out x.png", "at most two traces"},
      {quoted(trace()) + " " + quoted(bad) + " --out x.png", "the trace has no column position_cm"},
      // A picture that cannot be written: a full disk, a folder that cannot be made.
      {quoted(trace()) + " --out /dev/full", "cabview-plot: cannot write /dev/full: No space left on device"},
      {quoted(trace()) + " --out " + quoted(bad / "sub" / "x.svg"),
       "cabview-plot: cannot write " + (bad / "sub" / "x.svg").string() + ": Not a directory"},
  };
  // Each bad case must end with status 2 and its message somewhere in stderr.
  for (const auto& c : cases) {
    const auto r = testing::runCommand(std::string(cab::testing::plotProgram()) + " " + c.arguments);
    EXPECT_EQ(r.exitStatus, 2) << c.arguments;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.arguments << "\n" << r.err;
  }
  const auto help = testing::runCommand(std::string(cab::testing::plotProgram()) + " --help");
  EXPECT_EQ(help.exitStatus, 0);
  // rfind with position 0 only matches at the start, so usage has to be the first text printed.
  EXPECT_EQ(help.out.rfind("usage: cabview-plot TRACE.csv", 0), 0u) << help.out;
  const auto version = testing::runCommand(std::string(cab::testing::plotProgram()) + " --version");
  // The expected text is the CABVIEW_VERSION string literal joined to the program's name at
  // compile time.
  EXPECT_EQ(version.out, "cabview-plot " CABVIEW_VERSION "\n");
}

}  // namespace
}  // namespace cab::plot
