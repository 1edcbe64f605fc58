/*
 * Tests the OSC control path over real UDP on 127.0.0.1. A Console sends packets built with liblo,
 * and its replies are decoded back into an address and one text value. OscCommandTest starts the
 * whole program with OSC on a free port and checks commands, refusals and flood handling.
 * OscServerTest builds the server alone, with a command hook that records each call, a state hook,
 * a clock set by hand and a fake periodic timer, so subscriptions and the per-second feedback run
 * deterministically. Waiting for replies runs the event loop, and that is when the server on this
 * thread reads and answers.
 */
#include <gtest/gtest.h>
#include <lo/lo_lowlevel.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>

#include "control/operator_message.h"
#include "fakes.h"
#include "osc/osc_server.h"
#include "program_fixture.h"
#include "ui/timer_window.h"

namespace {

using namespace Qt::StringLiterals;

// An OSC message as a console sends it, made by liblo.
QByteArray Packet(const char* path, const std::vector<std::variant<int, float, const char*>>& args = {}) {
  // Each variant alternative adds exactly one argument: an int as int32, a float as float, a const
  // char* as string. The three get_if checks exclude one another.
  lo_message m = lo_message_new();
  for (const auto& a : args) {
    if (const int* i = std::get_if<int>(&a)) lo_message_add_int32(m, *i);
    if (const float* f = std::get_if<float>(&a)) lo_message_add_float(m, *f);
    if (const char* const* s = std::get_if<const char*>(&a)) lo_message_add_string(m, *s);
  }
  size_t size = 0;
  // Passing nullptr makes liblo allocate the buffer and report its length in size. The bytes are
  // copied into the QByteArray and the buffer is then released with std::free.
  void* data = lo_message_serialise(m, path, nullptr, &size);
  lo_message_free(m);
  QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
  std::free(data);
  return bytes;
}

// A reply: its address and its one argument, as text.
struct Reply {
  QByteArray address;
  QString value;
};
Reply Read(QByteArray packet) {
  // A null path means the bytes do not start like an OSC message, so deserialising is skipped and
  // the reply becomes "(malformed)".
  const char* path = lo_get_path(packet.data(), packet.size());
  int result = 0;
  lo_message m = path ? lo_message_deserialise(packet.data(), static_cast<size_t>(packet.size()), &result) : nullptr;
  if (!m) return {"(malformed)", {}};
  Reply reply{path, {}};
  // Only single-argument replies fill value. An 'i' argument is printed in decimal, and any other
  // type is read as a UTF-8 string starting at the argument. Replies with zero or several
  // arguments keep an empty value.
  if (lo_message_get_argc(m) == 1) {
    lo_arg* arg = lo_message_get_argv(m)[0];
    reply.value = lo_message_get_types(m)[0] == 'i' ? QString::number(arg->i) : QString::fromUtf8(&arg->s);
  }
  lo_message_free(m);
  return reply;
}

// A console on 127.0.0.1 talking to a server on this thread: waiting for a
// reply runs the event loop, so the server reads and answers meanwhile.
class Console {
 public:
  explicit Console(quint16 port, const QHostAddress& from = QHostAddress::LocalHost) : port_(port) {
    // Port 0 picks any free port on `from`, so the server sees a distinct sender address and
    // answers to it. The thousand-address test depends on this.
    socket_.bind(from, 0);
  }
  void Send(const QByteArray& packet) { socket_.writeDatagram(packet, QHostAddress::LocalHost, port_); }
  // What has come within `ms` of quiet.
  std::vector<Reply> Replies(int ms = 1000) {
    std::vector<Reply> replies;
    // The spy exists before the first drain, so a datagram landing between draining and waiting
    // still ends the wait.
    QSignalSpy arrived(&socket_, &QUdpSocket::readyRead);
    // The loop drains everything pending, then waits up to ms for more. It returns only after a
    // full ms of quiet, so each call takes at least ms even when nothing comes.
    do {
      while (socket_.hasPendingDatagrams()) replies.push_back(Read(socket_.receiveDatagram().data()));
    } while (arrived.wait(ms));
    return replies;
  }
  // The first reply at `address`, waiting at most a few seconds.
  std::optional<Reply> First(const QByteArray& address) {
    // Everything that arrives before 300 ms of quiet is consumed, including replies at other
    // addresses. Those are lost to later calls.
    for (const Reply& r : Replies(300))
      if (r.address == address) return r;
    return std::nullopt;
  }

