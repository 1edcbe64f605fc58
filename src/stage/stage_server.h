#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "stage/stage_page.h"
#include "timing/second_ticker.h"

struct MHD_Daemon;
struct MHD_Connection;
class QSocketNotifier;
class QTimer;

// The stage view's web server, on libmicrohttpd driven from the program's
// own event loop (one socket notifier on its epoll descriptor, one timer for
// its timeouts, no thread): the stage page at "/" with its style and script
// at "/stage.css" and "/stage.js", the turn's state at "/api/state" and as a
// stream of events at
// "/api/events", and the commands at "/api/start", "/api/pause", "/api/stop",
// "/api/reset", "/api/next" and "/api/previous" (the 赛程's segments) and
// "/api/switch" (the other side's clock in 自由辩论), the operator's message
// at "/api/message" and 演示模式's black screen at "/api/blackout", which
// need "Authorization: Bearer <token>"; the API described (OpenAPI) at "/api".
// In a tournament a hall takes the director's signed notices at
// "/api/tournament"; the director's program serves the overview at
// "/overview" and "/api/overview", and takes the tournament's orders (with
// the token) at "/api/overview/countdown", "/api/overview/message" and
// "/api/overview/cancel".
//
// It answers only requests for itself (the Host names this machine, so a
// page under another name that resolves here gets 421), streams only to
// pages of its own origin, keeps room for the chair's commands however many
// pages follow the turn or clients hold connections open, and drops a page
// that stops reading. A command is carried out from the event loop, never
// inside the library's callback: its connection waits, suspended, for the
// answer.
class StageServer : public QObject {
  Q_OBJECT

 public:
  // The turn's commands, in the order of TurnView::Button, then the stage's.
  enum class Command { Start, Pause, Stop, Reset, Next, Previous, Switch, Message, Blackout, Poi };
  // The API's routes, one list: what the server answers and what /api
  // describes. A command's route is a POST; the others are GETs.
  struct ApiRoute {
    const char* path;
    enum class Kind { Api, State, Events, Command } kind;
    Command command = Command::Start;
  };
  static const std::vector<ApiRoute>& ApiRoutes();
  // The OpenAPI description served at /api.
  static const QByteArray& ApiDescription();
  // Whether a command was carried out (false: that button is disabled), and
  // why not or what went wrong on the way.
  using Reply = std::function<void(bool carriedOut, const QString& text)>;
  struct Hooks {
    std::function<QByteArray()> state;  // the state as JSON
    // Queues it with its argument (a message's JSON; blackout's "1", "0" or
    // none); the reply comes later.
    std::function<void(Command, const QString& argument, Reply)> press;
    // A tournament's signed notice (the body of a POST to "/api/tournament"):
    // taken, or refused with the reason. None: notices are refused.
    std::function<bool(const QByteArray& body, QString& error)> notice = {};
    // The director's overview of the halls as JSON for "/overview"; none:
    // this program is no director, and the overview is not found.
    std::function<QByteArray()> overview = {};
    // The director's orders with the token, POSTed to "/api/overview/<what>"
    // with a JSON body: carried out, or refused with the reason.
    std::function<bool(const QByteArray& what, const QByteArray& body, QString& error)> direct = {};
  };
  // Room for a hall of phones, and past the event streams' cap always room
  // for the state and the commands: as many connections as the process's
  // descriptors allow, less some for the rest of the program.
  static constexpr unsigned kMostConnections = 4096;
  static constexpr unsigned kReservedDescriptors = 256;
  static unsigned ConnectionCap();
  static constexpr unsigned kMaxConnectionsPerAddress = 48;
  static constexpr int kMaxStreams = 300;
  static constexpr int kMaxStreamsPerAddress = 8;
  static constexpr unsigned kIdleTimeoutSeconds = 10;
  // Once half the connections are taken, a request's head must come whole
  // within this; a browser sends it at once.
  static constexpr qint64 kHeadMs = 2000;
  // The chair's connection (it carried a command with the token) is kept
  // open as long as a browser keeps it, so its next command is not queued
  // behind others' connections.
  static constexpr unsigned kChairIdleSeconds = 300;
  static constexpr qint64 kMaxBodyBytes = 8 * 1024;
  // A stream with more than this not yet taken by its page is dropped; the
  // browser reconnects by itself.
  static constexpr qint64 kMaxUnsentBytes = 4 * 1024;

