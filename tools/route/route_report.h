#pragma once

#include <QImage>
#include <QSize>

#include "route_build.h"

namespace cab::route {

// The report picture: above, the GPS speed against the frame with the
// fitted table over it, the stations and the stretches without fixes; below,
// the elevation and the gradient rows.
QImage reportImage(const BuiltRoute& route, QSize size = QSize(1600, 1000));

}  // namespace cab::route
