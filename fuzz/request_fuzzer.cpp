// Feeds whole requests, as bytes on a connection, to the stage view's server
// with its routes and handlers, through a real loopback socket: beyond
// crashes and sanitizer reports it checks that no command runs without the
// token. (A request cut off inside its head is closed by the idle timeout,
// not at once: the fuzzer does not wait for that.)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "stage/stage_server.h"

namespace {

int pressed = 0;

StageServer& Server() {
  static int argc = 1;
  static char name[] = "request_fuzzer";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static StageServer server({[] { return QByteArray(R"({"phase":"idle"})"); },
                             [](StageServer::Command, const QString&, const StageServer::Reply& reply) {
                               ++pressed;
                               reply(true, {});
                             }});
  static const bool listening = [] {
    QString error;
    server.SetTokenHash(StageServer::HashOf("the token the fuzzer never sends"));
    return server.Listen(0, false, error);
  }();
  if (!listening) std::abort();
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StageServer& server = Server();
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.Port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
  size_t sent = 0;
  QElapsedTimer waited;
  waited.start();
  // The request, then the end of what the client says, then the answer or a
  // close; a stream the server opened is left, as a browser leaves.
  while (waited.elapsed() < 200) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (sent < size) {
      const ssize_t n = ::send(client, data + sent, size - sent, MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<size_t>(n);
      if (sent == size) ::shutdown(client, SHUT_WR);
      continue;
    }
    if (size == 0 && sent == 0) ::shutdown(client, SHUT_WR), sent = 1;
    char buffer[4096];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n >= 0 || errno != EAGAIN) break;
  }
  ::close(client);
  for (int i = 0; i < 20 && server.OpenPages() > 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (pressed) std::abort();  // a command without the token
  return 0;
}
