#include "stage/stage_server.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "stage/http_library.h"
#include "stage/stage_page.h"
#include "system/descriptor_limit.h"

namespace {

// Opened by Listen: every call here is made while a server runs.
const HttpLibrary& Http() { return *HttpLibrary::IfOpen(); }

const char kJson[] = "application/json; charset=utf-8";

// Equal strings of equal length, in a time that does not depend on where
// they differ.
bool SameInConstantTime(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QByteArray Header(MHD_Connection* connection, const char* name) {
  const char* value = Http().MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? QByteArray(value) : QByteArray();
}

// The state as pages tell one from the next: its wall-clock stamp changes at
// every reading and is no news by itself.
QJsonObject Unstamped(const QByteArray& state) {
  QJsonObject object = QJsonDocument::fromJson(state).object();
  object.remove(QStringLiteral("time"));
  return object;
}

QByteArray AddressOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = Http().MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  return QHostAddress(info->client_addr).toString().toLatin1();
}

// What every answer carries: nothing may frame the page, read it as another
// type, keep it or learn where it was opened from.
void AddSafetyHeaders(MHD_Response* response) {
  Http().MHD_add_response_header(response, "Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'");
  Http().MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  Http().MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  Http().MHD_add_response_header(response, "Cache-Control", "no-store");
}

bool Respond(MHD_Connection* connection, unsigned status, const char* type, const QByteArray& body,
             std::initializer_list<std::pair<const char*, const char*>> extra = {}) {
  MHD_Response* response = Http().MHD_create_response_from_buffer(
      static_cast<size_t>(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
  if (!response) return false;
  Http().MHD_add_response_header(response, "Content-Type", type);
  AddSafetyHeaders(response);
  for (auto [name, value] : extra) Http().MHD_add_response_header(response, name, value);
  const bool queued = Http().MHD_queue_response(connection, status, response) == MHD_YES;
  Http().MHD_destroy_response(response);
  return queued;
}

bool Error(MHD_Connection* connection, unsigned status, const char* text,
           std::initializer_list<std::pair<const char*, const char*>> extra = {}) {
  return Respond(connection, status, kJson, QByteArray(R"({"error":")") + text + "\"}", extra);
}

bool Error(MHD_Connection* connection, unsigned status, const QString& text) {
  return Respond(connection, status, kJson,
                 QJsonDocument(QJsonObject{{QStringLiteral("error"), text}}).toJson(QJsonDocument::Compact));
}

}  // namespace

// A connection: since when it has waited for a request's head.
struct StageServer::Peer {
  MHD_Connection* connection;
  qint64 waitingSince;  // ms of the server's uptime; -1 while a request is answered
  bool chair = false;   // it carried a command with the token
  bool dropped = false;
};

// A request: what it has sent of its body, and its command's answer.
struct StageServer::Request {
  MHD_Connection* connection = nullptr;
  qint64 bodyBytes = 0;
  QByteArray body;  // kept for the routes that read it
  quint64 id = 0;   // its command's number while the command is queued
  bool suspended = false;
  bool replied = false;
  unsigned status = 0;
  QString text;
};

// An open event stream: the bytes its page has not taken yet.
struct StageServer::Stream {
  StageServer* server;
  MHD_Connection* connection;
  QByteArray address;
  QByteArray unsent;
  bool suspended = false;
  bool dropped = false;
};

struct StageCallbacks {
  static MHD_Result Answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                           const char* uploadData, size_t* uploadSize, void** request) {
    auto* server = static_cast<StageServer*>(cls);
    if (!*request) {
      // No new request is taken while the server closes.
      if (server->closing_) return MHD_NO;
      // The head has arrived. A body over the bound is refused before it is read.
      if (StageServer::Peer* peer = PeerOf(connection)) peer->waitingSince = -1;
      auto* r = new StageServer::Request;
      r->connection = connection;
      *request = r;
      const QByteArray length = Header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
      bool ok = true;
      if (!length.isEmpty() && (length.toULongLong(&ok) > StageServer::kMaxBodyBytes || !ok))
        return Error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "request too large") ? MHD_YES : MHD_NO;
      return MHD_YES;
    }
    auto* r = static_cast<StageServer::Request*>(*request);
    // Resumed: its command has been carried out or refused.
    if (r->replied) return server->AnswerCommand(connection, *r) ? MHD_YES : MHD_NO;
    if (*uploadSize > 0) {
      // What a page sends is read within the bound.
      r->bodyBytes += static_cast<qint64>(*uploadSize);
      if (r->bodyBytes > StageServer::kMaxBodyBytes) {
        *uploadSize = 0;
        return Error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "request too large") ? MHD_YES : MHD_NO;
      }
      r->body.append(uploadData, static_cast<qsizetype>(*uploadSize));
      *uploadSize = 0;
      return MHD_YES;
    }
    QByteArray path(url);
    if (const qsizetype query = path.indexOf('?'); query >= 0) path.truncate(query);
    return server->Route(connection, *r, path, QByteArray(method)) ? MHD_YES : MHD_NO;
  }

  static void Completed(void* cls, MHD_Connection* connection, void** request, MHD_RequestTerminationCode) {
    auto* server = static_cast<StageServer*>(cls);
    if (auto* r = static_cast<StageServer::Request*>(*request)) {
      server->waiting_.erase(r->id);
      delete r;
    }
    *request = nullptr;
    // The connection waits for its next request.
    if (StageServer::Peer* peer = PeerOf(connection)) peer->waitingSince = server->uptime_.elapsed();
  }

  static void Connection(void* cls, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<StageServer*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* peer = new StageServer::Peer{connection, server->uptime_.elapsed(), false, false};
      *context = peer;
      server->peers_.insert(peer);
    } else if (auto* peer = static_cast<StageServer::Peer*>(*context)) {
      server->peers_.erase(peer);
      delete peer;
      *context = nullptr;
    }
  }

  static StageServer::Peer* PeerOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = Http().MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<StageServer::Peer*>(info->socket_context) : nullptr;
  }

  static ssize_t ReadStream(void* cls, uint64_t, char* buffer, size_t max) {
    auto* stream = static_cast<StageServer::Stream*>(cls);
    if (stream->dropped) return MHD_CONTENT_READER_END_WITH_ERROR;
    // A page that stopped reading: its data waits in the socket. It goes
    // before it holds more than a few KiB, here and in the kernel.
    const MHD_ConnectionInfo* fd =
        Http().MHD_get_connection_info(stream->connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    int queued = 0;
    if (fd && ioctl(fd->connect_fd, SIOCOUTQ, &queued) == 0 && queued > StageServer::kMaxUnsentBytes)
      return MHD_CONTENT_READER_END_WITH_ERROR;
    if (stream->unsent.isEmpty()) {
      // Nothing to send: parked until the next push, not polled.
      Http().MHD_suspend_connection(stream->connection);
      stream->suspended = true;
      return 0;
    }
    const size_t n = std::min(max, static_cast<size_t>(stream->unsent.size()));
    std::memcpy(buffer, stream->unsent.constData(), n);
    stream->unsent.remove(0, static_cast<qsizetype>(n));
    return static_cast<ssize_t>(n);
  }

  static void StreamGone(void* cls) {
    auto* stream = static_cast<StageServer::Stream*>(cls);
    stream->server->streams_.erase(stream);
    stream->server->tick_->SetEnabled(!stream->server->streams_.empty());
    delete stream;
  }
};

