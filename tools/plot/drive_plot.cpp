/*
 * Draws one or more recorded drives as speed and brake-cylinder pressure over distance in a Qt
 * chart, optionally with route marks: stop zones, station lines, speed-limit steps and signal
 * markers. The constructor builds the series and the three axes. The marks' series are sized from
 * the speed axis, so that axis is ranged first. Station names and aspects are plain text items
 * placed by placeLabels only after layOut, because their positions depend on the chart's final
 * plot area. image and encode lay out before painting, and encode writes SVG or PNG depending on
 * the file's suffix.
 */
#include "tools/plot/drive_plot.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace cab::plot {

namespace {

// Positions come in centimetres, and the distance axis shows kilometres.
constexpr double CmPerKm = 100000;

const QColor LimitColour{230, 130, 0};
const QColor StationColour{90, 90, 90};
// The alpha of 90 leaves the lines behind a stop zone visible.
const QColor ZoneColour{60, 170, 80, 90};
const QColor UnpassedSignalColour{150, 150, 150};

// A round upper end for an axis that starts at 0.
double roundUp(double value, double step) { return std::max(step, std::ceil(value / step) * step); }

// Ticks at round values from 0: about five to ten of them over the range.
void roundTicks(QValueAxis& axis, double range) {
  double step = 1e-3;
  // The step grows by 2, 2.5, 2 and so on, giving 0.001, 0.002, 0.005, 0.01 and onward until the
  // range holds at most 10 steps. A range of 112 stops at 20 (5.6 steps), because 10 would still
  // give 11.2.
  for (int i = 0; range / step > 10; ++i) step *= (i % 3 == 1) ? 2.5 : 2;  // 1, 2, 5, 10, 20, 50 ...
  axis.setTickType(QValueAxis::TicksDynamic);
  // Anchoring at 0 keeps the ticks on multiples of the step, even where the distance axis starts
  // below 0 because of its margin.
  axis.setTickAnchor(0);
  axis.setTickInterval(step);
}

// Only the first of a kind of series stands in the legend.
void keepOutOfLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

const QColor StopColour{210, 20, 20};
const QColor CautionColour{230, 170, 0};
const QColor ProceedColour{20, 160, 60};

QColor aspectColour(const SignalMark& s) {
  // Unpassed signals and negative aspects are grey, 0 gets the stop colour, 1 to 3 the caution
  // colour, and anything higher the proceed colour; addSignals groups the markers by these same
  // colours.
  if (!s.passed || s.aspect < 0) return UnpassedSignalColour;
  if (s.aspect == 0) return StopColour;
  return s.aspect <= 3 ? CautionColour : ProceedColour;
}

}  // namespace

// A single trace gets an empty name, which is never shown because prefixes are used only with two
// or more traces.
DrivePlot::DrivePlot(const std::vector<TraceRow>& rows, const RouteMarks* marks, const QString& title)
    : DrivePlot(std::vector<NamedTrace>{{QString(), rows}}, marks, title) {}

