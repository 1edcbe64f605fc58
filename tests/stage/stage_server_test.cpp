#include "stage/stage_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>

#include "program_fixture.h"
#include "ui/setup_dialog.h"

namespace {

constexpr char kToken[] = "0123456789abcdef0123456789abcdef";

// Waits for more to read while the server, on this same thread, works.
bool MoreArrives(QTcpSocket& socket) {
  if (socket.bytesAvailable() > 0) return true;
  QSignalSpy arrived(&socket, &QIODevice::readyRead);
  return arrived.wait(5000);
}

// The whole program with its stage view on a free port of 127.0.0.1, asked
// through real HTTP.
class StageServerTest : public ProgramFixture {
 protected:
  StageServerTest() {
    Start();
    QString error;
    settings::RemoteSettings remote{.enabled = true, .port = 0, .lan = false, .tokenHash = StageServer::HashOf(kToken)};
    EXPECT_TRUE(program->Stage().Apply(remote, error)) << error.toStdString();
    base = QStringLiteral("http://127.0.0.1:%1").arg(program->Stage().Server()->Port());
  }

  struct Answer {
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
  };
  Answer Ask(const QByteArray& method, const QString& path, const QByteArray& token = {}, const QByteArray& body = {}) {
    QNetworkRequest request(QUrl(base + path));
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) {
      EXPECT_TRUE(finished.wait(5000));
    }
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return a;
  }
  QString Phase() { return Ask("GET", QStringLiteral("/api/state")).json().value(u"phase").toString(); }
  // One second of the turn, as the tick would serve it.
  void Second() {
    clock.Advance(1000);
    timer().dxfTimer1->Tick();
    timer().dxfTimer2->Tick();
  }

  QNetworkAccessManager network;
  QString base;
};

TEST_F(StageServerTest, the_state_follows_a_turn_through_its_cues) {
  setup().bzs->setText(QStringLiteral("5"));
  setup().bjs->setText(QStringLiteral("3"));
  setup().cs->setChecked(true);
  const QJsonObject idle = Ask("GET", QStringLiteral("/api/state")).json();
  for (const char* key :
       {"readout", "overtime", "overtimeVisible", "prompt", "promptVisible", "phase", "clock", "date"})
    EXPECT_TRUE(idle.contains(QString::fromLatin1(key))) << key;
  EXPECT_EQ(idle.value(u"phase").toString(), QStringLiteral("idle"));
  EXPECT_EQ(idle.value(u"date").toString(), QStringLiteral("2026年12月13日"));

  EXPECT_EQ(Ask("POST", QStringLiteral("/api/start"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("running"));
  for (int i = 0; i < 3; ++i) Second();
  const QJsonObject warning = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_EQ(warning.value(u"phase").toString(), QStringLiteral("warning"));
  EXPECT_TRUE(warning.value(u"promptVisible").toBool());
  EXPECT_EQ(warning.value(u"prompt").toString(), setup().Options().bjtsz);

  EXPECT_EQ(Ask("POST", QStringLiteral("/api/pause"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("paused"));
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/pause"), kToken).status, 200);  // continue
  EXPECT_EQ(Phase(), QStringLiteral("warning"));

  for (int i = 0; i < 4; ++i) Second();
  const QJsonObject overtime = Ask("GET", QStringLiteral("/api/state")).json();
  EXPECT_EQ(overtime.value(u"phase").toString(), QStringLiteral("overtime"));
  EXPECT_TRUE(overtime.value(u"overtimeVisible").toBool());
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/reset"), kToken).status, 200);
  EXPECT_EQ(Phase(), QStringLiteral("idle"));
}

TEST_F(StageServerTest, design_mode_placeholders_never_reach_the_page) {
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

TEST_F(StageServerTest, a_request_over_8_kib_is_refused_before_it_is_read_whole) {
  EXPECT_EQ(Ask("POST", QStringLiteral("/api/start"), kToken, QByteArray(9000, 'x')).status, 413);
  EXPECT_FALSE(timer().dxfTimer1->Running());

  // A head that never ends is cut off at the bound, without waiting for more.
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, program->Stage().Server()->Port());
  ASSERT_TRUE(socket.waitForConnected(5000));
  socket.write("GET / HTTP/1.1\r\nX-Long: " + QByteArray(10000, 'a'));
  QByteArray answer;
  while (!answer.endsWith('}') && MoreArrives(socket)) answer += socket.readAll();  // the JSON body ends it
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(40).toStdString();
  EXPECT_FALSE(answer.contains("Access-Control-Allow-Origin"));

  // The largest lengths must not wrap the bound's arithmetic into "complete".
  const struct {
    const char* length;
    const char* status;
  } lengths[] = {
      {"9223372036854775807", "413"}, {"9223372036854775800", "413"}, {"8193", "413"}, {"18446744073709551615", "400"}};
  for (const auto& c : lengths) {
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, program->Stage().Server()->Port());
    ASSERT_TRUE(raw.waitForConnected(5000));
    raw.write(QByteArray("POST /api/start HTTP/1.1\r\nAuthorization: Bearer ") + kToken +
              "\r\nContent-Length: " + c.length + "\r\n\r\nxy");
    QByteArray reply;
    while (!reply.endsWith('}') && MoreArrives(raw)) reply += raw.readAll();
    EXPECT_TRUE(reply.startsWith(QByteArray("HTTP/1.1 ").append(c.status)))
        << c.length << ": " << reply.left(40).toStdString();
    EXPECT_FALSE(timer().dxfTimer1->Running()) << c.length;
  }
}

TEST_F(StageServerTest, an_open_page_gets_each_change_pushed) {
  QTcpSocket page;
  page.connectToHost(QHostAddress::LocalHost, program->Stage().Server()->Port());
  ASSERT_TRUE(page.waitForConnected(5000));
  page.write("GET /api/events HTTP/1.1\r\nHost: x\r\n\r\n");
  QByteArray stream;
  auto events = [&] { return stream.count("data: "); };
  while (events() < 1 && MoreArrives(page)) stream += page.readAll();
  ASSERT_EQ(events(), 1);
  EXPECT_TRUE(stream.contains("text/event-stream"));
  EXPECT_EQ(program->Stage().Server()->OpenPages(), 1);

  panel().Press(PanelButtons::Bstart);  // from the panel, not through the server
  while (events() < 2 && MoreArrives(page)) stream += page.readAll();
  ASSERT_EQ(events(), 2);
  EXPECT_TRUE(stream.mid(stream.lastIndexOf("data: ")).contains("\"phase\":\"running\""));
}

TEST_F(StageServerTest, switched_off_there_is_no_socket) {
  QString error;
  EXPECT_TRUE(program->Stage().Apply({}, error));
  EXPECT_EQ(program->Stage().Server(), nullptr);
}

}  // namespace