  explicit StageServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick = nullptr, QObject* parent = nullptr);
  ~StageServer() override;

  // Listens on 127.0.0.1, or on every interface with `lan`; false with the
  // reason when the port cannot be had. Listening again moves the server.
  bool Listen(quint16 port, bool lan, QString& error);
  void Close();
  bool Listening() const { return daemon_ != nullptr; }
  quint16 Port() const { return port_; }

  // The commands' token, kept only as its SHA-256 (hex); empty refuses all.
  void SetTokenHash(const QByteArray& sha256Hex) { tokenHash_ = sha256Hex; }
  // The director's overview, served from now on (see Hooks::overview).
  void SetOverview(std::function<QByteArray()> overview,
                   std::function<bool(const QByteArray&, const QByteArray&, QString&)> direct) {
    hooks_.overview = std::move(overview);
    hooks_.direct = std::move(direct);
  }
  static QByteArray HashOf(const QByteArray& token);
  // The pages' own words in the program's language, unless a page's address
  // asks for the other ("?lang=zh", "?lang=en").
  void SetLanguage(PageLanguage language) { language_ = language; }

  // Sends the state to every open page, if it changed since the last time.
  void Push();
  int OpenPages() const { return static_cast<int>(streams_.size()); }

 private:
  struct Stream;
  struct Peer;
  struct Request;
  friend struct StageCallbacks;  // the library's callbacks
  // Answers a whole request; false when the connection is to be closed.
  bool Route(MHD_Connection* connection, Request& request, const QByteArray& path, const QByteArray& method);
  bool Queue(MHD_Connection* connection, Request& request, Command command, const QString& argument);
  bool Notice(MHD_Connection* connection, const Request& request, const QByteArray& method);
  bool Direct(MHD_Connection* connection, const Request& request, const QByteArray& what, const QByteArray& method);
  void Replied(quint64 id, bool carriedOut, const QString& text);
  // Gives a waiting request its answer; true when its connection was
  // suspended and is resumed.
  bool Resume(Request& request, unsigned status, const QString& text);
  bool AnswerCommand(MHD_Connection* connection, const Request& request);
  bool OpenStream(MHD_Connection* connection);
  bool Authorized(MHD_Connection* connection) const;
  // Whether a request's Host names this machine (and its LAN addresses when
  // they may reach it), with our port if it gives one.
  bool HostAllowed(const QByteArray& host) const;
  // Whether an Origin is this server's own: scheme, host and port.
  bool OriginAllowed(const QByteArray& origin) const;
  // Once half the connections are taken, drops those whose head is overdue,
  // and near the cap those that have waited longest for one, so the chair's
  // gets in; the milliseconds to the next deadline, or -1. Connections come
  // since `runStart` are left to the next time.
  qint64 Prune(qint64 runStart);
  void Drop(Peer& peer);
  // Runs the library on what is ready, then arms the timer for its next timeout.
  void Run();

  Hooks hooks_;
  std::unique_ptr<PeriodicTimer> tick_;
  MHD_Daemon* daemon_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<QTimer> timeout_;
  quint16 port_ = 0;
  QStringList hosts_;  // lower case, without the port
  std::set<Stream*> streams_;
  std::set<Peer*> peers_;
  // Commands queued to the program, by their request's number.
  std::map<quint64, Request*> waiting_;
  quint64 lastRequest_ = 0;
  unsigned cap_ = 0;
  bool closing_ = false;
  QElapsedTimer uptime_;
  QByteArray tokenHash_;
  PageLanguage language_ = PageLanguage::Chinese;
  QJsonObject lastNews_;  // the last state pushed, without its stamp
  bool inLibrary_ = false, runAgain_ = false;
};
