#pragma once

#include <QByteArray>

// The stage page: one self-contained page (no outside scripts, fonts or
// styles) that shows the turn as large as the screen allows and follows it
// through the server's event stream, reconnecting when the program restarts.
const QByteArray& StagePage();
