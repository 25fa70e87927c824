/*
 * Puts the canvas's shown image on screen. Each flip paints the canvas, then asks Qt to repaint
 * only the region that changed. The paint event copies just those rectangles of the image, and a
 * left click emits clicked.
 */
#include "backends/qt/cab_surface_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace cab::qt {

CabSurfaceWidget::CabSurfaceWidget(int width, int height, QWidget* parent) : QWidget(parent), CabCanvas(width, height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CabSurfaceWidget::canDraw() const { return isVisible() && !window()->isMinimized(); }

void CabSurfaceWidget::flip() {
  CabCanvas::flip();
  // Only what changed goes to the screen: a standing train's cab costs no transfer.
  if (lastFlipPainted()) update(changedByLastFlip());
}

void CabSurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Source mode writes the image's pixels as they are, with no blending over what the widget held.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : event->region()) painter.drawImage(r, shownImage(), r);
}

void CabSurfaceWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace cab::qt
