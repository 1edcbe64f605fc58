#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A request is one short line; anything longer is no request of ours.
constexpr qint64 kMaxLine = 64;
constexpr char kRaise[] = "raise\n";
constexpr char kDone[] = "ok\n";
constexpr char kCommand[] = "command ";
constexpr char kRefused[] = "no ";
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

}  // namespace

SingleInstance::SingleInstance(const QString& settingsFolder)
    : socketPath_(SocketPath(settingsFolder)), lock_(BaseName(settingsFolder) + u".lock"_s) {
  // A lock is stale only when its process has gone, never by age.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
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
  socket.write(kCommand + command.toLatin1() + '\n');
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
  server_ = std::make_unique<QLocalServer>();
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

void SingleInstance::Serve() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that says nothing does not keep its connection.
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
      if (!socket->canReadLine() && socket->bytesAvailable() < kMaxLine) return;
      const QByteArray line = socket->readLine(kMaxLine + 1);
      if (line == kRaise) {
        socket->write(kDone);
        socket->flush();
        if (bringToFront_) bringToFront_();
      } else if (line.startsWith(kCommand) && line.endsWith('\n') && command_) {
        // Carried out first: the answer says whether it was.
        const QString refused = command_(QString::fromLatin1(line.mid(sizeof kCommand - 1).chopped(1)));
        socket->write(
            refused.isEmpty()
                ? QByteArray(kDone)
                : kRefused + QString(refused).replace(u'\n', u' ').toUtf8().left(kMaxAnswer - sizeof kRefused) + '\n');
        socket->flush();
      }
      socket->disconnectFromServer();
    });
  }
}