 private:
  quint16 port_;
  QUdpSocket socket_;
};

// The whole program with OSC on a free port of 127.0.0.1, driven through real UDP.
class OscCommandTest : public ProgramFixture {
 protected:
  OscCommandTest() {
    Start();
    QString error;
    // Port 0 asks for any free port. The real port is read back from the server once Apply has
    // succeeded.
    EXPECT_TRUE(program->Osc().Apply({.enabled = true, .port = 0, .lan = false, .allowed = {}}, error))
        << error.toStdString();
    port = program->Osc().Server()->Port();
  }
  QString Phase() { return program->Stage().Current().phase; }
  quint16 port = 0;
};

TEST_F(OscCommandTest, commands_go_the_way_every_other_does_and_a_refusal_says_why) {
  Console console(port);

  // A bare start must succeed with no error reply and leave the phase at running.
  console.Send(Packet("/jsq/start"));
  EXPECT_FALSE(console.First("/jsq/error"));
  EXPECT_EQ(Phase(), u"running"_s);

  // A float 1.0 acts as a button press. Because the timer is already running, the start is refused
  // and the reason comes back at /jsq/error.
  console.Send(Packet("/jsq/start", {1.0f}));  // a button: already running
  const auto refused = console.First("/jsq/error");
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->value.contains(u"现在不能开始"_s)) << refused->value.toStdString();

  // A float 0.0 is a release and does nothing. The next assertions check that it and the message
  // together produce no error.
  console.Send(Packet("/jsq/pause", {0.0f}));  // the button let go: nothing
  console.Send(Packet("/jsq/message", {"请结束发言", "everyone"}));
  EXPECT_FALSE(console.First("/jsq/error"));
  EXPECT_EQ(Phase(), u"running"_s);
  EXPECT_EQ(program->Messages().Current()->text, u"请结束发言"_s);
  EXPECT_EQ(timer().MessageText(), u"请结束发言"_s);

  // Blackout is refused until the timer window is presenting, and the error names that mode. The
  // second attempt, after SetPresenting(true), succeeds.
  console.Send(Packet("/jsq/blackout", {1}));  // not in 演示模式
  const auto blackout = console.First("/jsq/error");
  ASSERT_TRUE(blackout);
  EXPECT_TRUE(blackout->value.contains(u"演示模式"_s));
  timer().SetPresenting(true);
  console.Send(Packet("/jsq/blackout", {1}));
  EXPECT_FALSE(console.First("/jsq/error"));
  EXPECT_TRUE(timer().BlackedOut());
}

TEST_F(OscCommandTest, bad_packets_are_refused_with_an_error_and_change_nothing) {
  Console console(port);
  QByteArray bundle("#bundle\0", 8);
  // The header is followed by an all-zero 8-byte time tag and the element size 0x10 = 16. That
  // equals the size of the start packet: "/jsq/start" plus NUL padded to 12 bytes, plus "," padded
  // to 4. The bundle is therefore well formed, yet it must still be refused, and its start must
  // not run.
  bundle += QByteArray(8, '\0') + QByteArray("\0\0\0\x10", 4) + Packet("/jsq/start");
  const struct {
    const char* what;
    QByteArray packet;
  } cases[] = {
      {"over-long", Packet("/jsq/message", {QByteArray(3000, 'x').constData()})},
      {"not OSC", "GET / HTTP/1.1\r\n\r\n"},
      {"cut short", Packet("/jsq/message", {"请结束发言"}).left(20)},
      {"a bundle", bundle},
      {"a number for a message", Packet("/jsq/message", {5})},
      {"a string for the black screen", Packet("/jsq/blackout", {"on"})},
      {"an unknown address", Packet("/jsq/explode")},
      {"markup with a control character", Packet("/jsq/message", {"<b>\x1b[31m</b>"})},
  };
  // Each case must draw its own error reply. First drains until quiet, so one case's reply cannot
  // satisfy the next case.
  for (const auto& c : cases) {
    console.Send(c.packet);
    EXPECT_TRUE(console.First("/jsq/error")) << c.what;
  }
  // None of the refused packets changed anything, the start inside the bundle included.
  EXPECT_EQ(Phase(), u"idle"_s);
  EXPECT_FALSE(program->Messages().Current());
  // Still listening.
  console.Send(Packet("/jsq/start"));
  // This only runs the loop long enough for the start to be carried out.
  console.Replies(200);
  EXPECT_EQ(Phase(), u"running"_s);
}

