#include "headless/offscreen_painting.h"

#include <QBuffer>
#include <QtGlobal>
#include <algorithm>
#include <iostream>

#include "core/common/file_write.h"

namespace cab::headless {

namespace {

// Qt's notes on its own set-up (a missing runtime directory) are not the
// drive's; its errors keep the runner's line prefix.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "message: Qt: " << text.toStdString() << '\n';
}

// The size of the cab surface in the window.
constexpr int SurfaceWidth = 800;
constexpr int SurfaceHeight = 785;

}  // namespace

// Fonts need an application; the offscreen platform needs no display.
OffscreenPainting::OffscreenPainting() : canvas_(SurfaceWidth, SurfaceHeight) {
  qInstallMessageHandler(qtMessage);
  if (!QCoreApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenPainting::~OffscreenPainting() { qInstallMessageHandler(nullptr); }

long long snapshotMs(const Snapshot& s) { return static_cast<long long>(s.seconds * 1000 + 0.5L); }

SnapshotTaker::SnapshotTaker(std::vector<Snapshot> snapshots) : snapshots_(std::move(snapshots)) {
  std::stable_sort(snapshots_.begin(), snapshots_.end(),
                   [](const Snapshot& a, const Snapshot& b) { return snapshotMs(a) < snapshotMs(b); });
}

// The picture is encoded in memory and written as a whole, so that a failed
// write (a full disk) is seen, which QImage::save does not always tell.
void SnapshotTaker::takeDue(long long tMs, const QImage& shown, OutputFailures& failures) {
  for (; next_ < snapshots_.size() && snapshotMs(snapshots_[next_]) <= tMs; ++next_) {
    const Snapshot& s = snapshots_[next_];
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!shown.save(&buffer, "PNG")) {
      failures.fail("snapshot", s.file, "the picture cannot be encoded");
      continue;
    }
    if (const auto why = writeFileBytes(s.file, std::string_view(png.constData(), std::size_t(png.size()))))
      failures.fail("snapshot", s.file, *why);
  }
}

void SnapshotTaker::reportMissed(long long endMs, std::ostream& err) const {
  for (std::size_t i = next_; i < snapshots_.size(); ++i)
    err << "message: snapshot " << snapshots_[i].file << ": the run ended at " << endMs / 1000.0L
        << " s, before its time\n";
}

}  // namespace cab::headless
