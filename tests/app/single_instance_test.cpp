/*
 * Tests SingleInstance, which claims a settings folder for one running program and serves a local
 * socket that later starts and command lines reach it through. Take claims the folder and Listen
 * serves it. A second process is imitated by a std::async thread, while this thread pumps the
 * event loop that the listener answers from. The cases cover command answers, a message of the
 * longest text, replies to peers that have left, a cap on silent peers, recovery after descriptors
 * run out, hand-over of a second start, a holder that never answers, and requests in a foreign
 * form.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <future>

#include "control/commands.h"
#include "control/operator_message.h"

namespace {

// Another start of the program, in a thread of its own: its questions are
// answered by this thread's event loop, as two processes would be.
SingleInstance::Claim StartAgain(const QString& folder, int waitMs = 3000) {
  // The claim runs on a worker thread while this thread processes events every 5 ms. A direct call
  // would block the only loop that can answer it.
  auto claim = std::async(std::launch::async, [&] { return SingleInstance(folder).Take(waitMs); });
  while (claim.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QCoreApplication::processEvents();
  return claim.get();
}

// A command line's command, sent from a thread of its own.
SingleInstance::Answer SendFrom(const QString& folder, const QString& command) {
  auto answer = std::async(std::launch::async, [&] { return SingleInstance(folder).Send(command); });
  while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QCoreApplication::processEvents();
  return answer.get();
}

TEST(SingleInstance, a_command_is_carried_out_by_the_running_program_or_refused_with_its_reason) {
  QTemporaryDir folder, none;
  SingleInstance running(folder.path());
  ASSERT_EQ(running.Take(), SingleInstance::Claim::Ours);
  std::vector<QString> received;
  // Answered from the event loop, after the handler has returned, as the program does.
  ASSERT_TRUE(running.Listen({}, [&](const QString& name, SingleInstance::Reply reply) {
    received.push_back(name);
    // Replying from a zero-delay timer answers after the handler has returned. Start gets an empty
    // text, giving Done; any non-empty text makes a Refused answer.
    QTimer::singleShot(0, [name, reply] {
      reply(name == QStringLiteral("start")   ? QString()
            : name == QStringLiteral("reset") ? QStringLiteral("现在不能\n复位")
                                              : QStringLiteral("未知的命令：") + name);
    });
  }));

  const struct {
    QString command;
    SingleInstance::Answer::Kind kind;
    QString reason;
  } cases[] = {
      {QStringLiteral("start"), SingleInstance::Answer::Done, {}},
      {QStringLiteral("reset"), SingleInstance::Answer::Refused, QStringLiteral("现在不能 复位")},    // one line
      {QStringLiteral("开始"), SingleInstance::Answer::Refused, QStringLiteral("未知的命令：开始")},  // not Latin-1
  };
  for (const auto& c : cases) {
    const SingleInstance::Answer answer = SendFrom(folder.path(), c.command);
    EXPECT_EQ(answer.kind, c.kind) << c.command.toStdString();
    EXPECT_EQ(answer.reason, c.reason) << c.command.toStdString();
  }
  EXPECT_EQ(received, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("reset"), QStringLiteral("开始")}));
  // No program for the folder: nothing is started, and the folder stays free.
  EXPECT_EQ(SendFrom(none.path(), QStringLiteral("start")).kind, SingleInstance::Answer::NoProgram);
  SingleInstance later(none.path());
  EXPECT_EQ(later.Take(), SingleInstance::Claim::Ours);
}

TEST(SingleInstance, a_message_of_the_longest_text_arrives_whole) {
  QTemporaryDir folder;
  SingleInstance running(folder.path());
  ASSERT_EQ(running.Take(), SingleInstance::Claim::Ours);
  QString received;
  ASSERT_TRUE(running.Listen({}, [&](const QString& line, SingleInstance::Reply reply) {
    received = line;
    reply({});
  }));
  // 200 characters outside the basic plane, four bytes each.
  const QString line =
      CommandCall{QStringLiteral("message"),
                  OperatorMessage{QStringLiteral("😀").repeated(OperatorMessage::kMaxLength)}.ToArgument()}
          .ToLine();

  EXPECT_EQ(SendFrom(folder.path(), line).kind, SingleInstance::Answer::Done);
  EXPECT_EQ(received, line);
}

TEST(SingleInstance, an_answer_for_a_peer_that_has_gone_is_dropped) {
  QTemporaryDir folder;
  SingleInstance running(folder.path());
  ASSERT_EQ(running.Take(), SingleInstance::Claim::Ours);
  SingleInstance::Reply later;
  // The reply is stored without being called, so it can be used after the peer has gone.
  ASSERT_TRUE(running.Listen({}, [&](const QString&, SingleInstance::Reply reply) { later = std::move(reply); }));
  {
    QLocalSocket peer;
    peer.connectToServer(SingleInstance::SocketPath(folder.path()));
    ASSERT_TRUE(peer.waitForConnected(1000));
    // The peer writes the request in its wire form directly and waits up to 200 × 10 ms for the
    // handler to run.
    peer.write("command next\n");
    peer.flush();
    for (int i = 0; i < 200 && !later; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(later);
  }  // the command line gave up
  // Running deferred deletes lets the listener notice the closed peer and free its connection
  // before the stored reply is used.
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  later(QStringLiteral("无法保存用时记录"));  // written to nothing, freed nothing twice
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  // The listener still works afterwards: a second start is handed over.
  EXPECT_EQ(StartAgain(folder.path()), SingleInstance::Claim::Handed);
}

TEST(SingleInstance, silent_peers_past_the_cap_go_and_a_command_still_gets_through) {
  QTemporaryDir folder;
  SingleInstance running(folder.path());
  ASSERT_EQ(running.Take(), SingleInstance::Claim::Ours);
  ASSERT_TRUE(running.Listen({}, [](const QString&, SingleInstance::Reply reply) { reply({}); }));
  std::vector<std::unique_ptr<QLocalSocket>> silent;
  // Three times kMaxPeers clients connect and never write, with one event pass after each
  // connection.
  for (int i = 0; i < 3 * SingleInstance::kMaxPeers; ++i) {
    silent.push_back(std::make_unique<QLocalSocket>());
    silent.back()->connectToServer(SingleInstance::SocketPath(folder.path()));
    ASSERT_TRUE(silent.back()->waitForConnected(1000));
    QCoreApplication::processEvents();
  }
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

  EXPECT_EQ(SendFrom(folder.path(), QStringLiteral("pause")).kind, SingleInstance::Answer::Done);
  for (auto& peer : silent)
    if (peer->state() == QLocalSocket::ConnectedState) peer->waitForDisconnected(0);
  const auto held = std::count_if(silent.begin(), silent.end(),
                                  [](const auto& peer) { return peer->state() == QLocalSocket::ConnectedState; });
  // At most kMaxPeers silent peers remain connected.
  EXPECT_LE(held, SingleInstance::kMaxPeers);
}

TEST(SingleInstance, a_socket_closed_for_want_of_descriptors_listens_again) {
  QTemporaryDir folder;
  SingleInstance running(folder.path(), 0);
  ASSERT_EQ(running.Take(), SingleInstance::Claim::Ours);
  ASSERT_TRUE(running.Listen({}, [](const QString&, SingleInstance::Reply reply) { reply({}); }));
  const QByteArray path = QFile::encodeName(SingleInstance::SocketPath(folder.path()));
  // The peer's socket is made before the limit is lowered, so it still exists once descriptors run
  // out.
  const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(peer, 0);

  // Every descriptor taken, then a peer the program cannot accept.
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  // dup returns the lowest free descriptor, and closing it again leaves that number free.
  const int lowest = ::dup(0);
  ::close(lowest);
  rlimit low = was;
  // The soft limit becomes lowest + 16. For example, lowest 12 gives 28, so dup fails once
  // descriptors up to 27 are used.
  low.rlim_cur = static_cast<rlim_t>(lowest) + 16;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  // Remaining descriptors are taken until dup fails, at most 64 of them.
  for (int fd; taken.size() < 64 && (fd = ::dup(0)) >= 0;) taken.push_back(fd);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path is cut to leave room for the terminating zero, which the zeroed address supplies.
  std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
  // connect returns 0 for a listening Unix socket, yet the program has no descriptor left to
  // accept it.
  ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Descriptors are released and the limit restored, then events are pumped so the listener can
  // open its socket again.
  for (int fd : taken) ::close(fd);
  ::close(peer);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The socket file exists again, and a command gets through.
  EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(path)));
  EXPECT_EQ(SendFrom(folder.path(), QStringLiteral("pause")).kind, SingleInstance::Answer::Done);
}

TEST(SingleInstance, a_second_start_for_the_same_folder_is_handed_to_the_first) {
  QTemporaryDir one, other;
  SingleInstance first(one.path());
  ASSERT_EQ(first.Take(), SingleInstance::Claim::Ours);
  int raised = 0;
  ASSERT_TRUE(first.Listen([&] { ++raised; }));

  // The second start is handed over, and the first instance's raise callback runs exactly once.
  EXPECT_EQ(StartAgain(one.path()), SingleInstance::Claim::Handed);
  EXPECT_EQ(raised, 1);
  // Another settings folder is another program.
  SingleInstance elsewhere(other.path());
  EXPECT_EQ(elsewhere.Take(), SingleInstance::Claim::Ours);
}

TEST(SingleInstance, a_holder_that_does_not_answer_is_reported_and_a_gone_one_frees_the_folder) {
  QTemporaryDir dir;
  {
    SingleInstance silent(dir.path());
    // Without Listen, nothing answers, so a claim waiting 300 ms reports NoAnswer.
    ASSERT_EQ(silent.Take(), SingleInstance::Claim::Ours);  // holds the lock, never listens
    EXPECT_EQ(StartAgain(dir.path(), 300), SingleInstance::Claim::NoAnswer);
  }
  // The silent holder was destroyed at the end of its scope, so the folder can be claimed again.
  EXPECT_EQ(StartAgain(dir.path()), SingleInstance::Claim::Ours);
}

TEST(SingleInstance, a_request_that_is_not_ours_raises_nothing) {
  QTemporaryDir dir;
  SingleInstance first(dir.path());
  ASSERT_EQ(first.Take(), SingleInstance::Claim::Ours);
  int raised = 0;
  ASSERT_TRUE(first.Listen([&] { ++raised; }));
  // Both requests are in a foreign form: an unknown word, and 200 bytes with no newline. The
  // server must close each connection without raising.
  for (const QByteArray& request : {QByteArray("quit\n"), QByteArray(200, 'r')}) {
    QLocalSocket peer;
    peer.connectToServer(SingleInstance::SocketPath(dir.path()));
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(request);
    peer.flush();
    // The loop pumps up to 100 times, waiting 10 ms each, until the server closes the connection.
    for (int i = 0; i < 100 && peer.state() == QLocalSocket::ConnectedState; ++i) {
      QCoreApplication::processEvents();
      peer.waitForDisconnected(10);
    }
    EXPECT_NE(peer.state(), QLocalSocket::ConnectedState) << request.left(10).toStdString();
  }
  EXPECT_EQ(raised, 0);
}

}  // namespace