TEST_F(OscCommandTest, a_flood_is_read_in_bounded_batches_between_the_loops_other_work) {
  Console console(port);
  constexpr int kSent = 3000;
  // All 3000 datagrams are queued before the loop runs. The socket buffer may drop some, so the
  // checks below compare against Refused, not kSent.
  for (int i = 0; i < kSent; ++i) console.Send(Packet("/jsq/explode"));
  OscServer& server = *program->Osc().Server();

  // One pass of the loop reads at most kBatch datagrams, leaving the rest for later passes.
  QCoreApplication::processEvents();
  EXPECT_LE(server.Received(), OscServer::kBatch);
  // Pumping stops when every sent datagram is counted or after 10000 passes, because dropped
  // datagrams can keep Received below kSent.
  for (int i = 0; i < 10000 && server.Received() < kSent; ++i) QCoreApplication::processEvents();
  // What the socket's buffer held, all read; none of it carried out.
  EXPECT_GT(server.Received(), OscServer::kBatch);
  // Every datagram read was refused, since /jsq/explode is not a known address.
  EXPECT_EQ(server.Received(), server.Refused());
  EXPECT_EQ(Phase(), u"idle"_s);
}

// The server alone, with its second fired by hand and its time injected.
class OscServerTest : public testing::Test {
 protected:
  OscServerTest() {
    auto fake = std::make_unique<FakePeriodicTimer>();
    // The raw pointer is taken before ownership moves into the server. Second uses it to fire the
    // timer.
    tick = fake.get();
    server = std::make_unique<OscServer>(
        OscServer::Hooks{[this](const QString& command, const QString&, OscServer::Reply reply) {
                           ran << command;
                           reply(true, {});
                         },
                         [this] { return state; }, [this] { return nowMs; }},
        std::move(fake));
    QString error;
    // Port 0 lets the server pick a free port, which the tests read back with Port().
    EXPECT_TRUE(server->Listen(0, false, {}, error)) << error.toStdString();
  }
  // This simulates one elapsed second. The clock and the remaining count change first, so the push
  // triggered by Fire sees the new values.
  void Second() {
    nowMs += 1000;
    --state.left;
    tick->Fire();
  }
  std::vector<QString> Lefts(Console& console) {
    std::vector<QString> lefts;
    for (const Reply& r : console.Replies(300))
      if (r.address == "/jsq/left") lefts.push_back(r.value);
    return lefts;
  }

  FakePeriodicTimer* tick = nullptr;
  // The fields, in order, are left 10, phase running, readout, segment and cue. Second lowers left
  // by one.
  osc::Feedback state{10, u"running"_s, u"00:00:10"_s, u"正方一辩"_s, u"green"_s};
  int64_t nowMs = 0;
  QStringList ran;
  std::unique_ptr<OscServer> server;
};

