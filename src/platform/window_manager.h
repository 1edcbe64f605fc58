#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// What a top-level window needs from the window manager, over X11 where the
// program runs. On other platforms (the tests' offscreen one) the platform
// manages windows itself and these fall back to what Qt reports.
namespace window_manager {

// Whether a window manager runs on the display: without one a window has no
// frame and a request to maximise it does nothing.
bool Running();

// The frame the window manager has put around `window`; none while it has
// not framed the window yet (a window is framed some time after it is
// mapped). Zero margins when no window manager runs.
std::optional<QMargins> FrameExtents(const QWidget& window);

// Keeps `window` above all others, or not, on the window it already is:
// changing the flags through the widget would re-create the native window.
void SetStaysOnTop(QWidget& window, bool onTop);

// Shows `window` with or without its frame and title bar, in place as above.
void SetFrameless(QWidget& window, bool frameless);

}  // namespace window_manager