StageServer::StageServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick, QObject* parent)
    : QObject(parent),
      hooks_(std::move(hooks)),
      tick_(TickTimer(std::move(tick), [this] { Push(); })),
      timeout_(std::make_unique<QTimer>()) {
  timeout_->setSingleShot(true);
  connect(timeout_.get(), &QTimer::timeout, this, &StageServer::Run);
}

StageServer::~StageServer() { Close(); }

QByteArray StageServer::HashOf(const QByteArray& token) {
  return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

unsigned StageServer::ConnectionCap() {
  const unsigned limit = descriptor_limit::Current();
  return std::clamp(limit > kReservedDescriptors ? limit - kReservedDescriptors : 0, 64u, kMostConnections);
}

bool StageServer::Listen(quint16 port, bool lan, QString& error) {
  Close();
  if (!HttpLibrary::Open(error)) return false;
  cap_ = ConnectionCap();
  uptime_.start();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(lan ? INADDR_ANY : INADDR_LOOPBACK);
  daemon_ = Http().MHD_start_daemon(
      MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, port, nullptr, nullptr, &StageCallbacks::Answer, this,
      MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_CONNECTION_LIMIT, cap_, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      kMaxConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      size_t{16 * 1024}, MHD_OPTION_NOTIFY_COMPLETED,
      static_cast<MHD_RequestCompletedCallback>(&StageCallbacks::Completed), this, MHD_OPTION_NOTIFY_CONNECTION,
      static_cast<MHD_NotifyConnectionCallback>(&StageCallbacks::Connection), this, MHD_OPTION_STRICT_FOR_CLIENT, 1,
      MHD_OPTION_END);
  if (!daemon_) {
    error = QCoreApplication::translate("Stage", "远程显示无法使用端口 %1：%2")
                .arg(port)
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  const MHD_DaemonInfo* bound = Http().MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = bound ? bound->port : port;
  hosts_ = {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("[::1]"),
            QHostInfo::localHostName().toLower()};
  if (lan) {
    // The name DNS-SD gives this machine on the network.
    hosts_ << QHostInfo::localHostName().toLower() + QStringLiteral(".local");
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
      if (a.isLoopback()) continue;
      hosts_ << (a.protocol() == QHostAddress::IPv6Protocol ? u'[' + a.toString() + u']' : a.toString());
    }
  }
  const MHD_DaemonInfo* epoll = Http().MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  notifier_ = std::make_unique<QSocketNotifier>(epoll->epoll_fd, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &StageServer::Run);
  return true;
}

void StageServer::Close() {
  if (!daemon_) return;
  notifier_.reset();
  timeout_->stop();
  closing_ = true;
  // Commands still queued are answered that the server is going.
  for (auto [id, request] : waiting_)
    Resume(*request, MHD_HTTP_SERVICE_UNAVAILABLE, QStringLiteral("the program is closing"));
  waiting_.clear();
  // Parked streams are let go first: the library must not stop with any.
  for (Stream* stream : streams_) {
    stream->dropped = true;
    if (stream->suspended) {
      stream->suspended = false;
      Http().MHD_resume_connection(stream->connection);
    }
  }
  Http().MHD_run(daemon_);
  Http().MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  port_ = 0;
  closing_ = false;
  tick_->SetEnabled(false);
}

bool StageServer::HostAllowed(const QByteArray& host) const {
  QString name = QString::fromLatin1(host).toLower();
  // The port, when given, must be ours.
  const qsizetype colon = name.lastIndexOf(u':');
  if (colon >= 0 && colon > name.lastIndexOf(u']')) {
    bool ok = false;
    if (name.mid(colon + 1).toUInt(&ok) != port_ || !ok) return false;
    name.truncate(colon);
  }
  return hosts_.contains(name);
}

bool StageServer::OriginAllowed(const QByteArray& origin) const {
  if (!origin.startsWith("http://")) return false;
  const QByteArray host = origin.mid(7);
  // An origin leaves out only the scheme's own port.
  const qsizetype colon = host.lastIndexOf(':');
  const bool hasPort = colon >= 0 && colon > host.lastIndexOf(']');
  return (hasPort || port_ == 80) && HostAllowed(host);
}

void StageServer::Run() {
  if (!daemon_) return;
  // A command answered inside the library pushes the state: the library is
  // run again once it has returned, never from within itself.
  if (inLibrary_) {
    runAgain_ = true;
    return;
  }
  const qint64 runStart = uptime_.elapsed();
  do {
    runAgain_ = false;
    inLibrary_ = true;
    const size_t before = peers_.size();
    Http().MHD_run(daemon_);
    inLibrary_ = false;
    // At its connection limit, or out of descriptors, the library stops
    // listening, and listens again only in a run after a connection closed:
    // nothing might come to bring that run, so it is now.
    if (peers_.size() < before) runAgain_ = true;
  } while (runAgain_ && daemon_);
  if (!daemon_) return;
  qint64 next = Prune(runStart);
  MHD_UNSIGNED_LONG_LONG ms = 0;
  if (Http().MHD_get_timeout(daemon_, &ms) == MHD_YES) {
    const qint64 library = static_cast<qint64>(std::min<MHD_UNSIGNED_LONG_LONG>(ms, 60000));
    next = next < 0 ? library : std::min(next, library);
  }
  if (next >= 0)
    timeout_->start(static_cast<int>(next));
  else
    timeout_->stop();
}

void StageServer::Drop(Peer& peer) {
  // Shut, not closed: the library owns the descriptor, and closes the
  // connection when it reads the end.
  const MHD_ConnectionInfo* fd = Http().MHD_get_connection_info(peer.connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (fd) ::shutdown(fd->connect_fd, SHUT_RDWR);
  peer.dropped = true;
}

qint64 StageServer::Prune(qint64 runStart) {
  // Nothing goes while fewer than half the connections are taken.
  if (peers_.size() < cap_ / 2) return -1;
  const qint64 now = uptime_.elapsed();
  std::vector<Peer*> waiting;
  size_t live = 0;
  bool unread = false;
  for (Peer* peer : peers_) {
    if (peer->dropped) continue;
    ++live;
    if (peer->waitingSince < 0 || peer->chair) continue;
    // One come in this run may have its head still unread: judged next time.
    if (peer->waitingSince >= runStart) {
      unread = true;
      continue;
    }
    if (now - peer->waitingSince >= kHeadMs) {
      Drop(*peer);
      --live;
    } else {
      waiting.push_back(peer);
    }
  }
  // Near the cap, the ones waiting longest go, so a newcomer gets in.
  const size_t room = std::max<size_t>(cap_ / 8, 1);
  if (live + room >= cap_) {
    const size_t count = std::min(room, waiting.size());
    std::partial_sort(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count), waiting.end(),
                      [](Peer* a, Peer* b) { return a->waitingSince < b->waitingSince; });
    for (size_t i = 0; i < count; ++i) Drop(*waiting[i]);
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
  }
  qint64 next = unread ? kHeadMs : -1;
  for (Peer* peer : waiting) {
    const qint64 left = peer->waitingSince + kHeadMs - now;
    next = next < 0 ? left : std::min(next, left);
  }
  return next;
}

bool StageServer::Authorized(MHD_Connection* connection) const {
  const QByteArray header = Header(connection, MHD_HTTP_HEADER_AUTHORIZATION).trimmed();
  const qsizetype space = header.indexOf(' ');
  // The scheme's name is case-insensitive.
  if (tokenHash_.isEmpty() || space < 0 || header.left(space).toLower() != "bearer") return false;
  return SameInConstantTime(HashOf(header.mid(space + 1).trimmed()), tokenHash_);
}

namespace {

// What the library lets through but HTTP does not: a header name with blanks
// ("Host : x"), a value with a control character, or two lengths that differ.
bool WellFormed(MHD_Connection* connection) {
  struct Check {
    bool ok = true;
    QByteArray length;
  } check;
  Http().MHD_get_connection_values(
      connection, MHD_HEADER_KIND,
      [](void* cls, MHD_ValueKind, const char* key, const char* value) {
        auto* c = static_cast<Check*>(cls);
        const QByteArray name(key), text(value ? value : "");
        if (name.isEmpty() || name.contains(' ') || name.contains('\t')) c->ok = false;
        for (char ch : text)
          if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7F) c->ok = false;
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
          if (!c->length.isNull() && c->length != text) c->ok = false;
          c->length = text;
        }
        return c->ok ? MHD_YES : MHD_NO;
      },
      &check);
  return check.ok;
}

