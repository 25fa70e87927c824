/*
 * Draws the report with Qt Charts in an off-screen QGraphicsScene: a speed chart over the top 62%
 * and an elevation and gradient chart below, both with the frame on x. Charts, axes and series are
 * created with new and handed to the scene and charts, which take ownership. Track times become
 * frames through frameAtTime. Station labels are placed only after both layouts are activated,
 * since plotArea and mapToPosition need the final geometry; the scene is then rendered onto a
 * white image of the asked size.
 */
#include "route_report.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace cab::route {

namespace {

const QColor GpsColour{120, 170, 230};
const QColor FitColour{200, 30, 30};
const QColor StationColour{70, 70, 70};
const QColor GapColour{240, 200, 60, 110};
const QColor ElevationColour{60, 140, 60};
const QColor GradientColour{150, 80, 20};

// Rounds up to a multiple of step but never below one step: roundUp(73.2, 10) is 80, and
// roundUp(0, 10) is 10, so a route that never moves still gets a usable axis.
double roundUp(double value, double step) { return std::max(step, std::ceil(value / step) * step); }

QValueAxis* axis(const QString& title, double min, double max, const char* format) {
  auto* a = new QValueAxis;
  a->setTitleText(title);
  a->setRange(min, max);
  a->setLabelFormat(format);
  return a;
}

// The axes must already be on the chart, and the series must be added before attachAxis.
void attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// Lets repeated bands and lines share one legend entry.
void hideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* m : chart.legend()->markers(series)) m->setVisible(false);
}

// A band over the whole height of a chart between two frames.
void band(QChart& chart, QValueAxis* x, QValueAxis* y, double from, double to, const QColor& colour,
          const QString& name, bool legend) {
  // The band is the area between two level lines at the axis minimum and maximum, so the y range
  // must be set before this is called.
  auto* lower = new QLineSeries;
  auto* upper = new QLineSeries;
  lower->append(from, y->min());
  lower->append(to, y->min());
  upper->append(from, y->max());
  upper->append(to, y->max());
  auto* area = new QAreaSeries(upper, lower);
  area->setName(name);
  area->setBrush(colour);
  area->setPen(Qt::NoPen);
  attach(chart, area, x, y);
  if (!legend) hideFromLegend(chart, area);
}

void line(QChart& chart, QValueAxis* x, QValueAxis* y, double at, const QColor& colour, const QString& name,
          bool legend) {
  auto* s = new QLineSeries;
  s->append(at, y->min());
  s->append(at, y->max());
  s->setPen(QPen(colour, 1, Qt::DashLine));
  s->setName(name);
  attach(chart, s, x, y);
  if (!legend) hideFromLegend(chart, s);
}

int frameOf(const BuiltRoute& r, double time) { return frameAtTime(r.frameSeconds, r.videoStart, time); }

}  // namespace