// The scene takes ownership of the chart item. marks is kept as a pointer and read again in every
// placeLabels call, so it must outlive the plot.
DrivePlot::DrivePlot(const std::vector<NamedTrace>& traces, const RouteMarks* marks, const QString& title)
    : chart_(new QChart), marks_(marks) {
  scene_.addItem(chart_);
  chart_->setTitle(title);
  chart_->setBackgroundBrush(Qt::white);
  chart_->legend()->setAlignment(Qt::AlignBottom);

  // Two series a trace; a compared trace's are named after it and dashed.
  std::vector<QLineSeries*> speeds, cylinders;
  // The first trace must have at least one row; its first position seeds the distance span.
  double first = traces.front().rows.front().positionCm, last = first, topSpeed = 0, topBc = 0;
  for (std::size_t i = 0; i < traces.size(); ++i) {
    const NamedTrace& trace = traces[i];
    const QString prefix = traces.size() > 1 ? trace.name + QStringLiteral(": ") : QString();
    auto* speed = new QLineSeries;
    auto* bc = new QLineSeries;
    speed->setName(prefix + QStringLiteral("Speed (km/h)"));
    bc->setName(prefix + QStringLiteral("Brake cylinder (kPa)"));
    for (const TraceRow& r : trace.rows) {
      speed->append(r.positionCm / CmPerKm, r.speedKmh);
      bc->append(r.positionCm / CmPerKm, r.bcMotorKpa);
      first = std::min(first, r.positionCm);
      last = std::max(last, r.positionCm);
      topSpeed = std::max(topSpeed, r.speedKmh);
      topBc = std::max(topBc, r.bcMotorKpa);
    }
    // Every trace after the first gets the second colours and dashes, so a third trace looks like
    // the second.
    const bool second = i > 0;
    speed->setPen(QPen(second ? SecondSpeedColour : SpeedColour, 2, second ? Qt::DashLine : Qt::SolidLine));
    bc->setPen(
        QPen(second ? SecondBrakeCylinderColour : BrakeCylinderColour, 1.5, second ? Qt::DashLine : Qt::SolidLine));
    speeds.push_back(speed);
    cylinders.push_back(bc);
  }
  // The first trace's speed series is the reference that placeLabels maps positions through.
  speed_ = speeds.front();
  if (marks)
    for (const SpeedLimitMark& l : marks->speedLimits)
      if (l.end > first && l.start < last) topSpeed = std::max(topSpeed, static_cast<double>(l.limit));

  distanceAxis_ = new QValueAxis;
  distanceAxis_->setTitleText(QStringLiteral("Distance (km)"));
  // A margin on either side keeps the marks at the drive's ends (its first and last stations) in view.
  const double margin = std::max(100.0, (last - first) * 0.02);
  distanceAxis_->setRange((first - margin) / CmPerKm, (last + margin) / CmPerKm);
  distanceAxis_->setLabelFormat("%.2f");
  roundTicks(*distanceAxis_, distanceAxis_->max() - distanceAxis_->min());
  speedAxis_ = new QValueAxis;
  speedAxis_->setTitleText(QStringLiteral("Speed (km/h)"));
  // Room above the fastest speed for the signals and the station names.
  speedAxis_->setRange(0, roundUp(topSpeed * 1.25, 10));
  speedAxis_->setLabelFormat("%.0f");
  roundTicks(*speedAxis_, speedAxis_->max());
  speedAxis_->setLinePenColor(SpeedColour);
  auto* bcAxis = new QValueAxis;
  bcAxis->setTitleText(QStringLiteral("Brake cylinder (kPa)"));
  // The pressure axis gets 10 % headroom rounded up to 50 kPa, so a top of 420 gives 462 and then
  // 500.
  bcAxis->setRange(0, roundUp(topBc * 1.1, 50));
  bcAxis->setLabelFormat("%.0f");
  roundTicks(*bcAxis, bcAxis->max());
  bcAxis->setLinePenColor(BrakeCylinderColour);
  // The horizontal grid comes from the speed axis alone.
  bcAxis->setGridLineVisible(false);
  chart_->addAxis(distanceAxis_, Qt::AlignBottom);
  chart_->addAxis(speedAxis_, Qt::AlignLeft);
  chart_->addAxis(bcAxis, Qt::AlignRight);

  // The stations and limits are added before the traces so the traces are drawn over them.
  if (marks) {
    addStations(marks->stations);
    addSpeedLimits(marks->speedLimits);
  }
  // The brake cylinders under the speeds; the second trace's dashes over the
  // first's line, so that both show where they agree.
  std::vector<std::pair<QLineSeries*, QValueAxis*>> layers;
  for (QLineSeries* bc : cylinders) layers.emplace_back(bc, bcAxis);
  for (QLineSeries* speed : speeds) layers.emplace_back(speed, speedAxis_);
  for (auto [series, axis] : layers) {
    chart_->addSeries(series);
    series->attachAxis(distanceAxis_);
    series->attachAxis(axis);
  }
  // The signals come last so their markers lie above every line.
  if (marks) addSignals(marks->signalMarks);
}

void DrivePlot::addSpeedLimits(const std::vector<SpeedLimitMark>& limits) {
  bool first = true;
  for (const SpeedLimitMark& l : limits) {
    auto* step = new QLineSeries;
    step->setName(QStringLiteral("Speed limit"));
    // Four points draw the limit as a step: up from the axis, across its stretch, and back down.
    step->append(l.start / CmPerKm, 0);
    step->append(l.start / CmPerKm, l.limit);
    step->append(l.end / CmPerKm, l.limit);
    step->append(l.end / CmPerKm, 0);
    step->setPen(QPen(LimitColour, 2, Qt::DashLine));
    chart_->addSeries(step);
    step->attachAxis(distanceAxis_);
    step->attachAxis(speedAxis_);
    if (!first) keepOutOfLegend(*chart_, step);
    first = false;
  }
}

void DrivePlot::addStations(const std::vector<StationMark>& stations) {
  // The zones and station lines reach the speed axis's top, so that axis must already have its
  // range.
  const double top = speedAxis_->max();
  bool first = true;
  for (const StationMark& s : stations) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->append(s.zoneStart / CmPerKm, top);
    upper->append(s.zoneEnd / CmPerKm, top);
    lower->append(s.zoneStart / CmPerKm, 0);
    lower->append(s.zoneEnd / CmPerKm, 0);
    // The area fills between the top line and the zero line across the zone, so each zone spans
    // the whole height.
    auto* zone = new QAreaSeries(upper, lower);
    // The area does not own its two lines: they go with it.
    upper->setParent(zone);
    lower->setParent(zone);
    zone->setName(QStringLiteral("Stop zone"));
    zone->setBrush(ZoneColour);
    zone->setPen(QPen(ZoneColour.darker(), 1));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Station"));
    line->append(s.position / CmPerKm, 0);
    line->append(s.position / CmPerKm, top);
    line->setPen(QPen(StationColour, 1, Qt::DotLine));
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(zone), static_cast<QAbstractSeries*>(line)}) {
      chart_->addSeries(series);
      series->attachAxis(distanceAxis_);
      series->attachAxis(speedAxis_);
      if (!first) keepOutOfLegend(*chart_, series);
    }
    first = false;
  }
}