// A command's argument from its body: a message's JSON as it came (the
// program reads it), blackout's {"on": true|false} as "1" or "0", none to
// turn it over. False with the reason in `argument` for a body that cannot be one.
bool CommandArgument(StageServer::Command command, const QByteArray& body, QString& argument) {
  argument.clear();
  if (body.trimmed().isEmpty()) return true;
  if (command == StageServer::Command::Message) {
    argument = QString::fromUtf8(body);
    return true;
  }
  if (command == StageServer::Command::Blackout) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue on = document.object().value(QStringLiteral("on"));
    if (document.isObject() && document.object().size() == 1 && on.isBool()) {
      argument = on.toBool() ? QStringLiteral("1") : QStringLiteral("0");
      return true;
    }
    argument = QStringLiteral("the body is {\"on\": true} or {\"on\": false}, or none");
    return false;
  }
  // The turn's commands take nothing: what a page sends is dropped.
  return true;
}

}  // namespace

bool StageServer::Route(MHD_Connection* connection, Request& request, const QByteArray& path,
                        const QByteArray& method) {
  if (!WellFormed(connection)) return Error(connection, MHD_HTTP_BAD_REQUEST, "malformed request");
  // A page under a name that merely resolves here is not ours to answer.
  if (!HostAllowed(Header(connection, MHD_HTTP_HEADER_HOST)))
    return Error(connection, MHD_HTTP_MISDIRECTED_REQUEST, "not this server");
  const bool get = method == "GET" || method == "HEAD";
  // The overview is served by the director's program only.
  if (!hooks_.overview && (path.startsWith("/overview") || path.startsWith("/api/overview")))
    return Error(connection, MHD_HTTP_NOT_FOUND, "not found");
  if (path.startsWith("/api/overview/")) return Direct(connection, request, path.mid(14), method);
  if (path == "/api/overview") {
    if (!get) return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "GET"}});
    return Respond(connection, MHD_HTTP_OK, kJson, hooks_.overview());
  }
  if (path == "/api/tournament") return Notice(connection, request, method);
  const StageFile* file = StageFileAt(
      path, PageLanguageNamed(QByteArray(Http().MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "lang")))
                .value_or(language_));
  const auto& routes = ApiRoutes();
  const auto route = std::find_if(routes.begin(), routes.end(), [&](const ApiRoute& r) { return path == r.path; });
  if (file || (route != routes.end() && route->kind != ApiRoute::Kind::Command)) {
    if (!get) return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "GET"}});
    if (file) return Respond(connection, MHD_HTTP_OK, file->type, file->content);
    if (route->kind == ApiRoute::Kind::Api)
      return Respond(connection, MHD_HTTP_OK, "application/openapi+json; charset=utf-8", ApiDescription());
    if (route->kind == ApiRoute::Kind::State) return Respond(connection, MHD_HTTP_OK, kJson, hooks_.state());
    return OpenStream(connection);
  }
  if (route == routes.end()) return Error(connection, MHD_HTTP_NOT_FOUND, "not found");
  if (method != "POST")
    return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "POST"}});
  if (!Authorized(connection))
    return Error(connection, MHD_HTTP_UNAUTHORIZED, "a valid token is needed", {{"WWW-Authenticate", "Bearer"}});
  if (Peer* peer = StageCallbacks::PeerOf(connection); peer && !peer->chair) {
    peer->chair = true;
    Http().MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, kChairIdleSeconds);
  }
  QString argument;
  if (!CommandArgument(route->command, request.body, argument))
    return Error(connection, MHD_HTTP_BAD_REQUEST, argument);
  return Queue(connection, request, route->command, argument);
}

