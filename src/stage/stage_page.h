#pragma once

#include <QByteArray>

// The stage page (src/stage/page, compiled in): one page, its style and its
// script (files of their own: the page's policy allows nothing inline), with
// nothing from outside (no scripts, fonts or styles of other sites), that
// shows the turn as large as the screen allows and follows it through the
// server's event stream, reconnecting when the program restarts.
struct StageFile {
  const char* type;  // the Content-Type
  QByteArray content;
};
// The file served at `path` ("/", "/stage.css", "/stage.js"), or none.
const StageFile* StageFileAt(const QByteArray& path);
