/*
 * Serves OSC over a UDP socket bound to loopback, or to every IPv4 interface when the LAN is
 * allowed. A socket notifier wakes Read, which takes datagrams in batches and drops those from
 * senders not allowed. Take then decodes each datagram with liblo, interprets it, and either
 * subscribes, unsubscribes, ignores, refuses with a /jsq/error reply, or hands a command to
 * hooks_.run and answers it later. Subscribers get the whole state when they subscribe, a Push
 * whenever the state has changed, and the whole state again on every tick. Listen must succeed
 * before anything is received or sent; Close and a failed Listen leave fd_ at -1, which every path
 * checks.
 */
#include "osc/osc_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <lo/lo_lowlevel.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The sender's raw socket address is kept as bytes, both to reply to and to key subscribers.
QByteArray PeerBytes(const sockaddr_storage& from, socklen_t length) {
  return QByteArray(reinterpret_cast<const char*>(&from), static_cast<qsizetype>(length));
}

QHostAddress AddressOf(const QByteArray& peer) {
  return QHostAddress(reinterpret_cast<const sockaddr*>(peer.constData()));
}

// The sender's address with another port (none given: its own).
QByteArray WithPort(QByteArray peer, int port) {
  if (port == 0) return peer;
  auto* address = reinterpret_cast<sockaddr*>(peer.data());
  // The port is changed only for IPv4 or IPv6 addresses long enough to hold one.
  if (address->sa_family == AF_INET && peer.size() >= static_cast<qsizetype>(sizeof(sockaddr_in)))
    reinterpret_cast<sockaddr_in*>(address)->sin_port = htons(static_cast<uint16_t>(port));
  if (address->sa_family == AF_INET6 && peer.size() >= static_cast<qsizetype>(sizeof(sockaddr_in6)))
    reinterpret_cast<sockaddr_in6*>(address)->sin6_port = htons(static_cast<uint16_t>(port));
  return peer;
}

// The message liblo read, in our terms.
osc::Message FromLiblo(const char* path, lo_message m) {
  // Strings and symbols become 's', and numbers keep liblo's tag with their value in number. Any
  // other type keeps only its tag, so T and F still reach Interpret.
  osc::Message message{path, {}};
  const char* types = lo_message_get_types(m);
  lo_arg** argv = lo_message_get_argv(m);
  const int count = lo_message_get_argc(m);
  for (int i = 0; i < count; ++i) {
    osc::Value v{types[i], {}, 0};
    switch (types[i]) {
      case LO_STRING:
      case LO_SYMBOL:
        v.type = 's';
        // A string is read up to its terminating NUL.
        v.text = QByteArray(&argv[i]->s);
        break;
      case LO_INT32:
        v.number = argv[i]->i;
        break;
      case LO_INT64:
        v.number = static_cast<double>(argv[i]->h);
        break;
      case LO_FLOAT:
        v.number = argv[i]->f;
        break;
      case LO_DOUBLE:
        v.number = argv[i]->d;
        break;
      default:
        break;
    }
    message.values.push_back(std::move(v));
  }
  return message;
}

lo_message ToLiblo(const osc::Message& message) {
  lo_message m = lo_message_new();
  for (const osc::Value& v : message.values) {
    // Only 's' and 'i' are written, which covers every feedback and error message built in this
    // code.
    if (v.type == 's') lo_message_add_string(m, v.text.constData());
    if (v.type == 'i') lo_message_add_int32(m, static_cast<int32_t>(v.number));
  }
  return m;
}

}  // namespace

// Tick runs on each period of the given timer, which is enabled only while a socket is open.
OscServer::OscServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), tick_(TickTimer(std::move(tick), [this] { Tick(); })) {}

OscServer::~OscServer() {
  *alive_ = false;
  Close();
}

bool OscServer::Listen(quint16 port, bool lan, const QStringList& allowed, QString& error) {
  // Listening again closes the old socket and drops its subscribers.
  Close();
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(lan ? INADDR_ANY : INADDR_LOOPBACK);
  // errno comes from whichever call failed, socket or bind.
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = QCoreApplication::translate("Osc", "OSC 无法使用端口 %1：%2")
                .arg(port)
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (fd >= 0) ::close(fd);
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  fd_ = fd;
  port_ = ntohs(address.sin_port);
  lan_ = lan;
  allowed_ = allowed;
  // The counters restart with each socket.
  received_ = refused_ = 0;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &OscServer::Read);
  tick_->SetEnabled(true);
  return true;
}

void OscServer::Close() {
  if (fd_ < 0) return;
  // The notifier goes before the descriptor it watches.
  notifier_.reset();
  ::close(fd_);
  fd_ = -1;
  port_ = 0;
  subscribers_ = {};
  tick_->SetEnabled(false);
}

bool OscServer::Allowed(const QByteArray& peer) const { return osc::SenderAllowed(AddressOf(peer), lan_, allowed_); }

