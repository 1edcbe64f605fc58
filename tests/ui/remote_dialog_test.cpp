/*
 * Drives the remote-view dialog opened from the timer window's menu, plus the dialog placement
 * helper and the QR code generator. Because the dialog runs modally, each test queues a zero-delay
 * timer and then triggers the menu item. The timer fires inside the dialog's own event loop, finds
 * the dialog as the active modal widget, changes its controls and closes it. The test then checks
 * the stage server and the stored vantorel.ini, set up and read through ProgramFixture's Start,
 * Put and Get.
 */
#include "ui/remote_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>

#include "desktop/frame_placement.h"
#include "program_fixture.h"
#include "stage/stage_server.h"
#include "tournament/notice.h"
#include "ui/qr_code.h"

namespace {

// A port no one listens on now, so tests running side by side do not meet.
quint16 FreePort() {
  // Listening on port 0 lets the system pick an unused port. The probe is destroyed on return,
  // which releases the port for the dialog to bind.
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
  // A zero-delay timer runs only once an event loop spins, here the dialog's modal loop started by
  // trigger below. If no RemoteDialog is found, the lambda returns and the checks after trigger
  // fail.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->findChild<QSpinBox*>()->setValue(port);
    // MakeToken creates a fresh token; its length of 32 is checked once the dialog has closed.
    dialog->MakeToken();
    token = dialog->Token();
    dialog->accept();
  });
  timer().RemoteItem->trigger();

  ASSERT_EQ(token.size(), 32);
  ASSERT_NE(program->Stage().Server(), nullptr);
  EXPECT_EQ(program->Stage().Server()->Port(), port);
  const QByteArray stored = Get("vantorel.ini");
  // Built byte for byte: CRLF line ends, lan=0 because the LAN box was left unticked, and the
  // token kept only as sha256: followed by StageServer::HashOf of its Latin-1 bytes.
  const QByteArray section = "[remote]\r\nenabled=1\r\nport=" + QByteArray::number(port) +
                             "\r\nlan=0\r\ntoken=sha256:" + StageServer::HashOf(token.toLatin1());
  EXPECT_TRUE(stored.contains(section)) << stored.toStdString();
  EXPECT_FALSE(stored.contains(token.toLatin1())) << "the token itself is not stored";
}

TEST_F(RemoteViewTest, a_low_port_stays_and_a_code_is_offered_only_for_addresses_a_phone_can_reach) {
  // Port 80 is below 1024; the dialog must keep it as stored, and it must come back unchanged in
  // the file after OK.
  Put("vantorel.ini", "[remote]\r\nenabled=0\r\nport=80\r\n");
  Start();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    EXPECT_EQ(dialog->findChild<QSpinBox*>()->value(), 80);
    // The first check box found is taken as the enable switch and the second as LAN access,
    // relying on findChildren's order.
    auto* enabled = dialog->findChildren<QCheckBox*>().at(0);
    auto* lan = dialog->findChildren<QCheckBox*>().at(1);
    enabled->setChecked(true);
    // Shown so that isVisible reflects each label's own state; a child of a hidden window always
    // reports invisible.
    dialog->show();
    auto* qr = dialog->findChild<QLabel*>(QStringLiteral("qr"));
    auto* hint = dialog->findChild<QLabel*>(QStringLiteral("phoneHint"));
    EXPECT_FALSE(qr->isVisible()) << "no code for 127.0.0.1";
    EXPECT_TRUE(hint->isVisible());
    lan->setChecked(true);
    bool reachable = false;
    // The code label is expected exactly when this machine has a non-loopback IPv4 address, so the
    // test holds on hosts with or without a network.
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
      reachable |= a.protocol() == QHostAddress::IPv4Protocol && !a.isLoopback();
    EXPECT_EQ(qr->isVisible(), reachable);
    EXPECT_FALSE(hint->isVisible());

    auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("copyToken"));
    auto* remoteQr = dialog->findChild<QLabel*>(QStringLiteral("remoteQr"));
    auto* warning = dialog->findChild<QLabel*>(QStringLiteral("remoteWarning"));
    // Copy and the remote's code stay unavailable until MakeToken runs in this visit, since only
    // the token's hash is stored.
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
    // Unticked before OK, so the file records the server off while keeping port=80.
    enabled->setChecked(false);
    dialog->accept();
  });
  timer().RemoteItem->trigger();
  EXPECT_TRUE(Get("vantorel.ini").contains("port=80\r\n"));
}

