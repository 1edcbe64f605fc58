#include "desktop/window_manager.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace window_manager {

namespace {

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Each name is interned once for the program's one connection: a round trip
// to the X server per name, not per frame check.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  static std::map<std::string, xcb_atom_t, std::less<>> interned;
  if (const auto found = interned.find(std::string_view(name)); found != interned.end()) return found->second;
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  if (!reply) return XCB_ATOM_NONE;
  interned.emplace(name, reply->atom);
  return reply->atom;
}

// The 32-bit values of a property of `window`, empty when it is not set.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, const char* name, xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(c, name), type, 0, 16), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Without a window manager nobody answers a request to change the window's
// state, so the window's own _NET_WM_STATE is kept as a manager would keep it:
// Qt reads its state back from there.
void SetStateProperty(xcb_connection_t* c, xcb_window_t window, std::initializer_list<const char*> names, bool on) {
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  std::vector<uint32_t> atoms = Cardinals(c, window, "_NET_WM_STATE", XCB_ATOM_ATOM);
  for (const char* name : names) {
    const xcb_atom_t atom = Atom(c, name);
    std::erase(atoms, atom);
    if (on) atoms.push_back(atom);
  }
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
  const std::vector<uint32_t> check = Cardinals(c, Root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  if (check.empty()) return false;
  // A manager that died leaves the property behind; its window is gone then.
  const Reply<xcb_get_window_attributes_reply_t> alive(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, check.front()), nullptr));
  return alive != nullptr;
}

bool KeepsWindowsOnScreen() { return Connection() && Running(); }

std::optional<QMargins> FrameExtents(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c)
    return QMargins(window.geometry().left() - window.frameGeometry().left(),
                    window.geometry().top() - window.frameGeometry().top(),
                    window.frameGeometry().right() - window.geometry().right(),
                    window.frameGeometry().bottom() - window.geometry().bottom());
  if (!window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
  const std::vector<uint32_t> extents =
      Cardinals(c, static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  if (extents.size() == 4)  // left, right, top, bottom
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
  if (!Running()) return QMargins();
  return std::nullopt;
}

bool InNormalState(const QWidget& window) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
  xcb_connection_t* c = Connection();
  if (!c || !window.testAttribute(Qt::WA_WState_Created) || !Running()) return true;
  const std::vector<uint32_t> states =
      Cardinals(c, static_cast<xcb_window_t>(window.winId()), "_NET_WM_STATE", XCB_ATOM_ATOM);
  for (const char* name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN",
                           "_NET_WM_STATE_HIDDEN"})
    if (std::find(states.begin(), states.end(), Atom(c, name)) != states.end()) return false;
  return true;
}

QEvent::Type FrameOrStateChanged() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void ReportFrameChanges() {
  // Watches the properties a window manager sets on the program's windows.
  class Watcher : public QAbstractNativeEventFilter {
   public:
    explicit Watcher(xcb_connection_t* c) : extents_(Atom(c, "_NET_FRAME_EXTENTS")), state_(Atom(c, "_NET_WM_STATE")) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      if (type != "xcb_generic_event_t") return false;
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
      const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
      if (property->atom != extents_ && property->atom != state_) return false;
      // Posted, so that Qt has taken in the change itself by the time it arrives.
      if (QWidget* window = QWidget::find(property->window))
        QCoreApplication::postEvent(window, new QEvent(FrameOrStateChanged()));
      return false;
    }

   private:
    xcb_atom_t extents_, state_;
  };
  static Watcher* watcher = nullptr;  // kept for the life of the program
  xcb_connection_t* c = Connection();
  if (watcher || !c) return;
  watcher = new Watcher(c);
  QCoreApplication::instance()->installNativeEventFilter(watcher);
}

void SetStaysOnTop(QWidget& window, bool onTop) {
  SetFlagInPlace(window, Qt::WindowStaysOnTopHint, onTop);
  xcb_connection_t* c = Connection();
  if (c && window.testAttribute(Qt::WA_WState_Created) && window.isVisible() && !Running())
    SetStateProperty(c, static_cast<xcb_window_t>(window.winId()), {"_NET_WM_STATE_ABOVE"}, onTop);
}

void KeepMaximizedState(QWidget& window, bool maximized) {
  xcb_connection_t* c = Connection();
  if (c && window.testAttribute(Qt::WA_WState_Created) && !Running())
    SetStateProperty(c, static_cast<xcb_window_t>(window.winId()),
                     {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, maximized);
}

void KeepFullScreenState(QWidget& window, bool fullScreen) {
  xcb_connection_t* c = Connection();
  if (c && window.testAttribute(Qt::WA_WState_Created) && !Running())
    SetStateProperty(c, static_cast<xcb_window_t>(window.winId()), {"_NET_WM_STATE_FULLSCREEN"}, fullScreen);
}

void SetFrameless(QWidget& window, bool frameless) { SetFlagInPlace(window, Qt::FramelessWindowHint, frameless); }

void Activate(QWidget& window) {
  window.activateWindow();
  // Without a manager Qt sets the focus with the last time it heard from the
  // server, which the server ignores when another client set the focus
  // since: the request of another start comes with no input event of ours.
  xcb_connection_t* c = Connection();
  if (c && window.testAttribute(Qt::WA_WState_Created) && window.isVisible() && !Running()) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(c);
  }
}

}  // namespace window_manager
