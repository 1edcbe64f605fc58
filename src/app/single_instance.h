#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <list>
#include <memory>

class QLocalSocket;

// One program per settings folder: two would show two identical pairs of
// windows and overwrite each other's settings. The first start holds a lock
// file and a local socket, both named after the folder, in the user's
// runtime folder; a later start asks it, over the socket, to bring its
// windows to the front, and ends.
class SingleInstance {
 public:
  enum class Claim {
    Ours,      // this program is the one: Listen() once the windows exist
    Handed,    // the running program took the request and shows its windows
    NoAnswer,  // another program holds the folder but did not answer
  };

  // `retryMs`: how long a socket that could not be made again waits to try anew.
  explicit SingleInstance(const QString& settingsFolder, int retryMs = 1000);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the folder, or hands the start over to the program holding it
  // (waiting at most `waitMs` for its answer).
  Claim Take(int waitMs = 3000);
  // Answers later starts by calling `bringToFront`, and commands by calling
  // `command`, which queues one and calls its reply, later, with why it could
  // not carry it out (empty when it did). False when the socket cannot be
  // made (later starts then get no answer). A socket closed by a failure is
  // made again as soon as it can be.
  using Reply = std::function<void(const QString& refused)>;
  using CommandHandler = std::function<void(const QString& name, Reply reply)>;
  bool Listen(std::function<void()> bringToFront, CommandHandler command = {});

  // At most this many peers at once: past it the one silent longest goes.
  static constexpr int kMaxPeers = 16;
  // A peer sends its line as soon as it is connected.
  static constexpr int kSilentMs = 1000;

  // Gives the program holding the folder a command, by its name.
  struct Answer {
    enum Kind { Done, Refused, NoProgram } kind;
    QString reason;  // why it was refused
  };
  Answer Send(const QString& command, int waitMs = 3000);

  // The socket's path, for the folder.
  static QString SocketPath(const QString& settingsFolder);

 private:
  struct Peer {
    QLocalSocket* socket;
    bool heard = false;  // its line has come
    bool dropped = false;
  };
  void Serve();
  void Hear(QLocalSocket* socket);
  // The socket closed itself (an accept failed): it is made again.
  void ListenAgain();

  QString socketPath_;
  int retryMs_;
  QLockFile lock_;
  std::list<Peer> peers_;  // in the order they came
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> bringToFront_;
  CommandHandler command_;
};
