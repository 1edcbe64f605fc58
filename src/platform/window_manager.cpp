/*
 * Uses the toolkit's XCB connection to learn whether a window manager runs, read a window's frame
 * extents and keep a window on top or frameless. Property reads go through helpers that intern
 * atoms and free each reply with a unique_ptr. Without an XCB connection, Running answers true and
 * FrameExtents uses the toolkit's geometry. Without a manager, the above state is also written
 * into the window's own property.
 */
#include "platform/window_manager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <memory>
#include <vector>

namespace window_manager {

namespace {

// Null when there is no application object or the platform is not X11.
xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Round-trips to the server; a failed reply gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property of `window`, empty when it is not set.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, const char* name, xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(c, name), type, 0, 16), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes here, so it is divided by four.
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Without a window manager nobody answers a request to change the window's
// state, so the window's own _NET_WM_STATE is kept as a manager would keep it.
void SetAboveProperty(xcb_connection_t* c, xcb_window_t window, bool above) {
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  const xcb_atom_t aboveAtom = Atom(c, "_NET_WM_STATE_ABOVE");
  std::vector<uint32_t> atoms = Cardinals(c, window, "_NET_WM_STATE", XCB_ATOM_ATOM);
  // Removed before the optional re-add so the atom appears at most once.
  std::erase(atoms, aboveAtom);
  if (above) atoms.push_back(aboveAtom);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                      atoms.data());
  xcb_flush(c);
}

void SetFlagInPlace(QWidget& window, Qt::WindowType flag, bool on) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(flag, on);
  window.overrideWindowFlags(flags);  // the widget's own record, without re-creating
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace

bool Running() {
  xcb_connection_t* c = Connection();
  if (!c) return true;
  // The manager's check window is read from the root; without it, no compliant manager is taken to
  // run.
  const std::vector<uint32_t> check = Cardinals(c, Root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  if (check.empty()) return false;
  // A manager that died leaves the property behind; its window is gone then.
  const Reply<xcb_get_window_attributes_reply_t> alive(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, check.front()), nullptr));
  return alive != nullptr;
}

std::optional<QMargins> FrameExtents(const QWidget& window) {
  xcb_connection_t* c = Connection();
  // Off X11, the margins are the toolkit's frame geometry minus its client geometry.
  if (!c) return QMargins(window.geometry().left() - window.frameGeometry().left(),
                          window.geometry().top() - window.frameGeometry().top(),
                          window.frameGeometry().right() - window.geometry().right(),
                          window.frameGeometry().bottom() - window.geometry().bottom());
  if (!window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
  const std::vector<uint32_t> extents =
      Cardinals(c, static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  if (extents.size() == 4)  // left, right, top, bottom
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
  // While a manager runs, the property may simply not be set yet; with none running, the frame is
  // empty.
  if (!Running()) return QMargins();
  return std::nullopt;
}

void SetStaysOnTop(QWidget& window, bool onTop) {
  SetFlagInPlace(window, Qt::WindowStaysOnTopHint, onTop);
  xcb_connection_t* c = Connection();
  // Only a created, visible window with no manager needs the property written by hand.
  if (c && window.testAttribute(Qt::WA_WState_Created) && window.isVisible() && !Running())
    SetAboveProperty(c, static_cast<xcb_window_t>(window.winId()), onTop);
}

void SetFrameless(QWidget& window, bool frameless) { SetFlagInPlace(window, Qt::FramelessWindowHint, frameless); }

}  // namespace window_manager
