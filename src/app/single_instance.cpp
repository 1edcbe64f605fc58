#include "app/single_instance.h"

#include <QChildEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A request is one short line, a command's with a message's text at most
// (200 characters, as JSON); anything longer is no request of ours.
constexpr qint64 kMaxLine = 64;
constexpr qint64 kMaxCommandLine = 2048;
constexpr char kRaise[] = "raise\n";
constexpr char kDone[] = "ok\n";
constexpr char kCommand[] = "command ";
constexpr char kRefused[] = "no ";

// How long the line that has begun may grow.
qint64 LineLimit(QLocalSocket& socket) {
  return socket.peek(sizeof kCommand - 1) == kCommand ? kMaxCommandLine : kMaxLine;
}
// An answer carries a reason in a sentence or two.
constexpr qint64 kMaxAnswer = 1024;

QString RuntimeFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString BaseName(const QString& settingsFolder) {
  const QString canonical = QFileInfo(settingsFolder).absoluteFilePath();
  const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return QDir(RuntimeFolder()).filePath(u"jsq-"_s + QString::fromLatin1(hash));
}

// Says when it stopped listening by itself: Qt's server closes, and removes
// its socket file, when an accept fails (no descriptor left), and lets the
// watcher of its socket go.
class WatchedServer : public QLocalServer {
 public:
  std::function<void()> onClosed;

 protected:
  void childEvent(QChildEvent* event) override {
    QLocalServer::childEvent(event);
    if (event->removed() && !isListening() && onClosed) onClosed();
  }
};

}  // namespace

SingleInstance::SingleInstance(const QString& settingsFolder, int retryMs)
    : socketPath_(SocketPath(settingsFolder)), retryMs_(retryMs), lock_(BaseName(settingsFolder) + u".lock"_s) {
  // A lock is stale only when its process has gone, never by age.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (!server_) return;
  static_cast<WatchedServer*>(server_.get())->onClosed = {};
  server_->close();
}

QString SingleInstance::SocketPath(const QString& settingsFolder) { return BaseName(settingsFolder) + u".sock"_s; }

SingleInstance::Claim SingleInstance::Take(int waitMs) {
  if (lock_.tryLock(0)) return Claim::Ours;
  // The holder may still be starting: ask until it answers or the time is up.
  QElapsedTimer waited;
  waited.start();
  do {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(200)) {
      socket.write(kRaise);
      socket.waitForBytesWritten(500);
      QByteArray answer;
      while (!answer.contains('\n') && answer.size() < kMaxLine &&
             socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, waitMs - waited.elapsed()))))
        answer += socket.read(kMaxLine);
      if (answer == kDone) return Claim::Handed;
    }
    // The holder may have ended meanwhile: then the folder is ours.
    if (lock_.tryLock(0)) return Claim::Ours;
    QThread::msleep(50);
  } while (waited.elapsed() < waitMs);
  return Claim::NoAnswer;
}

SingleInstance::Answer SingleInstance::Send(const QString& command, int waitMs) {
  // Nobody holds the folder: no program to take the command.
  if (lock_.tryLock(0)) {
    lock_.unlock();
    return {Answer::NoProgram, {}};
  }
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(waitMs)) return {Answer::NoProgram, {}};
  socket.write(kCommand + command.toUtf8() + '\n');
  socket.waitForBytesWritten(500);
  QElapsedTimer waited;
  waited.start();
  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < kMaxAnswer &&
         socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, waitMs - waited.elapsed()))))
    answer += socket.read(kMaxAnswer);
  if (answer == kDone) return {Answer::Done, {}};
  if (answer.startsWith(kRefused) && answer.endsWith('\n'))
    return {Answer::Refused, QString::fromUtf8(answer.mid(sizeof kRefused - 1).chopped(1))};
  return {Answer::NoProgram, {}};
}

bool SingleInstance::Listen(std::function<void()> bringToFront, CommandHandler command) {
  bringToFront_ = std::move(bringToFront);
  command_ = std::move(command);
  auto server = std::make_unique<WatchedServer>();
  // Told from the watcher's deletion: made again once that is done.
  server->onClosed = [this] { QTimer::singleShot(0, server_.get(), [this] { ListenAgain(); }); };
  server_ = std::move(server);
  // Only this user may ask; a socket left by a killed run is ours to replace,
  // as we hold the lock.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { Serve(); });
  return true;
}

void SingleInstance::ListenAgain() {
  if (server_->isListening()) return;
  QLocalServer::removeServer(socketPath_);
  // Still no descriptor to spare: tried again a little later.
  if (!server_->listen(socketPath_)) QTimer::singleShot(retryMs_, server_.get(), [this] { ListenAgain(); });
}

void SingleInstance::Serve() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    peers_.push_back({socket});
    QObject::connect(socket, &QObject::destroyed, server_.get(), [this, socket] {
      peers_.remove_if([socket](const Peer& peer) { return peer.socket == socket; });
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that says nothing does not keep its connection.
    auto* silence = new QTimer(socket);
    silence->setSingleShot(true);
    QObject::connect(silence, &QTimer::timeout, socket, &QLocalSocket::abort);
    silence->start(kSilentMs);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, silence] {
      if (!socket->canReadLine() && socket->bytesAvailable() < LineLimit(*socket)) return;
      silence->stop();
      Hear(socket);
    });
    // Room for the newcomer: the peer silent the longest goes, or else it.
    const auto live = std::count_if(peers_.begin(), peers_.end(), [](const Peer& p) { return !p.dropped; });
    if (live > kMaxPeers) {
      auto oldest = std::find_if(peers_.begin(), peers_.end(), [](const Peer& p) { return !p.heard && !p.dropped; });
      Peer& going = oldest == peers_.end() ? peers_.back() : *oldest;
      going.dropped = true;
      going.socket->abort();
    }
  }
}

void SingleInstance::Hear(QLocalSocket* socket) {
  // One line a connection.
  QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
  for (Peer& peer : peers_)
    if (peer.socket == socket) peer.heard = true;
  const QByteArray line = socket->readLine(LineLimit(*socket) + 1);
  if (line == kRaise) {
    socket->write(kDone);
    socket->flush();
    if (bringToFront_) bringToFront_();
  } else if (line.startsWith(kCommand) && line.endsWith('\n') && command_) {
    // Answered once carried out, from the event loop; the peer may be gone by then.
    command_(QString::fromUtf8(line.mid(sizeof kCommand - 1).chopped(1)), [peer = QPointer<QLocalSocket>(socket)](
                                                                              const QString& refused) {
      if (!peer) return;
      peer->write(refused.isEmpty()
                      ? QByteArray(kDone)
                      : kRefused + QString(refused).replace(u'\n', u' ').toUtf8().left(kMaxAnswer - sizeof kRefused) +
                            '\n');
      peer->flush();
      peer->disconnectFromServer();
    });
    return;
  }
  socket->disconnectFromServer();
}
