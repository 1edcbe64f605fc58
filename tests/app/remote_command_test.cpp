/*
 * Checks that a failing command from any of three remote paths is answered to its caller and shown
 * in one non-modal message box. The three paths are the stage view's HTTP API, the command socket
 * of SingleInstance, and the program's queue used by shortcuts. The fixture loads a two-segment
 * format and enables the stage server with a token. It routes SingleInstance commands into
 * program->Queue and puts a directory where the record file was, so saving the time record fails
 * when the contest advances. A 10 ms timer closes and notes any modal dialog, so a modal box fails
 * the test instead of blocking it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>
#include <future>

#include "app/single_instance.h"
#include "program_fixture.h"
#include "stage/stage_server.h"
#include "ui/timer_window.h"

namespace {

using namespace Qt::StringLiterals;

// The token is stored only as StageServer::HashOf(kToken) in the stage settings and is sent raw as
// the bearer.
constexpr char kToken[] = "0123456789abcdef0123456789abcdef";
const char kTwo[] = R"({"name": "两段", "segments": [{"name": "甲", "standard": 60}, {"name": "乙", "standard": 60}]})";

// The whole program with its stage view and its command socket wired as the
// program's entry wires them, a 赛程 in use and its record no longer
// writable; error boxes are real, and any modal window is noted and closed.
class RemoteCommandTest : public ProgramFixture {
 protected:
  RemoteCommandTest() : instance(dir.path()) {
    QDir().mkpath(dir.filePath(u"formats"_s));
    // The format file is written before Start so the library loads it.
    Put("formats/two.json", kTwo);
    Start();
    const auto& formats = program->Contest().Library().formats;
    // The format is found by name because the test does not fix the library's order.
    for (size_t i = 0; i < formats.size(); ++i)
      if (formats[i].format.name == u"两段"_s) program->Contest().Use(static_cast<int>(i));
    QString error;
    EXPECT_TRUE(program->Stage().Apply(
        {.enabled = true, .port = 0, .lan = false, .tokenHash = StageServer::HashOf(kToken)}, error))
        << error.toStdString();
    EXPECT_EQ(instance.Take(), SingleInstance::Claim::Ours);
    EXPECT_TRUE(instance.Listen({}, [this](const QString& name, SingleInstance::Reply reply) {
      // The success flag is dropped and only the text is passed on. An empty text means done, and
      // anything else is the reason for a refusal.
      program->Queue(name, [reply](bool, const QString& text) { reply(text); });
    }));
    QFile::remove(program->Contest().Record().Path());
    // With a directory at the record's path, writing the record fails on every advance.
    QDir().mkpath(program->Contest().Record().Path());  // a folder in the record's place
    error_box::SetHandler({});
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modals << modal->windowTitle();
        modal->reject();
      }
    });
    // The watcher polls every 10 ms, so a modal dialog is closed and noted instead of blocking the
    // test.
    watcher.start(10);
  }
  ~RemoteCommandTest() override {
    watcher.stop();
    // The watcher is stopped before leftover boxes are deleted, so it cannot touch a dialog being
    // destroyed.
    qDeleteAll(Boxes());
  }

  // The first segment running for a second.
  void Running() {
    // The first segment is chosen and started, the fake clock advanced 1000 ms and the timer
    // ticked once. The next advance then has time to record and fails to save it.
    program->Contest().Choose(0);
    panel().Press(PanelButtons::Bstart);
    clock.Advance(1000);
    timer().dxfTimer1->Tick();
  }
  QList<QMessageBox*> Boxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    return boxes;
  }

  SingleInstance instance;
  QTimer watcher;
  QStringList modals;
  QNetworkAccessManager network;
};

TEST_F(RemoteCommandTest, an_error_from_a_remote_command_is_answered_to_its_caller_and_shown_without_a_modal_box) {
  struct Said {
    bool failed;  // the caller was told it went wrong
    QString text;
  };
  const struct {
    const char* way;
    std::function<Said()> send;
  } ways[] = {
      {"the stage view",
       [this] {
         // POST /api/next is sent with the bearer token. A failure is expected as HTTP 500 with
         // the reason in the JSON "error" field.
         QNetworkRequest request(QUrl(u"http://127.0.0.1:%1/api/next"_s.arg(program->Stage().Server()->Port())));
         request.setRawHeader("Authorization", QByteArray("Bearer ") + kToken);
         QNetworkReply* reply = network.post(request, QByteArray());
         QSignalSpy finished(reply, &QNetworkReply::finished);
         // The spy is created after the post, so a reply that has already finished is not waited
         // for.
         if (!reply->isFinished()) finished.wait(5000);
         reply->deleteLater();
         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
         return Said{status == 500, QJsonDocument::fromJson(reply->readAll()).object().value(u"error").toString()};
       }},
      {"the command line",
       [this] {
         // Send blocks until answered, so it runs on another thread while this thread's event loop
         // serves the socket.
         auto answer = std::async(std::launch::async, [this] { return SingleInstance(dir.path()).Send(u"next"_s); });
         while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
           QCoreApplication::processEvents();
         const SingleInstance::Answer a = answer.get();
         return Said{a.kind == SingleInstance::Answer::Refused, a.reason};
       }},
      {"a shortcut",  // as the shortcuts and the clicker send it: nobody waits for an answer
       [this] {
         // This path has no answer channel, so failed is always true and the text is taken from
         // the box, waiting at most 50 × 10 ms.
         program->Queue(u"next"_s);
         for (int i = 0; i < 50 && Boxes().isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
         return Said{true, Boxes().isEmpty() ? QString() : Boxes()[0]->text()};
       }},
  };
  for (const auto& way : ways) {
    Running();

    const Said said = way.send();

    EXPECT_TRUE(modals.isEmpty()) << way.way << ": " << modals.join(u", "_s).toStdString();
    EXPECT_TRUE(said.failed) << way.way;
    EXPECT_TRUE(said.text.startsWith(u"无法保存用时记录"_s)) << way.way << ": " << said.text.toStdString();
    // The contest still moved on to the second segment even though saving failed.
    EXPECT_EQ(program->Contest().Current()->name, u"乙"_s) << way.way;
    const QList<QMessageBox*> shown = Boxes();
    ASSERT_EQ(shown.size(), 1) << way.way;
    EXPECT_FALSE(shown[0]->isModal()) << way.way;
    EXPECT_EQ(shown[0]->text(), said.text) << way.way;
    // Boxes are deleted and the noted modals cleared, so each way is checked on its own.
    qDeleteAll(shown);
    modals.clear();
  }
}

}  // namespace