QImage reportImage(const BuiltRoute& r, QSize size) {
  QGraphicsScene scene;
  // The frame count comes from the series' speeds; frameSeconds is indexed with the same frame
  // numbers below.
  const int frames = int(r.series.kmh.size());
  const double lastFrame = frames - 1;
  const QString title = QString::fromStdString(r.file.lineName);

  // Speed against the frame.
  auto* speedChart = new QChart;
  scene.addItem(speedChart);
  speedChart->setTitle(title + QStringLiteral(" — speed"));
  speedChart->legend()->setAlignment(Qt::AlignBottom);
  double top = 0;
  for (double v : r.series.kmh) top = std::max(top, v);
  auto* x = axis(QStringLiteral("Frame"), 0, lastFrame, "%.0f");
  // 20% headroom over the top speed: 87 km/h gives 104.4, rounded up to 110.
  auto* y = axis(QStringLiteral("Speed (km/h)"), 0, roundUp(top * 1.2, 10), "%.0f");
  speedChart->addAxis(x, Qt::AlignBottom);
  speedChart->addAxis(y, Qt::AlignLeft);
  bool firstGap = true;
  for (const Gap& g : r.motion.gaps) {
    // Only the first gap is named in the legend.
    band(*speedChart, x, y, frameOf(r, g.from), frameOf(r, g.to), GapColour, QStringLiteral("No GPS fix (bridged)"),
         firstGap);
    firstGap = false;
  }
  auto* gps = new QLineSeries;
  gps->setName(QStringLiteral("GPS speed, smoothed"));
  gps->setPen(QPen(GpsColour, 5));
  // Thins long videos: 10000 frames give stride 2 and 5000 points; under 8000 frames every frame
  // is drawn.
  const int stride = std::max(1, frames / 4000);
  for (int k = 0; k < frames; k += stride) gps->append(k, r.series.kmh[size_t(k)]);
  attach(*speedChart, gps, x, y);
  auto* fit = new QLineSeries;
  fit->setName(QString::asprintf("[SpeedUnit], %d rows (largest error %.2f km/h, %.2f m)", int(r.fit.rows.size()),
                                 r.fit.worstKmh, r.fit.worstMetres));
  fit->setPen(QPen(FitColour, 1.5));
  for (const SpeedUnit& u : r.fit.rows) {
    // Rows chain end to start, so only the first row adds its start point; each row then adds its
    // end.
    if (fit->count() == 0) fit->append(u.frameStart, u.speedStart);
    fit->append(u.frameEnd, u.speedEnd);
  }
  attach(*speedChart, fit, x, y);
  bool firstStation = true;
  for (const RouteStation& s : r.file.stations) {
    line(*speedChart, x, y, s.frame, StationColour, QStringLiteral("Station"), firstStation);
    firstStation = false;
  }

  // Elevation and gradients against the frame.
  auto* groundChart = new QChart;
  scene.addItem(groundChart);
  groundChart->setTitle(QStringLiteral("Elevation and gradients"));
  groundChart->legend()->setAlignment(Qt::AlignBottom);
  auto* x2 = axis(QStringLiteral("Frame"), 0, lastFrame, "%.0f");
  // Sampled with the same stride as the speed line, so sample i belongs to frame i·stride.
  double low = 1e9, high = -1e9;
  std::vector<double> elevation;
  for (int k = 0; k < frames; k += stride) {
    elevation.push_back(r.motion.elevationAt(r.videoStart + r.frameSeconds[size_t(k)]));
    low = std::min(low, elevation.back());
    high = std::max(high, elevation.back());
  }
  auto* ye = axis(QStringLiteral("Elevation (m)"), std::floor(low - 2), std::ceil(high + 2), "%.0f");
  // Starts at 1 so a route without slope rows still gets a ±5 ‰ axis; a steepest row of 12 ‰ gives
  // 15.6, so ±20.
  int steepest = 1;
  for (const SlopeRow& s : r.file.slopes) steepest = std::max(steepest, std::abs(s.permille));
  auto* yg = axis(QStringLiteral("Gradient (‰)"), -roundUp(steepest * 1.3, 5), roundUp(steepest * 1.3, 5), "%.0f");
  // Only the elevation axis draws grid lines.
  yg->setGridLineVisible(false);
  groundChart->addAxis(x2, Qt::AlignBottom);
  groundChart->addAxis(ye, Qt::AlignLeft);
  groundChart->addAxis(yg, Qt::AlignRight);
  auto* height = new QLineSeries;
  height->setName(r.motion.hasElevation ? QStringLiteral("Elevation, smoothed")
                                        : QStringLiteral("No elevation in the track"));
  height->setPen(QPen(ElevationColour, 2));
  for (size_t i = 0; i < elevation.size(); ++i) height->append(double(i) * stride, elevation[i]);
  attach(*groundChart, height, x2, ye);
  auto* gradient = new QLineSeries;
  gradient->setName(QStringLiteral("[Slope] rows (‰)"));
  gradient->setPen(QPen(GradientColour, 2));
  // Steps: each row's value over its frames, 0 between rows.
  double drawnTo = 0;
  gradient->append(0, 0);
  // Drawn as steps: each row adds two points at its value, and repeated x values make the vertical
  // edges; a gap before a row first drops to 0.
  for (const SlopeRow& s : r.file.slopes) {
    if (s.frameStart > drawnTo) {
      gradient->append(drawnTo, 0);
      gradient->append(s.frameStart, 0);
    }
    gradient->append(s.frameStart, s.permille);
    gradient->append(s.frameEnd, s.permille);
    drawnTo = s.frameEnd;
  }
  // Closes the curve at 0 out to the last frame.
  gradient->append(drawnTo, 0);
  gradient->append(lastFrame, 0);
  attach(*groundChart, gradient, x2, yg);
  firstStation = true;
  for (const RouteStation& s : r.file.stations) {
    line(*groundChart, x2, ye, s.frame, StationColour, QStringLiteral("Station"), firstStation);
    firstStation = false;
  }

  const int upper = size.height() * 62 / 100;
  speedChart->setGeometry(0, 0, size.width(), upper);
  groundChart->setGeometry(0, upper, size.width(), size.height() - upper);
  // Forces the layouts now so plotArea and mapToPosition below give final scene coordinates.
  speedChart->layout()->activate();
  groundChart->layout()->activate();
  // The station names along the top of the speed chart.
  const QRectF area = speedChart->plotArea();
  for (const RouteStation& s : r.file.stations) {
    auto* label =
        new QGraphicsSimpleTextItem(QString::fromStdString(s.name) + (s.stops ? QString() : QStringLiteral(" (pass)")));
    label->setBrush(StationColour);
    // Maps the station's frame at the top of the speed axis through the gps series' axes; only its
    // x is used.
    const QPointF at = speedChart->mapToPosition(QPointF(s.frame, y->max()), gps);
    const QRectF box = label->boundingRect();
    // Centred on the station's line but kept inside the plot area's width, at its top edge.
    label->setPos(std::clamp(at.x() - box.width() / 2, area.left(), area.right() - box.width()), area.top() + 2);
    scene.addItem(label);
  }
  // The scene rect matches the image so rendering maps one to one.
  scene.setSceneRect(0, 0, size.width(), size.height());
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene.render(&painter, QRectF(0, 0, size.width(), size.height()), QRectF(0, 0, size.width(), size.height()));
  return picture;
}

}  // namespace cab::route