TEST_F(RemoteViewTest, the_dialogs_ok_leaves_a_one_run_server_running) {
  // Built without Start: UseStagePort(0) before Run asks for a server on a system-chosen port for
  // this run alone.
  program = std::make_unique<Program>(dir.path(), &clock);
  program->UseStagePort(0);
  program->Run();
  ASSERT_NE(program->Stage().Server(), nullptr);
  const quint16 port = program->Stage().Server()->Port();
  bool told = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // isHidden rather than isVisible, because the dialog may not be shown yet when the timer
    // fires; isHidden reads only the label's own flag.
    told = !dialog->findChild<QLabel*>(QStringLiteral("oneRun"))->isHidden();
    dialog->accept();  // stored as off
  });
  timer().RemoteItem->trigger();
  EXPECT_TRUE(told);
  ASSERT_NE(program->Stage().Server(), nullptr);
  // The same port afterwards shows that OK with the box unticked neither stopped nor replaced that
  // server.
  EXPECT_EQ(program->Stage().Server()->Port(), port);
  EXPECT_TRUE(Get("vantorel.ini").contains("enabled=0"));
}

TEST_F(RemoteViewTest, without_the_network_reach_the_remote_page_is_given_for_this_computer) {
  Put("vantorel.ini", "[remote]\r\nenabled=1\r\nport=8390\r\nlan=0\r\n");
  Start();
  QString shown, withToken;
  bool codeShown = true;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* page = dialog->findChild<QLineEdit*>(QStringLiteral("remotePage"));
    // When the field is missing, the dialog is rejected so the modal loop still ends, and the test
    // fails on the empty strings instead of hanging.
    if (!page) return dialog->reject();
    shown = page->text();
    dialog->MakeToken();
    withToken = page->text();
    codeShown = dialog->findChild<QLabel*>(QStringLiteral("remoteQr"))->isVisible();
    dialog->reject();
  });
  timer().RemoteItem->trigger();
  // With lan=0 the page uses the loopback address and the stored port 8390. The token goes after
  // #, a URL fragment, which browsers keep out of the request.
  EXPECT_EQ(shown, QStringLiteral("http://127.0.0.1:8390/remote"));
  EXPECT_TRUE(withToken.startsWith(QStringLiteral("http://127.0.0.1:8390/remote#token="))) << withToken.toStdString();
  EXPECT_FALSE(codeShown) << "no code for 127.0.0.1";
}

TEST_F(RemoteViewTest, the_dialog_keeps_its_size_and_places_whatever_is_ticked) {
  Start();
  std::vector<std::string> moved;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* enabled = dialog->findChildren<QCheckBox*>().at(0);
    auto* lan = dialog->findChildren<QCheckBox*>().at(1);
    // processEvents first lets pending layout changes apply. Reading the check box geometry as
    // well catches content that shifts inside an unchanged frame.
    auto state = [&] {
      QApplication::processEvents();
      return std::pair(dialog->geometry(), enabled->geometry());
    };
    const auto before = state();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"启用", [&] { enabled->setChecked(true); }},      {"局域网", [&] { lan->setChecked(true); }},
        {"新令牌", [&] { dialog->MakeToken(); }},          {"局域网 off", [&] { lan->setChecked(false); }},
        {"启用 off", [&] { enabled->setChecked(false); }},
    };
    for (const auto& [name, step] : steps) {
      step();
      // Each step is compared with the state before any step, so a change that a later step undoes
      // is still recorded.
      if (const auto now = state(); now != before)
        moved.emplace_back(std::string(name) + ": " + std::to_string(now.first.height()) + " from " +
                           std::to_string(before.first.height()) + " " + std::to_string(now.first.width()) + " from " +
                           std::to_string(before.first.width()));
    }
    dialog->reject();
  });
  timer().RemoteItem->trigger();
  // gtest evaluates the message only on failure, so front() is never read from an empty vector.
  EXPECT_TRUE(moved.empty()) << moved.front();
}

// Where the menu's dialogs open: centred on the control panel, off the timer window.
TEST_F(RemoteViewTest, the_menus_dialogs_open_on_the_control_panel_and_off_the_timer_window) {
  Start();
  // Covers both menu items: the remote dialog and the shortcuts dialog.
  for (QAction* item : {timer().RemoteItem, timer().ShortcutsItem}) {
    const std::string name = item->objectName().toStdString();
    QRect opened;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      opened = dialog->frameGeometry();
      qobject_cast<QDialog*>(dialog)->reject();
    });
    item->trigger();
    ASSERT_FALSE(opened.isNull()) << name;
    EXPECT_FALSE(opened.intersects(timer().frameGeometry())) << name;
    const QRect screen = panel().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(opened)) << name;
    // As near the panel's middle as the screen allows.
    QRect centred(QPoint(), opened.size());
    centred.moveCenter(panel().frameGeometry().center());
    // The allowed offset is how far a frame centred on the panel would overhang the screen's right
    // or left edge, plus 1 for rounding. For example, an overhang of 30 on the right allows 31.
    EXPECT_LE(std::abs(opened.center().x() - centred.center().x()),
              std::max(0, centred.right() - screen.right()) + std::max(0, screen.left() - centred.left()) + 1)
        << name;
  }
}

