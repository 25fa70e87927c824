#pragma once

#include <QChart>
#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "tools/plot/route_marks.h"
#include "tools/plot/trace_table.h"

class QLineSeries;
class QPainter;
class QValueAxis;

namespace cab::plot {

// The speed curve's colour, pure enough to be found in the picture.
inline const QColor SpeedColour{20, 70, 220};
inline const QColor BrakeCylinderColour{220, 40, 30};
// The second trace of a comparison, in colours of its own.
inline const QColor SecondSpeedColour{0, 170, 170};
inline const QColor SecondBrakeCylinderColour{200, 0, 200};

// A trace and the name the legend gives it.
struct NamedTrace {
  QString name;
  std::vector<TraceRow> rows;
};

// A drive drawn with Qt Charts: speed and brake-cylinder pressure against
// the distance along the line, and, given the route's marks, its speed
// limits, signals (with the aspect each showed when the train passed it),
// stations and stop zones. Two traces are drawn over each other, each
// named in the legend, to compare two drives (a recording and its replay,
// two runs of a script).
class DrivePlot {
 public:
  DrivePlot(const std::vector<TraceRow>& rows, const RouteMarks* marks, const QString& title);
  // One or two traces, none of them empty.
  DrivePlot(const std::vector<NamedTrace>& traces, const RouteMarks* marks, const QString& title);

  QChart& chart() { return *chart_; }
  // The axes of the distance (km) and of the speed (km/h).
  const QValueAxis& distanceAxis() const { return *distanceAxis_; }
  const QValueAxis& speedAxis() const { return *speedAxis_; }

  // Sizes the chart and places the texts that stand on its plot area.
  void layOut(QSize size);
  QImage image(QSize size);
  // The bytes of a PNG or an SVG picture, chosen by the file's extension;
  // none when the picture cannot be encoded.
  std::optional<QByteArray> encode(const QString& file, QSize size);

 private:
  void addSpeedLimits(const std::vector<SpeedLimitMark>& limits);
  void addStations(const std::vector<StationMark>& stations);
  void addSignals(const std::vector<SignalMark>& marks);
  void placeLabels();
  void paint(QPainter& painter, QSize size);

  QGraphicsScene scene_;
  QChart* chart_;       // owned by the scene
  QLineSeries* speed_;  // the first trace's
  QValueAxis* distanceAxis_;
  QValueAxis* speedAxis_;
  const RouteMarks* marks_;
  std::vector<QGraphicsItem*> labels_;
};

}  // namespace cab::plot
