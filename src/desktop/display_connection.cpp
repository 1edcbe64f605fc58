#include "desktop/display_connection.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace display_connection {

namespace {
// Twice a full second of a 4K full-screen read-out's changed strokes; the
// kernel doubles what is asked for its own bookkeeping.
constexpr int kSendBufferBytes = 2 * 1024 * 1024;
}  // namespace

void WidenSendBuffer() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  const int fd = xcb_get_file_descriptor(x11->connection());
  int current = 0;
  socklen_t length = sizeof current;
  if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &current, &length) != 0 || current >= 2 * kSendBufferBytes) return;
  // A refusal leaves the buffer as it was: the program only waits more often.
  if (setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes) != 0) return;
  // Where the system caps buffers below what the user had set, keep theirs.
  int now = 0;
  if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &now, &length) == 0 && now < current) {
    const int asked = current / 2;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &asked, sizeof asked);
  }
}

}  // namespace display_connection
