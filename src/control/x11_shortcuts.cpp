/*
 * Grabs global key combinations on an X server through a separate XCB connection and reports which
 * ones were pressed. Bind drops every earlier grab, then grabs each binding's keycodes under all
 * four lock-key states. It records them in grabbed_, keyed by keycode and lock-free modifiers. A
 * socket notifier calls ReadEvents whenever the connection has data; ReadEvents looks up each key
 * press in grabbed_ and emits Pressed after the queue is drained. The NumLock modifier bit is
 * found once, at construction, from the server's keyboard and modifier maps at that moment.
 */
#include "control/x11_shortcuts.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <cstdlib>

#include "control/shortcut_keys.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t kBadAccess = 10;
constexpr uint32_t kNumLockKeysym = 0xff7f;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

std::unique_ptr<X11Shortcuts> X11Shortcuts::Open(const QByteArray& display) {
  // An empty name lets XCB take the display from the environment. xcb_connect returns a connection
  // object even on failure, and that object must still be disconnected.
  xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::unique_ptr<X11Shortcuts>(new X11Shortcuts(connection));
}

X11Shortcuts::X11Shortcuts(xcb_connection_t* connection) : connection_(connection) {
  // Grabs are placed on the first screen's root window.
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  numLock_ = NumLockMask();
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &X11Shortcuts::ReadEvents);
}

X11Shortcuts::~X11Shortcuts() {
  // The notifier goes first, so it no longer watches the socket that xcb_disconnect closes.
  // Ungrabbing needs the connection still open.
  notifier_.reset();
  UngrabAll();
  xcb_disconnect(connection_);
}

QString X11Shortcuts::Name() const { return QCoreApplication::translate("Shortcuts", "X11 键盘抓取"); }

std::vector<uint8_t> X11Shortcuts::Keycodes(uint32_t keysym) const {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const uint8_t first = setup->min_keycode;
  // Keycodes span min_keycode to max_keycode inclusive, so a range of 8 to 255 gives 248 rows.
  const int count = setup->max_keycode - first + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> mapping(
      xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr),
      &std::free);
  std::vector<uint8_t> codes;
  if (!mapping) return codes;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perCode = mapping->keysyms_per_keycode;
  // The reply holds perCode keysyms per keycode in one flat array. A keycode is listed once even
  // if the keysym sits at several of its levels.
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < perCode; ++j)
      if (syms[i * perCode + j] == keysym) {
        codes.push_back(static_cast<uint8_t>(first + i));
        break;
      }
  return codes;
}

uint16_t X11Shortcuts::NumLockMask() const {
  const std::vector<uint8_t> numLock = Keycodes(kNumLockKeysym);
  Reply<xcb_get_modifier_mapping_reply_t> mapping(
      xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr), &std::free);
  if (!mapping) return 0;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
  const int perModifier = mapping->keycodes_per_modifier;
  // The modifier map has eight rows, one per modifier bit from Shift to Mod5, so a NumLock key
  // found in row 4 yields the mask 1 << 4. A zero keycode marks an empty slot and is skipped.
  for (int modifier = 0; modifier < 8; ++modifier)
    for (int i = 0; i < perModifier; ++i)
      for (uint8_t code : numLock)
        if (code != 0 && codes[modifier * perModifier + i] == code) return static_cast<uint16_t>(1u << modifier);
  return 0;
}

std::array<uint16_t, 4> X11Shortcuts::LockVariants() const {
  // With numLock_ at 0 the list is {0, Lock, 0, Lock}, so each grab is simply issued twice.
  return {0, shortcut_keys::kLock, numLock_, static_cast<uint16_t>(numLock_ | shortcut_keys::kLock)};
}

void X11Shortcuts::UngrabAll() {
  for (const auto& [key, id] : grabbed_)
    for (uint16_t locks : LockVariants()) xcb_ungrab_key(connection_, key.first, root_, key.second | locks);
  grabbed_.clear();
  xcb_flush(connection_);
}

void X11Shortcuts::Bind(const std::vector<ShortcutBinding>& bindings) {
  UngrabAll();
  QStringList taken;
  const std::array<uint16_t, 4> variants = LockVariants();
  for (const ShortcutBinding& b : bindings) {
    const std::vector<uint8_t> codes = Keycodes(shortcut_keys::Keysym(b.keys.key()));
    const uint16_t modifiers = shortcut_keys::X11Modifiers(b.keys.keyboardModifiers());
    // Checked grabs let every refusal be collected afterwards, once all of this binding's requests
    // have been sent.
    std::vector<xcb_void_cookie_t> cookies;
    for (uint8_t code : codes) {
      grabbed_[{code, modifiers}] = b.id;
      for (uint16_t locks : variants)
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, modifiers | locks, code, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    // A key with no keycode on this keyboard counts as refused, like one another client already
    // holds. Errors other than BadAccess do not mark a binding refused.
    bool refused = codes.empty();
    for (xcb_void_cookie_t cookie : cookies) {
      Reply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie), &std::free);
      if (error) refused = refused || error->error_code == kBadAccess;
    }
    if (refused) {
      // Half a shortcut is none: what was grabbed of it is let go.
      for (uint8_t code : codes) {
        for (uint16_t locks : variants) xcb_ungrab_key(connection_, code, root_, modifiers | locks);
        grabbed_.erase({code, modifiers});
      }
      taken << b.id;
    }
  }
  xcb_flush(connection_);
  // Bound carries the ids that could not be grabbed, plus a message only when the connection
  // itself has failed.
  emit Bound(taken, xcb_connection_has_error(connection_)
                        ? QCoreApplication::translate("Shortcuts", "与 X 服务器的连接已断开。")
                        : QString());
}

void X11Shortcuts::ReadEvents() {
  QStringList pressed;
  xcb_generic_event_t* next = nullptr;
  for (;;) {
    // An event held back in the previous pass is handled before polling again. Reply frees every
    // event, including that one.
    Reply<xcb_generic_event_t> event(next ? next : xcb_poll_for_event(connection_), &std::free);
    next = nullptr;
    if (!event) break;
    // The top bit marks events sent by another client; clearing it treats them like server events.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_RELEASE) {
      // A held key repeats as a release and a press at the same moment:
      // the command runs once per press of the finger, not per repeat.
      const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event.get());
      // Only an already queued event is peeked, so this check never reads the socket or waits.
      next = xcb_poll_for_queued_event(connection_);
      if (next && (next->response_type & 0x7f) == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(next);
        if (press->detail == release->detail && press->time == release->time) {
          std::free(next);
          next = nullptr;
        }
      }
    } else if (type == XCB_KEY_PRESS) {
      const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
      // Lock bits and button bits are dropped, so the state matches the lock-free modifiers that
      // grabbed_ is keyed by, whichever lock variant fired.
      const uint16_t modifiers = press->state & (shortcut_keys::kShift | shortcut_keys::kControl |
                                                 shortcut_keys::kMod1 | shortcut_keys::kMod4);
      const auto found = grabbed_.find({press->detail, modifiers});
      if (found != grabbed_.end()) pressed << found->second;
    }
  }
  // Once the connection has failed no more events can arrive, so its socket is no longer watched.
  if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);
  // After the queue is read: a command may open a dialog with its own loop.
  for (const QString& id : pressed) emit Pressed(id);
}
