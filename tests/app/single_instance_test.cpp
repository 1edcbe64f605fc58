#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <future>

namespace {

// Another start of the program, in a thread of its own: its questions are
// answered by this thread's event loop, as two processes would be.
SingleInstance::Claim StartAgain(const QString& folder, int waitMs = 3000) {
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
  ASSERT_TRUE(running.Listen({}, [&](const QString& name) {
    received.push_back(name);
    return name == QStringLiteral("start") ? QString() : QStringLiteral("现在不能\n复位");
  }));

  EXPECT_EQ(SendFrom(folder.path(), QStringLiteral("start")).kind, SingleInstance::Answer::Done);
  const SingleInstance::Answer refused = SendFrom(folder.path(), QStringLiteral("reset"));
  EXPECT_EQ(refused.kind, SingleInstance::Answer::Refused);
  EXPECT_EQ(refused.reason, QStringLiteral("现在不能 复位"));  // one line
  EXPECT_EQ(received, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("reset")}));
  // No program for the folder: nothing is started, and the folder stays free.
  EXPECT_EQ(SendFrom(none.path(), QStringLiteral("start")).kind, SingleInstance::Answer::NoProgram);
  SingleInstance later(none.path());
  EXPECT_EQ(later.Take(), SingleInstance::Claim::Ours);
}

TEST(SingleInstance, a_second_start_for_the_same_folder_is_handed_to_the_first) {
  QTemporaryDir one, other;
  SingleInstance first(one.path());
  ASSERT_EQ(first.Take(), SingleInstance::Claim::Ours);
  int raised = 0;
  ASSERT_TRUE(first.Listen([&] { ++raised; }));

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
    ASSERT_EQ(silent.Take(), SingleInstance::Claim::Ours);  // holds the lock, never listens
    EXPECT_EQ(StartAgain(dir.path(), 300), SingleInstance::Claim::NoAnswer);
  }
  EXPECT_EQ(StartAgain(dir.path()), SingleInstance::Claim::Ours);
}

TEST(SingleInstance, a_request_that_is_not_ours_raises_nothing) {
  QTemporaryDir dir;
  SingleInstance first(dir.path());
  ASSERT_EQ(first.Take(), SingleInstance::Claim::Ours);
  int raised = 0;
  ASSERT_TRUE(first.Listen([&] { ++raised; }));
  for (const QByteArray& request : {QByteArray("quit\n"), QByteArray(200, 'r')}) {
    QLocalSocket peer;
    peer.connectToServer(SingleInstance::SocketPath(dir.path()));
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(request);
    peer.flush();
    for (int i = 0; i < 100 && peer.state() == QLocalSocket::ConnectedState; ++i) {
      QCoreApplication::processEvents();
      peer.waitForDisconnected(10);
    }
    EXPECT_NE(peer.state(), QLocalSocket::ConnectedState) << request.left(10).toStdString();
  }
  EXPECT_EQ(raised, 0);
}

}  // namespace
