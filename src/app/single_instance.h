#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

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

  explicit SingleInstance(const QString& settingsFolder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the folder, or hands the start over to the program holding it
  // (waiting at most `waitMs` for its answer).
  Claim Take(int waitMs = 3000);
  // Answers later starts by calling `bringToFront`, and commands by calling
  // `command`, which returns why it could not carry one out (empty when it
  // did). False when the socket cannot be made (later starts then get no
  // answer).
  using CommandHandler = std::function<QString(const QString& name)>;
  bool Listen(std::function<void()> bringToFront, CommandHandler command = {});

  // Gives the program holding the folder a command, by its name.
  struct Answer {
    enum Kind { Done, Refused, NoProgram } kind;
    QString reason;  // why it was refused
  };
  Answer Send(const QString& command, int waitMs = 3000);

  // The socket's path, for the folder.
  static QString SocketPath(const QString& settingsFolder);

 private:
  void Serve();

  QString socketPath_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> bringToFront_;
  CommandHandler command_;
};