void OscServer::Read() {
  // A bounded batch: the rest waits for the next wake, after the timers due.
  char buffer[kMaxPacketBytes + 1];
  // The loop also stops once the socket is closed.
  for (int i = 0; i < kBatch && fd_ >= 0; ++i) {
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;  // drained (or an error the next wake sees again)
    ++received_;
    const QByteArray peer = PeerBytes(from, length);
    // OSC has no login: nobody else is even answered.
    if (!Allowed(peer)) {
      ++refused_;
      continue;
    }
    Take(peer, buffer, static_cast<qsizetype>(n));
  }
}

void OscServer::Take(const QByteArray& peer, const char* data, qsizetype size) {
  // Each refusal is counted and answered to the sender on /jsq/error.
  auto refuse = [&](const QString& why) {
    ++refused_;
    Send(peer, osc::ErrorMessage(why));
  };
  if (size > kMaxPacketBytes)
    return refuse(QCoreApplication::translate("Osc", "包太长：最多 %1 字节。").arg(kMaxPacketBytes));
  // A bundle starts with '#', while a single message starts with its '/' address.
  if (size >= 1 && data[0] == '#')
    return refuse(QCoreApplication::translate("Osc", "不接受 OSC 包（bundle）：请逐条发送。"));
  QByteArray copy(data, size);  // liblo reads in place and wants it writable
  int result = 0;
  // An empty packet or one without a path gets the same reply as one liblo cannot decode.
  const char* path = size > 0 ? lo_get_path(copy.data(), size) : nullptr;
  lo_message m = path ? lo_message_deserialise(copy.data(), static_cast<size_t>(size), &result) : nullptr;
  if (!m) return refuse(QCoreApplication::translate("Osc", "不是完整的 OSC 消息。"));
  const osc::Message message = FromLiblo(path, m);
  // Everything needed has been copied into message, so liblo's message is freed at once.
  lo_message_free(m);
  const osc::Request request = osc::Interpret(message);
  switch (request.kind) {
    case osc::Request::Kind::Refused:
      return refuse(request.error);
    case osc::Request::Kind::Nothing:
      return;
    case osc::Request::Kind::Subscribe:
      // A full list is refused; a new subscriber gets the whole state at once instead of waiting
      // for a change or a tick.
      if (!subscribers_.Subscribe(WithPort(peer, request.port), hooks_.nowMs()))
        return refuse(QCoreApplication::translate("Osc", "订阅者已满（最多 %1 个）。").arg(osc::Subscribers::kCap));
      return SendState(WithPort(peer, request.port), hooks_.state());
    case osc::Request::Kind::Unsubscribe:
      // Unsubscribing gets no answer.
      subscribers_.Unsubscribe(WithPort(peer, request.port));
      return;
    case osc::Request::Kind::Command:
      break;
  }
  // A flood of commands waits for none of them: past the bound it is refused.
  if (inFlight_ >= kMaxInFlight) return refuse(QCoreApplication::translate("Osc", "命令太多，请稍后再发。"));
  // inFlight_ counts commands whose answer has not come yet, and each answer lowers it again.
  ++inFlight_;
  // The answer may come later. A failure, or any text the command returns, goes back to the sender
  // on /jsq/error.
  hooks_.run(request.command, request.argument, [this, alive = alive_, peer](bool carriedOut, const QString& text) {
    if (!*alive) return;
    --inFlight_;
    if (!carriedOut || !text.isEmpty()) Send(peer, osc::ErrorMessage(text));
  });
}

void OscServer::Send(const QByteArray& peer, const osc::Message& message) {
  if (fd_ < 0) return;
  lo_message m = ToLiblo(message);
  size_t size = 0;
  // The message is serialised with its own address as the path.
  void* data = lo_message_serialise(m, message.address.constData(), nullptr, &size);
  lo_message_free(m);
  if (!data) return;
  // A full socket buffer drops the datagram, as UDP would.
  ::sendto(fd_, data, size, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(peer.constData()),
           static_cast<socklen_t>(peer.size()));
  // The buffer liblo returned is freed here.
  std::free(data);
}

void OscServer::SendState(const QByteArray& peer, const osc::Feedback& state) {
  for (const osc::Message& message : osc::FeedbackMessages(state)) Send(peer, message);
}

void OscServer::Push() {
  if (fd_ < 0 || subscribers_.Count() == 0) return;
  const osc::Feedback state = hooks_.state();
  // Only a change is pushed; a state equal to last_ sends nothing.
  if (state == last_) return;
  last_ = state;
  for (const QByteArray& peer : subscribers_.Peers()) SendState(peer, state);
}

void OscServer::Tick() {
  if (fd_ < 0) return;
  // Silent subscribers are dropped before sending, so a dropped one gets nothing on this tick.
  subscribers_.DropSilent(hooks_.nowMs());
  if (subscribers_.Count() == 0) return;
  // Each tick resends the whole state whatever changed, and it sets last_ so that a Push right
  // after sends only a later change.
  last_ = hooks_.state();
  for (const QByteArray& peer : subscribers_.Peers()) SendState(peer, last_);
}
