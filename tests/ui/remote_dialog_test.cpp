#include "ui/remote_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>

#include "program_fixture.h"
#include "stage/stage_server.h"
#include "ui/qr_code.h"

namespace {

// A port no one listens on now, so tests running side by side do not meet.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace

namespace {

using RemoteViewTest = ProgramFixture;

TEST_F(RemoteViewTest, the_window_menus_dialog_switches_the_view_on_and_keeps_only_the_tokens_hash) {
  Start();
  EXPECT_EQ(program->Stage().Server(), nullptr);  // off by default: no socket
  const quint16 port = FreePort();
  QString token;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->findChild<QSpinBox*>()->setValue(port);
    dialog->MakeToken();
    token = dialog->Token();
    dialog->accept();
  });
  timer().RemoteItem->trigger();

  ASSERT_EQ(token.size(), 32);
  ASSERT_NE(program->Stage().Server(), nullptr);
  EXPECT_EQ(program->Stage().Server()->Port(), port);
  const QByteArray stored = Get("vantorel.ini");
  const QByteArray section = "[remote]\r\nenabled=1\r\nport=" + QByteArray::number(port) +
                             "\r\nlan=0\r\ntoken=sha256:" + StageServer::HashOf(token.toLatin1());
  EXPECT_TRUE(stored.contains(section)) << stored.toStdString();
  EXPECT_FALSE(stored.contains(token.toLatin1())) << "the token itself is not stored";
}

TEST_F(RemoteViewTest, a_low_port_stays_and_a_code_is_offered_only_for_addresses_a_phone_can_reach) {
  Put("vantorel.ini", "[remote]\r\nenabled=0\r\nport=80\r\n");
  Start();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    EXPECT_EQ(dialog->findChild<QSpinBox*>()->value(), 80);
    auto* enabled = dialog->findChildren<QCheckBox*>().at(0);
    auto* lan = dialog->findChildren<QCheckBox*>().at(1);
    enabled->setChecked(true);
    dialog->show();
    auto* qr = dialog->findChild<QLabel*>(QStringLiteral("qr"));
    auto* hint = dialog->findChild<QLabel*>(QStringLiteral("phoneHint"));
    EXPECT_FALSE(qr->isVisible()) << "no code for 127.0.0.1";
    EXPECT_TRUE(hint->isVisible());
    lan->setChecked(true);
    bool reachable = false;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
      reachable |= a.protocol() == QHostAddress::IPv4Protocol && !a.isLoopback();
    EXPECT_EQ(qr->isVisible(), reachable);
    EXPECT_FALSE(hint->isVisible());

    auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("copyToken"));
    auto* remoteQr = dialog->findChild<QLabel*>(QStringLiteral("remoteQr"));
    auto* warning = dialog->findChild<QLabel*>(QStringLiteral("remoteWarning"));
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(remoteQr->isVisible()) << "no token made in this visit";
    dialog->MakeToken();
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->Token());
    // The chair's remote with the token in the fragment, and the warning beside it.
    EXPECT_EQ(remoteQr->isVisible(), reachable);
    EXPECT_EQ(warning->isVisible(), reachable);
    if (reachable) {
      EXPECT_TRUE(dialog->RemoteAddress().endsWith(QStringLiteral("/remote#token=") + dialog->Token()));
      EXPECT_TRUE(warning->text().contains(QStringLiteral("都能操控计时")));
    }
    enabled->setChecked(false);
    dialog->accept();
  });
  timer().RemoteItem->trigger();
  EXPECT_TRUE(Get("vantorel.ini").contains("port=80\r\n"));
}

TEST_F(RemoteViewTest, the_dialogs_ok_leaves_a_one_run_server_running) {
  program = std::make_unique<Program>(dir.path(), &clock);
  program->UseStagePort(0);
  program->Run();
  ASSERT_NE(program->Stage().Server(), nullptr);
  const quint16 port = program->Stage().Server()->Port();
  bool told = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    told = !dialog->findChild<QLabel*>(QStringLiteral("oneRun"))->isHidden();
    dialog->accept();  // stored as off
  });
  timer().RemoteItem->trigger();
  EXPECT_TRUE(told);
  ASSERT_NE(program->Stage().Server(), nullptr);
  EXPECT_EQ(program->Stage().Server()->Port(), port);
  EXPECT_TRUE(Get("vantorel.ini").contains("enabled=0"));
}

}  // namespace

namespace {

TEST(QrCodeTest, an_address_gives_a_code_with_its_quiet_zone_and_finder_patterns) {
  const QImage code = QrCode(QStringLiteral("http://192.168.1.20:8380/"), 2);
  ASSERT_FALSE(code.isNull());
  EXPECT_EQ(code.width(), code.height());
  EXPECT_EQ(code.pixelColor(1, 1), QColor(Qt::white));  // quiet zone
  const int module = 2, quiet = 4 * module;
  for (QPoint finder :
       {QPoint(quiet, quiet), QPoint(code.width() - quiet - 1, quiet), QPoint(quiet, code.height() - quiet - 1)})
    EXPECT_EQ(code.pixelColor(finder), QColor(Qt::black)) << finder.x() << "," << finder.y();
}

}  // namespace
