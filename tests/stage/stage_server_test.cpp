/*
 * Tests the stage server by running the whole program through ProgramFixture and talking to it
 * over real HTTP on 127.0.0.1. Each test first applies remote settings that turn the server on at
 * a free port, giving it only the hash of kToken. Ask goes through QNetworkAccessManager; Raw and
 * MoreArrives write bytes to a socket as given. The server runs on the test's thread, so each wait
 * spins the event loop through QSignalSpy::wait or QTest::qWait to let it work. Time moves by
 * advancing the fixture's clock and ticking the turn's timers in Second.
 */
#include "stage/stage_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include "program_fixture.h"
#include "tournament/notice.h"
#include "ui/setup_dialog.h"

namespace {

// Sent as the Bearer token; the server is given only its hash, and the wrong-token cases differ
// from it in the last character or in length.
constexpr char kToken[] = "0123456789abcdef0123456789abcdef";

// Waits for more to read while the server, on this same thread, works.
bool MoreArrives(QTcpSocket& socket, int ms = 5000) {
  // Bytes already buffered count at once, and a closed socket ends the wait at once; only
  // otherwise does the spy wait.
  if (socket.bytesAvailable() > 0) return true;
  if (socket.state() != QAbstractSocket::ConnectedState) return false;
  QSignalSpy arrived(&socket, &QIODevice::readyRead);
  // QSignalSpy::wait runs the event loop, which is what lets the server on this thread read the
  // request and answer it.
  return arrived.wait(ms);
}

// The whole program with its stage view on a free port of 127.0.0.1, asked
// through real HTTP.
class StageServerTest : public ProgramFixture {
 protected:
  StageServerTest() {
    Start();
    QString error;
    // Port 0 asks the system for a free port, which Port() then reports for every request.
    settings::RemoteSettings remote{.enabled = true, .port = 0, .lan = false, .tokenHash = StageServer::HashOf(kToken)};
    EXPECT_TRUE(program->Stage().Apply(remote, error)) << error.toStdString();
    base = QStringLiteral("http://127.0.0.1:%1").arg(program->Stage().Server()->Port());
  }

  struct Answer {
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
  };
  // Sends any method with an optional Bearer token and body; the status is 0 when the reply
  // carried no HTTP status.
  Answer Ask(const QByteArray& method, const QString& path, const QByteArray& token = {}, const QByteArray& body = {}) {
    QNetworkRequest request(QUrl(base + path));
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    // The spy is made before the isFinished check, so a finish that comes in between is not
    // missed.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) {
      EXPECT_TRUE(finished.wait(5000));
    }
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return a;
  }
  QString Phase() { return Ask("GET", QStringLiteral("/api/state")).json().value(u"phase").toString(); }
  quint16 Port() const { return program->Stage().Server()->Port(); }
  // Sends `request` (then `more`, once the server has answered the head) as
  // it is and reads all that comes back until the server closes or goes quiet.
  QByteArray Raw(const QByteArray& request, const QByteArray& more = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, Port());
    if (!socket.waitForConnected(5000)) return {};
    socket.write(request);
    QByteArray answer;
    // The read stops after 300 ms of quiet, so an answer the server never closes still returns.
    while (MoreArrives(socket, 300)) {
      answer += socket.readAll();
      // The body in `more` is sent only after the interim 100 Continue has arrived and before any
      // final 200.
      if (!more.isEmpty() && answer.contains("100 Continue\r\n\r\n") && !answer.contains("HTTP/1.1 200")) {
        socket.write(more);
      }
    }
    return answer + socket.readAll();
  }
  // One second of the turn, as the tick would serve it.
  void Second() {
    // The clock moves first, so each timer's tick sees one more second passed.
    clock.Advance(1000);
    timer().dxfTimer1->Tick();
    timer().dxfTimer2->Tick();
  }

  QNetworkAccessManager network;
  QString base;
};

