#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QPainter;

// The program's icon, a stopwatch on a blue tile. One description gives the
// picture the windows show and the scalable file the desktop installs.
namespace program_icon {

// Drawn on a kGrid × kGrid grid.
constexpr int kGrid = 256;
// The one description of the picture, for every size and for the SVG file.
void Draw(QPainter& p);

// The icon at the sizes desktops ask for.
QIcon Icon();
// The picture at `size` × `size` pixels, on a transparent ground.
QImage Image(int size);
// The same picture as an SVG document.
QString Svg();

}  // namespace program_icon
