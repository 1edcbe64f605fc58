#pragma once

#include <QEvent>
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

// Whether the window manager keeps every window at least partly on the
// screen, refusing to move one beyond its edges (X11 managers do).
bool KeepsWindowsOnScreen();

// The frame the window manager has put around `window`; none while it has
// not framed the window yet (a window is framed some time after it is
// mapped). Zero margins when no window manager runs.
std::optional<QMargins> FrameExtents(const QWidget& window);

// Whether `window` is in its normal state (not maximised, full screen or
// minimised) for Qt and, where one runs, for the window manager, which
// changes the state, and the frame with it, some time after Qt asks.
bool InNormalState(const QWidget& window);

// The event a top-level widget is sent, from the event loop, once the window
// manager has changed its frame or its state, when ReportFrameChanges() has
// been called.
QEvent::Type FrameOrStateChanged();
void ReportFrameChanges();

// Keeps `window` above all others, or not, on the window it already is:
// changing the flags through the widget would re-create the native window.
void SetStaysOnTop(QWidget& window, bool onTop);

// With no window manager, records the maximised state the program gave the
// window itself, where a manager would record it (Qt reads it back).
void KeepMaximizedState(QWidget& window, bool maximized);
// The same for the full-screen state.
void KeepFullScreenState(QWidget& window, bool fullScreen);

// Shows `window` with or without its frame and title bar, in place as above.
void SetFrameless(QWidget& window, bool frameless);

// Gives `window` the keyboard focus, also when no event of ours asked for it.
void Activate(QWidget& window);

}  // namespace window_manager