TEST(DialogPlacement, centred_on_the_panel_inside_the_screen_and_beside_the_window_to_keep_clear) {
  const QRect screen(0, 0, 1920, 1080);
  struct Case {
    const char* what;
    QRect on, clear;
    QSize size;
    QRect wanted;
  };
  // Second case: the panel's centre is y 1015, so a centred frame would start at 865 and end at
  // 1165, past 1080; it is pulled up to 1080 - 300 = 780. Third case: centred at (50, 50) the
  // frame would overlap the window to keep clear, so it moves right to that window's edge at x
  // 165.
  const Case cases[] = {
      {"centred", {1000, 400, 600, 120}, {0, 0, 165, 339}, {400, 300}, {1100, 310, 400, 300}},
      {"kept on the screen", {1300, 950, 617, 130}, {0, 0, 165, 339}, {400, 300}, {1409, 780, 400, 300}},
      {"beside the window, the nearest side", {0, 0, 400, 300}, {0, 0, 165, 339}, {300, 200}, {165, 50, 300, 200}},
      {"above it", {800, 700, 100, 100}, {500, 600, 700, 480}, {300, 200}, {700, 400, 300, 200}},
      {"no room: centred over it", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {300, 200}, {810, 440, 300, 200}},
  };
  for (const Case& c : cases) {
    // CentredOnClearOf returns a placing function, which is then applied to the dialog's size.
    const QRect placed = frame_placement::CentredOnClearOf(c.on, c.clear, screen)(c.size);
    EXPECT_EQ(placed, c.wanted) << c.what << ": " << placed.x() << "," << placed.y();
  }
}

}  // namespace

namespace {

TEST(QrCodeTest, an_address_gives_a_code_with_its_quiet_zone_and_finder_patterns) {
  const QImage code = QrCode(QStringLiteral("http://192.168.1.20:8380/"), 2);
  ASSERT_FALSE(code.isNull());
  EXPECT_EQ(code.width(), code.height());
  EXPECT_EQ(code.pixelColor(1, 1), QColor(Qt::white));  // quiet zone
  // Each module is 2 pixels and the quiet zone 4 modules, so a finder pattern's dark outer corner
  // lies 8 pixels in from the edges at the top-left, top-right and bottom-left.
  const int module = 2, quiet = 4 * module;
  for (QPoint finder :
       {QPoint(quiet, quiet), QPoint(code.width() - quiet - 1, quiet), QPoint(quiet, code.height() - quiet - 1)})
    EXPECT_EQ(code.pixelColor(finder), QColor(Qt::black)) << finder.x() << "," << finder.y();
}

}  // namespace

namespace {

TEST_F(RemoteViewTest, a_halls_name_is_in_its_state_and_its_tournament_key_is_never_stored_or_shown) {
  Start();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->findChild<QCheckBox*>()->setChecked(true);
    // A fresh free port keeps this server apart from tests running side by side.
    dialog->findChild<QSpinBox*>()->setValue(FreePort());
    // The spaces around the hall name are deliberate: the stage state must hold it trimmed at both
    // ends, with the inner space kept.
    dialog->findChild<QLineEdit*>(QStringLiteral("hall"))->setText(QStringLiteral("  A 厅 "));
    dialog->findChild<QLineEdit*>(QStringLiteral("tournamentKey"))->setText(QStringLiteral("秋季赛-密钥"));
    dialog->accept();
  });
  timer().RemoteItem->trigger();

  const QByteArray stored = Get("vantorel.ini");
  // Only the key derived by tournament::MacKeyOf, hex-encoded after hmac:, may reach the file,
  // never the typed phrase.
  const QByteArray keyLine = "tournamentKey=hmac:" + tournament::MacKeyOf(QStringLiteral("秋季赛-密钥")).toHex();
  EXPECT_FALSE(stored.contains("秋季赛")) << stored.toStdString();
  EXPECT_TRUE(stored.contains(keyLine)) << stored.toStdString();
  EXPECT_EQ(program->Stage().Current().hall, QStringLiteral("A 厅"));

  // Opened again: the key shows as set, never itself; left empty it stays.
  QString keyShown, placeholder;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<RemoteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    const auto* key = dialog->findChild<QLineEdit*>(QStringLiteral("tournamentKey"));
    keyShown = key->text();
    placeholder = key->placeholderText();
    dialog->accept();
  });
  timer().RemoteItem->trigger();

  EXPECT_TRUE(keyShown.isEmpty());
  EXPECT_TRUE(placeholder.contains(QStringLiteral("已设置"))) << placeholder.toStdString();
  // Accepting with the key field empty leaves the stored key line in place rather than clearing
  // it.
  EXPECT_TRUE(Get("vantorel.ini").contains(keyLine));
}

}  // namespace
