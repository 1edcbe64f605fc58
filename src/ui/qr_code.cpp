/*
 * Draws a QR code from libqrencode's module grid, filling one square for each dark module.
 */
#include "ui/qr_code.h"

#include <qrencode.h>

#include <QPainter>

QImage QrCode(const QString& text, int moduleSize) {
  const QByteArray utf8 = text.toUtf8();
  QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) return {};
  constexpr int kQuietModules = 4;
  // A four-module quiet zone lies on each side: a 21-module code at 4 pixels a module is (21 + 8)
  // × 4 = 116 pixels square.
  const int side = (code->width + 2 * kQuietModules) * moduleSize;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1)
        p.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize, moduleSize, moduleSize,
                   Qt::black);
  QRcode_free(code);
  return image;
}