TEST_F(StageServerTest, the_state_follows_a_turn_through_its_cues) {
  // The standard time of 5 and the warning at 3 are what the idle state reports back as standard
  // and warningAt.
  setup().bzs->setText(QStringLiteral("5"));
  setup().bjs->setText(QStringLiteral("3"));
  setup().cs->setChecked(true);
  const QJsonObject idle = Ask("GET", QStringLiteral("/api/state")).json();
  // The idle state already carries every key the page reads, even those with no value yet.
  for (const char* key : {"readout", "overtime", "overtimeVisible", "prompt", "promptVisible", "phase", "clock", "date",
                          "elapsed", "standard", "left", "warningAt", "overtimeSeconds", "paused", "countdown"})
    EXPECT_TRUE(idle.contains(QString::fromLatin1(key))) << key;
  EXPECT_EQ(idle.value(u"standard").toInt(), 5);
  EXPECT_EQ(idle.value(u"warningAt").toInt(), 3);
  EXPECT_EQ(idle.value(u"phase").toString(), QStringLiteral("idle"));
  EXPECT_EQ(idle.value(u"date").toString(), QStringLiteral("2026年12月13日"));

  EXPECT_EQ(Ask("POST", QStringLiteral("/api/start"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("running"));
  // Three seconds reach the warning mark of 3, leaving 5 − 3 = 2.
  for (int i = 0; i < 3; ++i) Second();
  const QJsonObject warning = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_EQ(warning.value(u"phase").toString(), QStringLiteral("warning"));
  EXPECT_TRUE(warning.value(u"promptVisible").toBool());
  EXPECT_EQ(warning.value(u"prompt").toString(), setup().Options().bjtsz);
  EXPECT_EQ(warning.value(u"elapsed").toInt(), 3);
  EXPECT_EQ(warning.value(u"left").toInt(), 2);

  EXPECT_EQ(Ask("POST", QStringLiteral("/api/pause"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("paused"));
  EXPECT_TRUE(Ask("GET", QStringLiteral("/api/state")).json().value(u"paused").toBool());
  // A second pause continues the turn, and the phase returns to the one it had before the pause.
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/pause"), kToken).status, 200);  // continue
  EXPECT_EQ(Phase(), QStringLiteral("warning"));

  // Four more seconds make 7 elapsed, past the standard 5, so the turn is in overtime.
  for (int i = 0; i < 4; ++i) Second();
  const QJsonObject overtime = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_EQ(overtime.value(u"phase").toString(), QStringLiteral("overtime"));
  EXPECT_TRUE(overtime.value(u"overtimeVisible").toBool());
  EXPECT_LE(overtime.value(u"left").toInt(), 0);
  EXPECT_GE(overtime.value(u"overtimeSeconds").toInt(), 1);
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/reset"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("idle"));
  // The 赛程's commands are routed too; with no 赛程 in use they have nothing to do.
  for (const char* path : {"/api/next", "/api/previous", "/api/switch"}) {
    // With the token these commands are refused as having nothing to do (409); without it they
    // fail at the token (401).
    EXPECT_EQ(Ask("POST", QString::fromLatin1(path), kToken).status, 409) << path;
    EXPECT_EQ(Ask("POST", QString::fromLatin1(path)).status, 401) << path;
  }
}

TEST_F(StageServerTest, design_mode_placeholders_never_reach_the_page) {
  // Design mode shows placeholder text on the window, but the state must not pass it on to the
  // page.
  timer().MenuItem3Click();  // design mode shows the prompt line and the overtime read-out
  ASSERT_TRUE(timer().DesignMode());
  ASSERT_FALSE(timer().AALabel1->isHidden());
  const QJsonObject state = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_FALSE(state.value(u"promptVisible").toBool());
  EXPECT_FALSE(state.value(u"overtimeVisible").toBool());
  EXPECT_EQ(state.value(u"prompt").toString(), QString());
}

TEST_F(StageServerTest, commands_need_the_token_and_an_enabled_button) {
  const struct {
    const char* what;
    QByteArray method;
    const char* path;
    QByteArray token;
    int status;
  } cases[] = {
      {"no token", "POST", "/api/start", {}, 401},
      {"a wrong token", "POST", "/api/start", "0123456789abcdef0123456789abcdee", 401},
      {"a token of another length", "POST", "/api/start", "x", 401},
      {"Pause while idle is disabled", "POST", "/api/pause", kToken, 409},
      {"Stop while idle is disabled", "POST", "/api/stop", kToken, 409},
      {"a command by GET", "GET", "/api/start", kToken, 405},
      {"the state by POST", "POST", "/api/state", kToken, 405},
      {"no such route", "GET", "/api/nope", {}, 404},
      {"no such file", "GET", "/index.html", {}, 404},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.method, QString::fromLatin1(c.path), c.token).status, c.status) << c.what;
    // No refused request may start the turn.
    EXPECT_FALSE(timer().dxfTimer1->Running()) << c.what;
  }
  const Answer page = Ask("GET", QStringLiteral("/"));
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.body.contains("<script src=\"/stage.js\">"));
  const Answer script = Ask("GET", QStringLiteral("/stage.js"));
  EXPECT_EQ(script.status, 200);
  EXPECT_TRUE(script.body.contains("EventSource(\"/api/events\")"));
  for (const QByteArray& file : {page.body, script.body})
    EXPECT_FALSE(file.contains("http://") || file.contains("https://")) << "the page loads nothing from outside";
}

TEST_F(StageServerTest, malformed_borderline_and_foreign_requests_get_their_answer) {
  const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n";
  const QByteArray token = QByteArray("Authorization: Bearer ") + kToken + "\r\n";
  const struct {
    const char* what;
    QByteArray request;
    // A null status means the request must never be answered with a 200.
    const char* status;  // nullptr: no answer at all
  } cases[] = {
      {"a plain request", "GET / HTTP/1.1\r\n" + host + "\r\n", "200"},
      {"localhost", "GET / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(Port()) + "\r\n\r\n", "200"},
      {"another name that resolves here",
       "GET / HTTP/1.1\r\nHost: rebound.example:" + QByteArray::number(Port()) + "\r\n\r\n", "421"},
      {"another port", "GET / HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", "421"},
      {"no Host", "GET / HTTP/1.1\r\n\r\n", "400"},
      {"HTTP/1.banana", "GET / HTTP/1.banana\r\n" + host + "\r\n", "400"},
      {"a NUL in a value", "GET / HTTP/1.1\r\n" + host + QByteArray("X-Note: a\0b\r\n\r\n", 14), nullptr},
      {"a space before the colon", "GET / HTTP/1.1\r\nHost : x\r\n" + host + "\r\n", "400"},
      {"two different lengths",
       "POST /api/start HTTP/1.1\r\n" + host + token + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxy", "400"},
      {"the largest length",
       "POST /api/start HTTP/1.1\r\n" + host + token + "Content-Length: 9223372036854775807\r\n\r\nxy", "413"},
      {"a length past 64 bits",
       "POST /api/start HTTP/1.1\r\n" + host + token + "Content-Length: 18446744073709551616\r\n\r\nxy", "413"},
      {"a body over 8 KiB",
       "POST /api/start HTTP/1.1\r\n" + host + token + "Content-Length: 8193\r\n\r\n" + QByteArray(8193, 'x'), "413"},
      {"a head over the bound", "GET / HTTP/1.1\r\n" + host + "X-Long: " + QByteArray(20000, 'a') + "\r\n\r\n", "431"},
      {"bare line feeds", "GET / HTTP/1.1\n" + host.chopped(2) + "\n\n", "200"},
  };
  for (const auto& c : cases) {
    if (!c.status) {  // never answered as a request: the library holds it until the idle timeout
      EXPECT_FALSE(Raw(c.request).contains("HTTP/1.1 200")) << c.what;
      continue;
    }
    const QByteArray answer = Raw(c.request);
    // Only the status line's start is compared, so the reason phrase may be any text.
    EXPECT_TRUE(answer.startsWith(QByteArray("HTTP/1.1 ").append(c.status)))
        << c.what << ": " << answer.left(40).toStdString();
    // None of these requests, not even the accepted ones, may start the turn.
    EXPECT_FALSE(timer().dxfTimer1->Running()) << c.what;
  }

  // The scheme's name in any case; a client that asks first is told to go on.
  const QByteArray answer = Raw("POST /api/start HTTP/1.1\r\n" + host + "Authorization: bEaReR " + kToken +
                                    "\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n",
                                "xy");
  // The scheme name matches in any case, and Expect: 100-continue gets the interim answer before
  // the body is sent.
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 100")) << answer.left(40).toStdString();
  EXPECT_TRUE(answer.contains("HTTP/1.1 200")) << answer.toStdString();
  // Only this well-formed command, after its interim answer, starts the turn.
  EXPECT_TRUE(timer().dxfTimer1->Running());
}

TEST_F(StageServerTest, every_answer_keeps_the_page_to_itself) {
  // These headers must come with the page.
  const QByteArray answer = Raw("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n\r\n");
  for (const char* header :
       {"Content-Security-Policy: default-src 'self'; frame-ancestors 'none'", "Referrer-Policy: no-referrer",
        "X-Content-Type-Options: nosniff", "Cache-Control: no-store"})
    EXPECT_TRUE(answer.contains(header)) << header;
  // No cross-origin permission is given, so pages of other origins cannot read the answers.
  EXPECT_FALSE(answer.contains("Access-Control-Allow-Origin"));
}

TEST_F(StageServerTest, another_sites_page_cannot_follow_the_turn) {
  // The head is left open so that each case can add its own Origin line and the closing blank
  // line.
  const QByteArray request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n";
  // Scheme, host and port must all be ours.
  const QByteArray origins[] = {"http://evil.example",
                                "http://127.0.0.1:1",
                                "http://127.0.0.1",
                                "http://localhost",
                                "https://127.0.0.1:" + QByteArray::number(Port()),
                                "null"};
  // Scheme, host and port must all match, so https on the same host and port is refused, and so
  // are a "null" origin and a bare host without the port.
  for (const QByteArray& origin : origins)
    EXPECT_TRUE(Raw(request + "Origin: " + origin + "\r\n\r\n").startsWith("HTTP/1.1 403")) << origin.toStdString();
  QTcpSocket page;
  page.connectToHost(QHostAddress::LocalHost, Port());
  ASSERT_TRUE(page.waitForConnected(5000));
  page.write(request + "Origin: http://127.0.0.1:" + QByteArray::number(Port()) + "\r\n\r\n");
  QByteArray stream;
  while (!stream.contains("data: ") && MoreArrives(page)) stream += page.readAll();
  // An Origin naming this very server opens the event stream.
  EXPECT_TRUE(stream.startsWith("HTTP/1.1 200")) << stream.left(40).toStdString();
}

TEST_F(StageServerTest, pages_from_one_address_are_capped_and_commands_still_get_through) {
  std::vector<std::unique_ptr<QTcpSocket>> pages;
  QByteArray refused;
  // One page more than the cap: the last gets 503 with Retry-After, the open count stays at the
  // cap, and a command on a new connection still succeeds.
  for (int i = 0; i <= StageServer::kMaxStreamsPerAddress; ++i) {
    auto page = std::make_unique<QTcpSocket>();
    page->connectToHost(QHostAddress::LocalHost, Port());
    ASSERT_TRUE(page->waitForConnected(5000));
    page->write("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && MoreArrives(*page)) answer += page->readAll();
    if (i == StageServer::kMaxStreamsPerAddress) refused = answer;
    pages.push_back(std::move(page));
  }
  EXPECT_TRUE(refused.startsWith("HTTP/1.1 503")) << refused.left(40).toStdString();
  EXPECT_TRUE(refused.contains("Retry-After: ")) << refused.toStdString();
  EXPECT_EQ(program->Stage().Server()->OpenPages(), StageServer::kMaxStreamsPerAddress);
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/start"), kToken).status, 200);
}

TEST_F(StageServerTest, a_page_that_stops_reading_is_dropped) {
  // A page with a small window that never reads, as a phone whose Wi-Fi dropped.
  const int page = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(page, 0);
  // A 1 KiB receive buffer on a socket that never reads makes unsent events back up quickly.
  const int window = 1024;
  ::setsockopt(page, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(Port());
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(page, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
  const QByteArray request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n\r\n";
  ASSERT_EQ(::write(page, request.constData(), static_cast<size_t>(request.size())), request.size());
  // Waits up to about a second for the server to count the stream as open.
  for (int i = 0; i < 200 && program->Stage().Server()->OpenPages() == 0; ++i) QTest::qWait(5);
  ASSERT_EQ(program->Stage().Server()->OpenPages(), 1);

  // Each second a new state; the page takes none of them.
  for (int second = 0; second < 120 && program->Stage().Server()->OpenPages() > 0; ++second) {
    // Each pushed state differs by one second, so each push is real news the page should be sent;
    // the loop stops as soon as the page is dropped, within 120 steps.
    clock.Advance(1000);
    program->Stage().Server()->Push();
    QTest::qWait(2);
  }
  EXPECT_EQ(program->Stage().Server()->OpenPages(), 0);
  ::close(page);
}

TEST_F(StageServerTest, an_open_page_gets_each_change_pushed) {
  QTcpSocket page;
  page.connectToHost(QHostAddress::LocalHost, program->Stage().Server()->Port());
  ASSERT_TRUE(page.waitForConnected(5000));
  page.write("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n\r\n");
  QByteArray stream;
  // Events are counted by their "data: " lines.
  auto events = [&] { return stream.count("data: "); };
  while (events() < 1 && MoreArrives(page)) stream += page.readAll();
  // Opening the stream sends the current state straight away as its first event.
  ASSERT_EQ(events(), 1);
  EXPECT_TRUE(stream.contains("text/event-stream"));
  EXPECT_EQ(program->Stage().Server()->OpenPages(), 1);

  // A change made at the panel, not through the server, must still reach the open page as an
  // event.
  panel().Press(PanelButtons::Bstart);  // from the panel, not through the server
  while (events() < 2 && MoreArrives(page)) stream += page.readAll();
  ASSERT_EQ(events(), 2);
  EXPECT_TRUE(stream.mid(stream.lastIndexOf("data: ")).contains("\"phase\":\"running\""));

  // The state's wall-clock stamp moves at every reading; alone it is no news.
  qint64 now = 1'000'000;
  // Each reading of the epoch clock moves it by 7 ms, so three pushes differ only in their stamp
  // and must send nothing new.
  program->Stage().SetEpochClock([&now] { return now += 7; });
  for (int i = 0; i < 3; ++i) program->Stage().Push();
  while (MoreArrives(page, 500)) stream += page.readAll();
  EXPECT_EQ(events(), 2);
}

TEST_F(StageServerTest, a_command_that_arrives_while_the_program_ends_is_not_carried_out) {
  QTcpSocket chair;
  chair.connectToHost(QHostAddress::LocalHost, Port());
  ASSERT_TRUE(chair.waitForConnected(5000));
  const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(Port()) + "\r\n";
  chair.write("GET /api/state HTTP/1.1\r\n" + host + "\r\n");
  QByteArray answer;
  while (!answer.endsWith("}") && MoreArrives(chair)) answer += chair.readAll();
  ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(40).toStdString();

  // Sent on the open connection, and still unread when the program ends.
  chair.write("POST /api/next HTTP/1.1\r\n" + host + "Authorization: Bearer " + kToken +
              "\r\nContent-Length: 0\r\n\r\n");
  chair.flush();
  // The command is flushed to the socket, then the program is destroyed before the event loop lets
  // the server read it.
  program.reset();

  chair.waitForReadyRead(1000);
  // Whatever comes back, if anything, must not report the command as carried out.
  EXPECT_FALSE(chair.readAll().contains("HTTP/1.1 200"));
}

TEST_F(StageServerTest, switched_off_there_is_no_socket) {
  QString error;
  // Default settings leave the server off, and no server object remains.
  EXPECT_TRUE(program->Stage().Apply({}, error));
  EXPECT_EQ(program->Stage().Server(), nullptr);
}

}  // namespace

TEST_F(StageServerTest, a_message_is_shown_and_cleared_through_the_api_and_bad_ones_are_refused) {
  const Answer shown =
      Ask("POST", QStringLiteral("/api/message"), kToken, R"({"text":"<b>请结束发言</b>","for":"everyone"})");
  EXPECT_EQ(shown.status, 200);
  EXPECT_EQ(shown.json().value(u"message").toString(), QStringLiteral("<b>请结束发言</b>"));
  EXPECT_EQ(shown.json().value(u"messageFor").toString(), QStringLiteral("everyone"));

  const struct {
    const char* what;
    QByteArray token, body;
    int status;
  } refused[] = {
      {"without the token", {}, R"({"text":"x"})", 401},
      {"a control character", kToken, R"({"text":"a\u0000b"})", 409},
      {"not JSON", kToken, "请结束发言", 409},
      {"over 200 characters", kToken, R"({"text":")" + QByteArray(201, 'x') + R"("})", 409},
      {"a body over the bound", kToken, QByteArray(9000, ' '), 413},
  };
  for (const auto& r : refused) {
    const Answer a = Ask("POST", QStringLiteral("/api/message"), r.token, r.body);
    EXPECT_EQ(a.status, r.status) << r.what;
    // A refused message leaves the shown message as it was.
    EXPECT_EQ(Ask("GET", QStringLiteral("/api/state")).json().value(u"message").toString(),
              QStringLiteral("<b>请结束发言</b>"))
        << r.what;
  }

  // Empty text clears the message.
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/message"), kToken, R"({"text":""})").status, 200);
  EXPECT_EQ(Ask("GET", QStringLiteral("/api/state")).json().value(u"message").toString(), QString());
}

TEST_F(StageServerTest, the_black_screen_is_set_turned_over_or_refused_outside_presentation) {
  const Answer outside = Ask("POST", QStringLiteral("/api/blackout"), kToken);
  // Outside presentation mode the black screen is refused, and the error names the mode.
  EXPECT_EQ(outside.status, 409);
  EXPECT_TRUE(outside.json().value(u"error").toString().contains(QStringLiteral("演示模式")));

  timer().SetPresenting(true);
  // {"on":true} sets the black screen rather than turning it over, so sending it twice leaves it
  // on.
  EXPECT_TRUE(
      Ask("POST", QStringLiteral("/api/blackout"), kToken, R"({"on":true})").json().value(u"blackout").toBool());
  EXPECT_TRUE(
      Ask("POST", QStringLiteral("/api/blackout"), kToken, R"({"on":true})").json().value(u"blackout").toBool());
  // With no body the black screen is turned over, here from on to off; a non-boolean "on" is
  // refused with 400 and leaves it off.
  EXPECT_FALSE(Ask("POST", QStringLiteral("/api/blackout"), kToken).json().value(u"blackout").toBool());
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/blackout"), kToken, R"({"on":"yes"})").status, 400);
  EXPECT_FALSE(timer().BlackedOut());
}

TEST_F(StageServerTest, the_openapi_description_is_served_and_names_exactly_the_routes_the_server_has) {
  const Answer api = Ask("GET", QStringLiteral("/api"));
  ASSERT_EQ(api.status, 200);
  const QJsonObject description = api.json();
  EXPECT_TRUE(description.value(u"openapi").toString().startsWith(QStringLiteral("3.")));
  const QJsonObject paths = description.value(u"paths").toObject();

  QStringList routes;
  // Every route's path item must have exactly one method, GET for a read and POST for a command;
  // the other method gets 405. A command without the token gets 401 and must be described with
  // security.
  for (const StageServer::ApiRoute& route : StageServer::ApiRoutes()) {
    const QString path = QString::fromLatin1(route.path);
    routes << path;
    const bool command = route.kind == StageServer::ApiRoute::Kind::Command;
    const QJsonObject item = paths.value(path).toObject();
    EXPECT_EQ(item.keys(), QStringList{command ? QStringLiteral("post") : QStringLiteral("get")}) << route.path;
    // Each route answers as described: reads to GET, commands to POST with the token.
    const Answer wrongMethod = Ask(command ? "GET" : "POST", path, kToken);
    EXPECT_EQ(wrongMethod.status, 405) << route.path;
    if (command) {
      EXPECT_EQ(Ask("POST", path).status, 401) << route.path;
      EXPECT_TRUE(item.value(u"post").toObject().contains(u"security")) << route.path;
    }
  }
  QStringList described = paths.keys();
  routes.sort();
  described.sort();
  // Sorted, the described paths and the server's routes must be the same list, so neither has an
  // entry the other lacks.
  EXPECT_EQ(described, routes);
  EXPECT_EQ(Ask("GET", QStringLiteral("/api/nothing")).status, 404);
}

TEST_F(StageServerTest, each_page_comes_in_the_programs_language_unless_its_address_asks_for_the_other) {
  // An overview source is given so that /overview is served in this test.
  program->Stage().SetOverview([] { return QByteArray("{}"); }, {});
  // The language a page names itself in, as served.
  const auto language = [this](const char* path) {
    const QByteArray page = Ask("GET", QString::fromLatin1(path)).body;
    const QByteArray start = R"(<html lang=")";
    const qsizetype at = page.indexOf(start);
    if (at < 0) return std::string("none");
    const qsizetype from = at + start.size();
    return page.mid(from, page.indexOf('"', from) - from).toStdString();
  };
  // lang=en or lang=zh in the address overrides the program's language, and EN in capitals still
  // works; any other value, even empty, falls back to the program's.
  const struct {
    InterfaceLanguage program;
    const char* path;
    std::string language;
  } cases[] = {
      {InterfaceLanguage::Chinese, "/", "zh-CN"},
      {InterfaceLanguage::Chinese, "/remote", "zh-CN"},
      {InterfaceLanguage::Chinese, "/overview", "zh-CN"},
      {InterfaceLanguage::Chinese, "/?lang=en", "en"},
      {InterfaceLanguage::Chinese, "/remote?lang=en&colours=safe", "en"},
      {InterfaceLanguage::Chinese, "/?lang=fr", "zh-CN"},
      {InterfaceLanguage::English, "/", "en"},
      {InterfaceLanguage::English, "/remote", "en"},
      {InterfaceLanguage::English, "/overview", "en"},
      {InterfaceLanguage::English, "/?lang=zh", "zh-CN"},
      {InterfaceLanguage::English, "/overview?lang=zh", "zh-CN"},
      {InterfaceLanguage::English, "/?lang=EN", "en"},
      {InterfaceLanguage::English, "/?lang=", "en"},
  };
  for (const auto& c : cases) {
    program->Stage().SetLanguage(c.program);
    EXPECT_EQ(language(c.path), c.language) << c.path << (c.program == InterfaceLanguage::English ? " (English)" : "");
  }
  // The words the pages take in either language.
  const Answer words = Ask("GET", QStringLiteral("/words.js"));
  EXPECT_EQ(words.status, 200);
  // The shared words file is served too and carries the remote's phase names.
  EXPECT_TRUE(words.body.contains("remotePhases")) << words.body.left(200).toStdString();
}

namespace {

// A hall with its name and tournament key: the director's notices through real HTTP.
class HallNoticeTest : public StageServerTest {
 protected:
  // Applies the settings again with a hall name and the hex of the MAC key derived from "the key".
  HallNoticeTest() {
    QString error;
    settings::RemoteSettings remote{.enabled = true, .port = 0, .lan = false, .tokenHash = StageServer::HashOf(kToken)};
    remote.hall = QStringLiteral("302 教室");
    remote.tournamentMac = tournament::MacKeyOf(QStringLiteral("the key")).toHex();
    EXPECT_TRUE(program->Stage().Apply(remote, error)) << error.toStdString();
  }
  // Signs a notice of the given kind and text with the key derived from `key`, stamped from the
  // current wall clock offset by inMs, with a fresh nonce.
  QByteArray Signed(tournament::Notice::Kind kind, const QString& text, qint64 inMs, const QString& key) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return tournament::SignNotice({kind, text, now + inMs, now, tournament::NewNonce()}, tournament::MacKeyOf(key));
  }
};

TEST_F(HallNoticeTest, a_countdown_signed_with_the_key_is_shown_on_the_stage_and_the_prompt_line_once) {
  const QByteArray countdown =
      Signed(tournament::Notice::Kind::Countdown, QStringLiteral("准备时间"), 900'000, QStringLiteral("the key"));

  // Notices need no Bearer token; the signature stands in for it, and the same bytes are sent
  // twice.
  const Answer taken = Ask("POST", QStringLiteral("/api/tournament"), {}, countdown);
  const Answer again = Ask("POST", QStringLiteral("/api/tournament"), {}, countdown);
  // Lets the accepted notice reach the timer's prompt line before it is checked.
  QApplication::processEvents();

  EXPECT_EQ(taken.status, 200) << taken.body.toStdString();
  // The second copy, with the same nonce, is refused as a replay with 403.
  EXPECT_EQ(again.status, 403);
  EXPECT_EQ(again.json().value(u"error").toString(), QStringLiteral("通知已收到过（重放）"));
  const QJsonObject state = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_EQ(state.value(u"hall").toString(), QStringLiteral("302 教室"));
  const QJsonObject notice = state.value(u"notice").toObject();
  EXPECT_EQ(notice.value(u"countdown").toString(), QStringLiteral("准备时间"));
  const int left = notice.value(u"left").toInt();
  // 900 000 ms is 900 seconds; the reading may fall just past a second's boundary, hence 899.
  EXPECT_TRUE(left == 900 || left == 899) << left;
  // The prompt line shows the countdown's text followed by its time.
  EXPECT_TRUE(timer().AALabel1->text().startsWith(QStringLiteral("准备时间 1")))
      << timer().AALabel1->text().toStdString();

  const Answer cancel = Ask("POST", QStringLiteral("/api/tournament"), {},
                            Signed(tournament::Notice::Kind::Cancel, {}, 0, QStringLiteral("the key")));
  QApplication::processEvents();

  EXPECT_EQ(cancel.status, 200);
  // The cancel notice clears the countdown from the state and from the prompt line.
  EXPECT_FALSE(Ask("GET", QStringLiteral("/api/state")).json().value(u"notice").toObject().contains(u"left"));
  EXPECT_FALSE(timer().AALabel1->text().startsWith(QStringLiteral("准备时间")));
}

TEST_F(HallNoticeTest, a_notice_with_another_key_or_none_is_refused_and_changes_nothing) {
  const struct {
    // A notice signed with another key, a body with no signature and an oversized body are each
    // refused with their own reason, and none gets 200.
    QByteArray body;
    const char16_t* reason;
  } cases[] = {
      {Signed(tournament::Notice::Kind::Message, QStringLiteral("请各场地准备开始"), 0, QStringLiteral("not the key")),
       u"签名无效（赛事密钥不符）"},
      {"{\"body\":\"{}\"}", u"签名无效（赛事密钥不符）"},
      {QByteArray(StageServer::kMaxBodyBytes + 1, 'x'), u"request too large"},
  };
  for (const auto& c : cases) {
    const Answer refused = Ask("POST", QStringLiteral("/api/tournament"), {}, c.body);
    EXPECT_EQ(refused.json().value(u"error").toString(), QString::fromUtf16(c.reason));
    EXPECT_NE(refused.status, 200);
  }
  // Notices are accepted only by POST.
  EXPECT_EQ(Ask("GET", QStringLiteral("/api/tournament")).status, 405);
  QApplication::processEvents();
  // No refused notice leaves a message in the state.
  EXPECT_TRUE(Ask("GET", QStringLiteral("/api/state"))
                  .json()
                  .value(u"notice")
                  .toObject()
                  .value(u"message")
                  .toString()
                  .isEmpty());
  // A hall is no director: it has no overview.
  EXPECT_EQ(Ask("GET", QStringLiteral("/overview")).status, 404);
  // A hall serves neither the overview page nor its cancel command, even with the token.
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/overview/cancel"), kToken).status, 404);
}

}  // namespace
