#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "timing/second_ticker.h"

class QTcpServer;
class QTcpSocket;
struct HttpRequest;

// The stage view's web server: the stage page at "/" with its script at
// "/stage.js", the turn's state at
// "/api/state" and as a live stream of events at "/api/events", and the four
// commands at "/api/start", "/api/pause", "/api/stop" and "/api/reset", which
// need "Authorization: Bearer <token>". Only these routes exist; requests
// over 8 KiB are refused; no cross-origin headers are sent. It runs on the
// user-interface thread: with no server there is no socket, and open pages
// are served by the program's one tick a second.
class StageServer : public QObject {
  Q_OBJECT

 public:
  // The turn's commands, in the order of TurnView::Button.
  enum class Command { Start, Pause, Stop, Reset };
  struct Hooks {
    std::function<QByteArray()> state;   // the state as JSON
    std::function<bool(Command)> press;  // false: that button is disabled
  };
  static constexpr int kMaxConnections = 32;
  static constexpr int kRequestTimeoutMs = 10000;

  explicit StageServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick = nullptr, QObject* parent = nullptr);
  ~StageServer() override;

  // Listens on 127.0.0.1, or on every interface with `lan`; false with the
  // reason when the port cannot be had. Listening again moves the server.
  bool Listen(quint16 port, bool lan, QString& error);
  void Close();
  bool Listening() const;
  quint16 Port() const;

  // The commands' token, kept only as its SHA-256 (hex); empty refuses all.
  void SetTokenHash(const QByteArray& sha256Hex) { tokenHash_ = sha256Hex; }
  static QByteArray HashOf(const QByteArray& token);

  // Sends the state to every open page, if it changed since the last time.
  void Push();
  int OpenPages() const { return static_cast<int>(pages_.size()); }

 private:
  void Accept();
  void Read(QTcpSocket* socket);
  void Handle(QTcpSocket* socket, const HttpRequest& request);
  void Respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
               const QByteArray& extraHeaders = {});
  bool Authorized(const HttpRequest& request) const;
  void Forget(QTcpSocket* socket);

  Hooks hooks_;
  std::unique_ptr<PeriodicTimer> tick_;
  std::unique_ptr<QTcpServer> server_;
  std::map<QTcpSocket*, QByteArray> reading_;  // connections whose request is still coming
  std::map<QTcpSocket*, bool> pages_;          // open event streams
  QByteArray tokenHash_;
  QByteArray lastState_;
};