TEST_F(OscServerTest, a_subscriber_gets_the_state_at_once_at_each_second_and_at_each_change_until_it_goes_silent) {
  Console console(server->Port());
  console.Send(Packet("/jsq/subscribe"));
  // Subscribing answers at once with five messages in a fixed order, and segment is the fourth.
  const std::vector<Reply> first = console.Replies(300);
  ASSERT_EQ(first.size(), 5u);
  const std::vector<QByteArray> addresses{"/jsq/left", "/jsq/phase", "/jsq/readout", "/jsq/segment", "/jsq/cue"};
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].address, addresses[i]);
  EXPECT_EQ(first[3].value, u"正方一辩"_s);

  Second();
  Second();
  // Two seconds from left = 10 give 9 and then 8.
  EXPECT_EQ(Lefts(console), (std::vector<QString>{u"9"_s, u"8"_s}));
  state.phase = u"paused"_s;
  // Push sends all five messages only when the state differs from what was last sent. The repeat
  // sends nothing, so exactly five arrive.
  server->Push();
  server->Push();  // unchanged: not sent again
  const std::vector<Reply> change = console.Replies(300);
  ASSERT_EQ(change.size(), 5u);
  EXPECT_EQ(change[1].value, u"paused"_s);

  // Renewed at 50 s, so still there at 60; silent from then, gone at 110.
  nowMs = 50'000;
  console.Send(Packet("/jsq/subscribe"));
  console.Replies(300);
  nowMs = 60'000;
  // Second moves the clock to 61 000 ms, 11 s after the renewal, and the subscriber still gets its
  // /jsq/left.
  Second();
  EXPECT_EQ(Lefts(console).size(), 1u);
  nowMs = 109'000;
  // Second moves the clock to 110 000 ms, 60 000 ms after the last subscribe. The subscriber is
  // then dropped, so it hears nothing and the count is 0.
  Second();
  EXPECT_TRUE(Lefts(console).empty());
  EXPECT_EQ(server->Subscribed().Count(), 0u);
}

TEST_F(OscServerTest, a_subscriber_may_name_the_port_its_feedback_goes_to) {
  Console sender(server->Port());
  QUdpSocket listening;
  ASSERT_TRUE(listening.bind(QHostAddress::LocalHost, 0));
  // The int argument names the port for the feedback. The sending socket itself gets no reply.
  sender.Send(Packet("/jsq/subscribe", {static_cast<int>(listening.localPort())}));
  EXPECT_TRUE(sender.Replies(300).empty());

  Second();
  QSignalSpy arrived(&listening, &QUdpSocket::readyRead);
  std::vector<Reply> heard;
  do {
    while (listening.hasPendingDatagrams()) heard.push_back(Read(listening.receiveDatagram().data()));
  } while (heard.size() < 10 && arrived.wait(1000));
  // Entries 0–4 are the state sent on subscribing and 5–9 come from Second, so heard[5] is
  // /jsq/left with 10 − 1 = 9.
  ASSERT_EQ(heard.size(), 10u);  // the state at once, then the second's
  EXPECT_EQ(heard[5].address, "/jsq/left");
  EXPECT_EQ(heard[5].value, u"9"_s);
}

TEST_F(OscServerTest, an_unsubscribed_client_gets_nothing_more) {
  Console console(server->Port());
  console.Send(Packet("/jsq/subscribe"));
  console.Replies(300);
  console.Send(Packet("/jsq/unsubscribe"));
  console.Replies(300);

  // After unsubscribing, a second passing must push nothing to this client.
  Second();

  EXPECT_TRUE(Lefts(console).empty());
}

TEST_F(OscServerTest, subscriptions_from_a_thousand_addresses_keep_the_cap) {
  for (int i = 0; i < 1000; ++i) {
    // Each client binds a distinct source address, 127.0.(1 + i/250).(1 + i%250). For example, i =
    // 251 gives 127.0.2.2. The Console is destroyed each iteration, but its subscription stays
    // with the server.
    Console console(server->Port(), QHostAddress(QStringLiteral("127.0.%1.%2").arg(1 + i / 250).arg(1 + i % 250)));
    console.Send(Packet("/jsq/subscribe"));
    // Read as they come: a thousand at once would overflow the socket's buffer.
    for (int j = 0; j < 100 && server->Received() <= i; ++j) QCoreApplication::processEvents();
  }

  EXPECT_EQ(server->Received(), 1000);
  EXPECT_EQ(server->Subscribed().Count(), osc::Subscribers::kCap);
  // Only kCap subscriptions are kept, and every one past the cap is refused.
  EXPECT_EQ(server->Refused(), 1000 - static_cast<long long>(osc::Subscribers::kCap));
}

}  // namespace