bool StageServer::Notice(MHD_Connection* connection, const Request& request, const QByteArray& method) {
  if (method != "POST")
    return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "POST"}});
  // The notice carries its own signature; the hall's key decides, not the token.
  QString error;
  if (!hooks_.notice || !hooks_.notice(request.body, error)) {
    if (error.isEmpty()) error = QStringLiteral("notices are not taken here");
    return Error(connection, MHD_HTTP_FORBIDDEN, error);
  }
  return Respond(connection, MHD_HTTP_OK, kJson, R"({"taken":true})");
}

bool StageServer::Direct(MHD_Connection* connection, const Request& request, const QByteArray& what,
                         const QByteArray& method) {
  if (method != "POST")
    return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "POST"}});
  if (!Authorized(connection))
    return Error(connection, MHD_HTTP_UNAUTHORIZED, "a valid token is needed", {{"WWW-Authenticate", "Bearer"}});
  QString error;
  if (!hooks_.direct || !hooks_.direct(what, request.body, error))
    return Error(connection, MHD_HTTP_BAD_REQUEST, error.isEmpty() ? QStringLiteral("not understood") : error);
  return Respond(connection, MHD_HTTP_OK, kJson, hooks_.overview());
}

const std::vector<StageServer::ApiRoute>& StageServer::ApiRoutes() {
  using K = ApiRoute::Kind;
  static const std::vector<ApiRoute> routes = {
      {"/api", K::Api},
      {"/api/state", K::State},
      {"/api/events", K::Events},
      {"/api/start", K::Command, Command::Start},
      {"/api/pause", K::Command, Command::Pause},
      {"/api/stop", K::Command, Command::Stop},
      {"/api/reset", K::Command, Command::Reset},
      {"/api/next", K::Command, Command::Next},
      {"/api/previous", K::Command, Command::Previous},
      {"/api/switch", K::Command, Command::Switch},
      {"/api/message", K::Command, Command::Message},
      {"/api/blackout", K::Command, Command::Blackout},
      {"/api/poi", K::Command, Command::Poi},
  };
  return routes;
}

