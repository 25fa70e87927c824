/*
 * Helpers for the demo's pictures: RGB canvases, Japanese-capable fonts with fallback families,
 * and the keying of a partly transparent drawing onto a key colour. savePicture encodes a picture
 * in memory by its extension and then writes the bytes through writeBytes, so failures name the
 * path and the reason.
 */
#include "picture_kit.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <stdexcept>

#include "data_file.h"

namespace cab::demo {

QImage canvas(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QFont textFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies(QStringList{"Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  font.setPixelSize(pixels);
  font.setBold(bold);
  // Antialiasing is off, so the glyph edges are hard pixels.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont smoothFont(int pixels, bool bold) {
  QFont font = textFont(pixels, bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QImage keyedOver(const QImage& drawing, QColor surround) {
  QImage out(drawing.size(), QImage::Format_RGB32);
  // ARGB32 is not premultiplied, so qAlpha and qRed read the straight values that the blend below
  // expects.
  const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const int a = qAlpha(in[x]);
      // Fully transparent pixels become the key colour. Other pixels are blended over the surround
      // with rounding: colour 200 over surround 0 at alpha 128 gives (25600 + 127) / 255, which is
      // 100.
      const auto over = [a](int c, int s) { return (c * a + s * (255 - a) + 127) / 255; };
      line[x] = a == 0 ? KeyColour.rgb()
                       : qRgb(over(qRed(in[x]), surround.red()), over(qGreen(in[x]), surround.green()),
                              over(qBlue(in[x]), surround.blue()));
    }
  }
  return out;
}

void savePicture(const QImage& image, const std::filesystem::path& root, const std::string& dataPath) {
  const auto path = diskPath(root, dataPath);
  const auto ext = path.extension().string();
  // Any extension other than .png or .jpg is saved as BMP.
  const char* format = ext == ".png" ? "PNG" : ext == ".jpg" ? "JPEG" : "BMP";
  // Encoded in memory, so that a failing write names its reason.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG is saved at quality 90; the other formats pass -1 for Qt's default.
  if (!image.save(&buffer, format, format[0] == 'J' ? 90 : -1))
    throw std::runtime_error("cannot encode picture " + path.string());
  writeBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace cab::demo
