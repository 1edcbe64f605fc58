#include "stage/stage_server.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "stage/http_library.h"
#include "stage/stage_page.h"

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

// What a request has sent of its body so far.
struct Body {
  qint64 bytes = 0;
};

}  // namespace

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
                           const char*, size_t* uploadSize, void** request) {
    auto* server = static_cast<StageServer*>(cls);
    if (!*request) {
      // The head has arrived. A body over the bound is refused before it is read.
      const QByteArray length = Header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
      bool ok = true;
      if (!length.isEmpty() && (length.toULongLong(&ok) > StageServer::kMaxBodyBytes || !ok))
        return Error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "request too large") ? MHD_YES : MHD_NO;
      *request = new Body;
      return MHD_YES;
    }
    auto* body = static_cast<Body*>(*request);
    if (*uploadSize > 0) {
      // What a page sends is read and dropped, within the bound.
      body->bytes += static_cast<qint64>(*uploadSize);
      *uploadSize = 0;
      if (body->bytes > StageServer::kMaxBodyBytes)
        return Error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "request too large") ? MHD_YES : MHD_NO;
      return MHD_YES;
    }
    QByteArray path(url);
    if (const qsizetype query = path.indexOf('?'); query >= 0) path.truncate(query);
    return server->Route(connection, path, QByteArray(method)) ? MHD_YES : MHD_NO;
  }

  static void Completed(void*, MHD_Connection*, void** request, MHD_RequestTerminationCode) {
    delete static_cast<Body*>(*request);
    *request = nullptr;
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

bool StageServer::Listen(quint16 port, bool lan, QString& error) {
  Close();
  if (!HttpLibrary::Open(error)) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(lan ? INADDR_ANY : INADDR_LOOPBACK);
  daemon_ = Http().MHD_start_daemon(MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, port, nullptr, nullptr,
                                    &StageCallbacks::Answer, this, MHD_OPTION_SOCK_ADDR, &address,
                                    MHD_OPTION_CONNECTION_LIMIT, kMaxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
                                    kMaxConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds,
                                    MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t{16 * 1024}, MHD_OPTION_NOTIFY_COMPLETED,
                                    static_cast<MHD_RequestCompletedCallback>(&StageCallbacks::Completed), nullptr,
                                    MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_END);
  if (!daemon_) {
    error = QStringLiteral("远程显示无法使用端口 %1：%2").arg(port).arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  const MHD_DaemonInfo* bound = Http().MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = bound ? bound->port : port;
  hosts_ = {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("[::1]"),
            QHostInfo::localHostName().toLower()};
  if (lan) {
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

void StageServer::Run() {
  if (!daemon_) return;
  // A command answered inside the library pushes the state: the library is
  // run again once it has returned, never from within itself.
  if (inLibrary_) {
    runAgain_ = true;
    return;
  }
  do {
    runAgain_ = false;
    inLibrary_ = true;
    Http().MHD_run(daemon_);
    inLibrary_ = false;
  } while (runAgain_ && daemon_);
  MHD_UNSIGNED_LONG_LONG ms = 0;
  if (Http().MHD_get_timeout(daemon_, &ms) == MHD_YES)
    timeout_->start(static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(ms, 60000)));
  else
    timeout_->stop();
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

}  // namespace

bool StageServer::Route(MHD_Connection* connection, const QByteArray& path, const QByteArray& method) {
  if (!WellFormed(connection)) return Error(connection, MHD_HTTP_BAD_REQUEST, "malformed request");
  // A page under a name that merely resolves here is not ours to answer.
  if (!HostAllowed(Header(connection, MHD_HTTP_HEADER_HOST)))
    return Error(connection, MHD_HTTP_MISDIRECTED_REQUEST, "not this server");
  static const std::map<QByteArray, Command> commands = {
      {"/api/start", Command::Start},  {"/api/pause", Command::Pause}, {"/api/stop", Command::Stop},
      {"/api/reset", Command::Reset},  {"/api/next", Command::Next},   {"/api/previous", Command::Previous},
      {"/api/switch", Command::Switch}};
  const bool get = method == "GET" || method == "HEAD";
  const StageFile* file = StageFileAt(path);
  if (file || path == "/api/state" || path == "/api/events") {
    if (!get) return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "GET"}});
    if (file) return Respond(connection, MHD_HTTP_OK, file->type, file->content);
    if (path == "/api/state") return Respond(connection, MHD_HTTP_OK, kJson, hooks_.state());
    return OpenStream(connection);
  }
  const auto command = commands.find(path);
  if (command == commands.end()) return Error(connection, MHD_HTTP_NOT_FOUND, "not found");
  if (method != "POST")
    return Error(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed", {{"Allow", "POST"}});
  if (!Authorized(connection))
    return Error(connection, MHD_HTTP_UNAUTHORIZED, "a valid token is needed", {{"WWW-Authenticate", "Bearer"}});
  if (!hooks_.press(command->second)) return Error(connection, MHD_HTTP_CONFLICT, "that button is disabled");
  const bool answered = Respond(connection, MHD_HTTP_OK, kJson, hooks_.state());
  Push();
  return answered;
}

bool StageServer::OpenStream(MHD_Connection* connection) {
  // Another site's page may not follow the turn through the operator's browser.
  const QByteArray origin = Header(connection, "Origin");
  if (!origin.isEmpty() && !(origin.startsWith("http://") && HostAllowed(origin.mid(7))))
    return Error(connection, MHD_HTTP_FORBIDDEN, "another site's page");
  const QByteArray address = AddressOf(connection);
  const auto fromThere =
      std::count_if(streams_.begin(), streams_.end(), [&](Stream* s) { return s->address == address; });
  if (static_cast<int>(streams_.size()) >= kMaxStreams || fromThere >= kMaxStreamsPerAddress)
    return Error(connection, MHD_HTTP_SERVICE_UNAVAILABLE, "too many pages", {{"Retry-After", "5"}});

  // Every page has seen the last state pushed, so the next push sends only what is new.
  Push();
  lastState_ = hooks_.state();
  auto* stream = new Stream{this, connection, address, "data: " + lastState_ + "\n\n"};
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
  if (state == lastState_) return;
  lastState_ = state;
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
