#pragma once

#include <QImage>
#include <QString>

// A QR code of `text` (libqrencode), black on white with a quiet zone,
// `moduleSize` pixels a module; a null image when the text does not fit.
QImage QrCode(const QString& text, int moduleSize = 4);
