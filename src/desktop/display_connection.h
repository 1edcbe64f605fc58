#pragma once

// The program's connection to the X server, beyond what Qt sets up.
namespace display_connection {

// Lets the connection queue a large repaint without waiting. The X server
// reads a client's requests one after another; a repaint larger than the
// socket's send buffer makes the program sleep until the server has read
// the rest, one more wake-up each time (in full screen on a 4K monitor a
// second's changed strokes come to about a megabyte). The kernel caps the
// buffer at what the system allows; it is never made smaller. Nothing
// happens off X11.
void WidenSendBuffer();

}  // namespace display_connection
