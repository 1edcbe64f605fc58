#include "stage/stage_server.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "stage/http_request.h"
#include "stage/stage_page.h"

namespace {

QByteArray StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 413:
      return "Content Too Large";
    default:
      return "Service Unavailable";
  }
}

// Equal strings of equal length, in a time that does not depend on where
// they differ.
bool SameInConstantTime(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

const QByteArray kJson = "application/json; charset=utf-8";

}  // namespace

StageServer::StageServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), tick_(TickTimer(std::move(tick), [this] { Push(); })) {}

StageServer::~StageServer() { Close(); }

QByteArray StageServer::HashOf(const QByteArray& token) {
  return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

bool StageServer::Listen(quint16 port, bool lan, QString& error) {
  Close();
  server_ = std::make_unique<QTcpServer>();
  if (!server_->listen(lan ? QHostAddress::Any : QHostAddress::LocalHost, port)) {
    error = QStringLiteral("远程显示无法使用端口 %1：%2").arg(port).arg(server_->errorString());
    server_.reset();
    return false;
  }
  connect(server_.get(), &QTcpServer::newConnection, this, &StageServer::Accept);
  return true;
}

void StageServer::Close() {
  auto sockets = reading_;
  for (auto& [socket, _] : sockets) Forget(socket);
  auto pages = pages_;
  for (auto& [socket, _] : pages) Forget(socket);
  server_.reset();
  tick_->SetEnabled(false);
}

bool StageServer::Listening() const { return server_ && server_->isListening(); }
quint16 StageServer::Port() const { return Listening() ? server_->serverPort() : 0; }

void StageServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    if (reading_.size() + pages_.size() >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    reading_[socket] = {};
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Forget(socket); });
    // A request that never ends does not hold its connection for ever.
    QTimer::singleShot(kRequestTimeoutMs, socket, [this, socket] {
      if (reading_.count(socket)) Forget(socket);
    });
  }
}

void StageServer::Forget(QTcpSocket* socket) {
  if (!reading_.erase(socket) && !pages_.erase(socket)) return;
  tick_->SetEnabled(!pages_.empty());
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void StageServer::Read(QTcpSocket* socket) {
  auto found = reading_.find(socket);
  if (found == reading_.end()) {
    socket->readAll();  // what an open page sends is of no use
    return;
  }
  // Never more than the bound plus one read's worth is held.
  found->second += socket->read(HttpRequest::kMaxRequestBytes + 1 - found->second.size());
  HttpRequest request;
  switch (HttpRequest::From(found->second, request)) {
    case HttpRequest::Parse::Incomplete:
      return;
    case HttpRequest::Parse::TooLarge:
      return Respond(socket, 413, kJson, R"({"error":"request too large"})");
    case HttpRequest::Parse::Malformed:
      return Respond(socket, 400, kJson, R"({"error":"malformed request"})");
    case HttpRequest::Parse::Complete:
      return Handle(socket, request);
  }
}

bool StageServer::Authorized(const HttpRequest& request) const {
  const QByteArray header = request.Header("authorization");
  if (tokenHash_.isEmpty() || !header.startsWith("Bearer ")) return false;
  return SameInConstantTime(HashOf(header.mid(7).trimmed()), tokenHash_);
}

void StageServer::Handle(QTcpSocket* socket, const HttpRequest& request) {
  const qsizetype query = request.path.indexOf('?');
  const QByteArray path = query < 0 ? request.path : request.path.left(query);
  static const std::map<QByteArray, Command> commands = {{"/api/start", Command::Start},
                                                         {"/api/pause", Command::Pause},
                                                         {"/api/stop", Command::Stop},
                                                         {"/api/reset", Command::Reset}};
  const bool get = request.method == "GET";
  if (path == "/" || path == "/stage.js" || path == "/api/state" || path == "/api/events") {
    if (!get) return Respond(socket, 405, kJson, R"({"error":"method not allowed"})", "Allow: GET\r\n");
    if (path == "/") return Respond(socket, 200, "text/html; charset=utf-8", StagePage());
    if (path == "/stage.js") return Respond(socket, 200, "text/javascript; charset=utf-8", StageScript());
    if (path == "/api/state") return Respond(socket, 200, kJson, hooks_.state());
    // An event stream: the state now, then each change. Every page has seen
    // the last state pushed, so the next push sends only what is new.
    Push();
    reading_.erase(socket);
    pages_[socket] = true;
    lastState_ = hooks_.state();
    socket->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
        "X-Content-Type-Options: nosniff\r\nConnection: keep-alive\r\n\r\n");
    socket->write("data: " + lastState_ + "\n\n");
    tick_->SetEnabled(true);
    return;
  }
  const auto command = commands.find(path);
  if (command == commands.end()) return Respond(socket, 404, kJson, R"({"error":"not found"})");
  if (request.method != "POST")
    return Respond(socket, 405, kJson, R"({"error":"method not allowed"})", "Allow: POST\r\n");
  if (!Authorized(request))
    return Respond(socket, 401, kJson, R"({"error":"a valid token is needed"})", "WWW-Authenticate: Bearer\r\n");
  if (!hooks_.press(command->second)) return Respond(socket, 409, kJson, R"({"error":"that button is disabled"})");
  Respond(socket, 200, kJson, hooks_.state());
  Push();
}

void StageServer::Respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
                          const QByteArray& extraHeaders) {
  reading_.erase(socket);
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + StatusText(status) + "\r\n";
  head += "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
  head += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n" + extraHeaders + "\r\n";
  socket->write(head + body);
  socket->disconnect(this);
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost();
}

void StageServer::Push() {
  if (pages_.empty()) return;
  const QByteArray state = hooks_.state();
  if (state == lastState_) return;
  lastState_ = state;
  for (auto& [socket, _] : pages_) socket->write("data: " + state + "\n\n");
}
