#pragma once

#include <QSocketNotifier>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "control/shortcut_backend.h"

struct xcb_connection_t;

// Global shortcuts under X11: each combination grabbed on the root window,
// once for every state of NumLock and CapsLock, so a lock key left on does
// not switch the shortcut off. A connection of its own, read when it has
// something, keeps the grabs apart from the toolkit's.
class X11Shortcuts : public ShortcutBackend {
  Q_OBJECT

 public:
  // Null when no X display can be opened.
  static std::unique_ptr<X11Shortcuts> Open(const QByteArray& display = {});
  ~X11Shortcuts() override;

  QString Name() const override;
  void Bind(const std::vector<ShortcutBinding>& bindings) override;

 private:
  explicit X11Shortcuts(xcb_connection_t* connection);
  void ReadEvents();
  std::vector<uint8_t> Keycodes(uint32_t keysym) const;
  uint16_t NumLockMask() const;
  // A combination with NumLock and CapsLock each on or off.
  std::array<uint16_t, 4> LockVariants() const;
  void UngrabAll();

  xcb_connection_t* connection_;
  uint32_t root_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  // (keycode, modifiers without the lock keys) → the command's id.
  std::map<std::pair<uint8_t, uint16_t>, QString> grabbed_;
  uint16_t numLock_ = 0;
};