const QByteArray& StageServer::ApiDescription() {
  static const QByteArray description = [] {
    QFile file(QStringLiteral(":/stage/openapi.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  return description;
}

bool StageServer::Queue(MHD_Connection* connection, Request& request, Command command, const QString& argument) {
  // A request whose body came while the server closes: the library must not
  // stop with a connection suspended.
  if (closing_) return Error(connection, MHD_HTTP_SERVICE_UNAVAILABLE, "the program is closing");
  request.id = ++lastRequest_;
  waiting_[request.id] = &request;
  hooks_.press(command, argument,
               [server = QPointer<StageServer>(this), id = request.id](bool carriedOut, const QString& text) {
                 if (server) server->Replied(id, carriedOut, text);
               });
  if (request.replied) return AnswerCommand(connection, request);
  // The connection waits for the answer without being polled.
  Http().MHD_suspend_connection(connection);
  request.suspended = true;
  return true;
}

void StageServer::Replied(quint64 id, bool carriedOut, const QString& text) {
  const auto found = waiting_.find(id);
  if (found == waiting_.end()) return;  // its connection has gone
  Request& request = *found->second;
  waiting_.erase(found);
  if (Resume(request,
             !carriedOut      ? MHD_HTTP_CONFLICT
             : text.isEmpty() ? MHD_HTTP_OK
                              : MHD_HTTP_INTERNAL_SERVER_ERROR,
             text))
    Run();
}

bool StageServer::Resume(Request& request, unsigned status, const QString& text) {
  request.replied = true;
  request.status = status;
  request.text = text;
  if (!request.suspended) return false;
  request.suspended = false;
  Http().MHD_resume_connection(request.connection);
  return true;
}

bool StageServer::AnswerCommand(MHD_Connection* connection, const Request& request) {
  if (request.status != MHD_HTTP_OK)
    return Error(connection, request.status,
                 request.text.isEmpty() ? QStringLiteral("that button is disabled") : request.text);
  const bool answered = Respond(connection, MHD_HTTP_OK, kJson, hooks_.state());
  Push();
  return answered;
}

bool StageServer::OpenStream(MHD_Connection* connection) {
  // Another site's page may not follow the turn through the operator's browser.
  const QByteArray origin = Header(connection, "Origin");
  if (!origin.isEmpty() && !OriginAllowed(origin)) return Error(connection, MHD_HTTP_FORBIDDEN, "another site's page");
  const QByteArray address = AddressOf(connection);
  const auto fromThere =
      std::count_if(streams_.begin(), streams_.end(), [&](Stream* s) { return s->address == address; });
  if (static_cast<int>(streams_.size()) >= kMaxStreams || fromThere >= kMaxStreamsPerAddress)
    return Error(connection, MHD_HTTP_SERVICE_UNAVAILABLE, "too many pages", {{"Retry-After", "5"}});

  // Every page has seen the last state pushed, so the next push sends only what is new.
  Push();
  const QByteArray state = hooks_.state();
  lastNews_ = Unstamped(state);
  auto* stream = new Stream{this, connection, address, "data: " + state + "\n\n"};
  MHD_Response* response = Http().MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 1024, &StageCallbacks::ReadStream,
                                                                    stream, &StageCallbacks::StreamGone);
  if (!response) {
    delete stream;
    return false;
  }
  Http().MHD_add_response_header(response, "Content-Type", "text/event-stream");
  AddSafetyHeaders(response);
  streams_.insert(stream);
  const bool queued = Http().MHD_queue_response(connection, MHD_HTTP_OK, response) == MHD_YES;
  Http().MHD_destroy_response(response);
  tick_->SetEnabled(true);
  return queued;
}

void StageServer::Push() {
  if (streams_.empty()) return;
  const QByteArray state = hooks_.state();
  QJsonObject news = Unstamped(state);
  if (news == lastNews_) return;
  lastNews_ = std::move(news);
  for (Stream* stream : streams_) {
    // One that has not taken the last ones is behind for good: it goes.
    if (stream->unsent.size() > kMaxUnsentBytes) stream->dropped = true;
    if (!stream->dropped) stream->unsent += "data: " + state + "\n\n";
    if (stream->suspended) {
      stream->suspended = false;
      Http().MHD_resume_connection(stream->connection);
    }
  }
  Run();
}
