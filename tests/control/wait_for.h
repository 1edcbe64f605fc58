#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

// Runs the event loop until `done` holds or 5 s pass: an answer from the X
// server, the bus or the kernel comes when it comes.
template <typename Done>
bool WaitFor(Done done) {
  const QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
