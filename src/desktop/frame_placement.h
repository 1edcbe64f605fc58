#pragma once

#include <QRect>
#include <functional>

class QWidget;

// Places top-level windows by their outer rectangle, frame included, which is
// what the settings store. A window manager frames a window only some time
// after it is mapped, so until then the frame is not known: the placement is
// made with what is known and made again once the window has its frame and
// is in its normal state, so the frame ends exactly where it was asked to.
namespace frame_placement {

// The outer rectangle wanted, given the outer size the window has now.
using Placement = std::function<QRect(QSize outerSize)>;

void Place(QWidget& window, Placement where);

// Runs `change`, which gives the window another frame or state, then places
// it as `where` says once the window manager has changed the frame (until
// then the frame it reports is the old one).
void PlaceAcross(QWidget& window, const std::function<void()>& change, Placement where);

// The window's outer rectangle as it stands, with the frame the window
// manager reports (Qt learns of a frame some time after it is there).
QRect OuterGeometry(const QWidget& window);

// The frame's top-left at `topLeft`, the size left as it is.
Placement At(QPoint topLeft);
// The frame exactly on `outer`.
Placement On(QRect outer);
// The frame's bottom-right corner on the bottom-right corner of `screen`.
Placement BottomRightOf(QRect screen);
// The frame in the middle of `screen`.
Placement CentredIn(QRect screen);
// The frame centred on `on` as far as `screen` allows, and clear of
// `clear` where the screen has room beside it: the nearest place that is.
Placement CentredOnClearOf(QRect on, QRect clear, QRect screen);

// Places the window as `where` says each time it is shown, `where` asked
// then for the windows as they stand.
void PlaceWhenShown(QWidget& window, std::function<Placement()> where);

}  // namespace frame_placement