// Each signal a marker near the top of the speed axis, one series per
// colour of the aspect it showed when passed.
void DrivePlot::addSignals(const std::vector<SignalMark>& marks) {
  const struct {
    QColor colour;
    const char* name;
  } kinds[] = {{UnpassedSignalColour, "Signal not passed"},
               {StopColour, "Signal passed at stop"},
               {CautionColour, "Signal passed at YY, Y, YG"},
               {ProceedColour, "Signal passed at G"}};
  // The markers sit at 90 % of the speed axis, and placeLabels puts the aspect names just above at
  // 91.5 %.
  const double y = speedAxis_->max() * 0.9;
  for (const auto& kind : kinds) {
    auto* markers = new QScatterSeries;
    markers->setName(QString::fromUtf8(kind.name));
    markers->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    markers->setMarkerSize(9);
    markers->setColor(kind.colour);
    markers->setBorderColor(kind.colour.darker());
    for (const SignalMark& s : marks)
      if (aspectColour(s) == kind.colour) markers->append(s.position / CmPerKm, y);
    // A colour no signal uses is deleted, not added, so the legend lists only the kinds present.
    if (markers->count() == 0) {
      delete markers;
      continue;
    }
    chart_->addSeries(markers);
    markers->attachAxis(distanceAxis_);
    markers->attachAxis(speedAxis_);
  }
}

void DrivePlot::layOut(QSize size) {
  chart_->resize(size);
  chart_->setPos(0, 0);
  scene_.setSceneRect(0, 0, size.width(), size.height());
  // Activating the layout now fixes the plot area for the new size before placeLabels reads it.
  chart_->layout()->activate();
  placeLabels();
}

// The station names along the top of the plot area, the aspects above the
// signals' markers.
void DrivePlot::placeLabels() {
  // The labels are rebuilt on each layout; deleting the old ones first keeps a repeated layOut
  // from stacking duplicates.
  for (QGraphicsItem* item : labels_) delete item;
  labels_.clear();
  if (!marks_) return;
  const QRectF area = chart_->plotArea();
  const auto place = [&](const QString& text, double positionCm, double yValue, const QColor& colour, bool bold) {
    const QPointF at = chart_->mapToPosition(QPointF(positionCm / CmPerKm, yValue), speed_);
    // A mark outside the visible distance range gets no label.
    if (at.x() < area.left() || at.x() > area.right()) return;
    auto* item = new QGraphicsSimpleTextItem(text, chart_);
    QFont font = item->font();
    font.setPixelSize(12);
    font.setBold(bold);
    item->setFont(font);
    item->setBrush(colour);
    const QRectF box = item->boundingRect();
    // The text is centred on the mark and clamped inside the plot area, with its bottom at the
    // mark's height.
    item->setPos(std::clamp(at.x() - box.width() / 2, area.left(), area.right() - box.width()), at.y() - box.height());
    labels_.push_back(item);
  };
  const double top = speedAxis_->max();
  for (const StationMark& s : marks_->stations)
    place(QString::fromStdString(s.name), s.position, top * 0.97, StationColour, false);
  for (const SignalMark& s : marks_->signalMarks)
    if (s.passed && !s.aspectName.empty())
      place(QString::fromStdString(s.aspectName), s.position, top * 0.9 + top * 0.015, aspectColour(s), true);
}

void DrivePlot::paint(QPainter& painter, QSize size) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Source and target rectangles are equal, so the scene is drawn at one scene unit per pixel.
  scene_.render(&painter, QRectF(0, 0, size.width(), size.height()), QRectF(0, 0, size.width(), size.height()));
}

QImage DrivePlot::image(QSize size) {
  layOut(size);
  // The image is filled white first because a new QImage's contents are undefined.
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  paint(painter, size);
  return picture;
}

// Only the suffix of the file is used; writing the returned bytes is left to the caller.
std::optional<QByteArray> DrivePlot::encode(const QString& file, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Any suffix other than "svg", in any case and including none, gives PNG, and image() does its
  // own layout.
  if (QFileInfo(file).suffix().compare("svg", Qt::CaseInsensitive) != 0) {
    if (!image(size).save(&buffer, "PNG")) return std::nullopt;
    return bytes;
  }
  layOut(size);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // A view box equal to the size makes one SVG unit one pixel.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(chart_->title());
  QPainter painter;
  // The bytes are returned only when the painter both starts and ends without failure.
  if (!painter.begin(&svg)) return std::nullopt;
  paint(painter, size);
  if (!painter.end()) return std::nullopt;
  return bytes;
}

}  // namespace cab::plot
