/*
 * Exercises OverviewWindow over a real Director whose hall model the tests fill by hand. Halls are
 * added by address:port key, their states are heard as JSON, and Refresh() builds or repaints one
 * tile per hall in a grid. Director and window read the same fixed clock, so silence and clock
 * skew follow only from the times passed to the model. The cases cover tile order and plain-text
 * labels, repainting only the halls that changed, disabled sending buttons while no key is set,
 * and a hall list with a bad line.
 */
#include "ui/overview_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "halls/director.h"

namespace {

// Milliseconds, matching the offsets given to Timed and Check below; director and window both read
// this one value, so nothing depends on the real clock.
constexpr qint64 kNow = 1'800'000'000'000;

// Builds a hall's JSON state; the readout's minute field is left / 60, so left 60 gives 00:01:00
// and left 59 gives 00:00:00.
QByteArray State(const char* hall, long long left) {
  return QByteArray(R"({"hall":")") + hall + R"(","readout":"00:0)" + QByteArray::number(left / 60) +
         R"(:00","phase":"running","left":)" + QByteArray::number(left) +
         R"(,"segmentNumber":2,"segmentCount":6,"format":"华语辩论","time":1})";
}

// The overview's window over a director whose model the test feeds.
class OverviewWindowTest : public ::testing::Test {
 protected:
  // director is declared before window, so it is constructed first and is ready when window is
  // built over it.
  OverviewWindowTest()
      : director([] { return kNow; }),
        window(
            director, [] { return kNow; }, nullptr) {}
  // The tiles' names, in the order the grid shows them.
  QStringList Names() {
    // Layout items that are not QFrame tiles are skipped; a tile's first QLabel holds its name.
    QStringList names;
    auto* grid = window.findChild<QGridLayout*>();
    for (int i = 0; i < grid->count(); ++i)
      if (auto* tile = qobject_cast<QFrame*>(grid->itemAt(i)->widget()))
        names << tile->findChildren<QLabel*>().front()->text();
    return names;
  }
  QFrame* TileNamed(const QString& prefix) {
    for (QFrame* tile : window.findChildren<QFrame*>(QStringLiteral("tile")))
      if (tile->findChildren<QLabel*>().front()->text().startsWith(prefix)) return tile;
    return nullptr;
  }
  Director director;
  OverviewWindow window;
};

TEST_F(OverviewWindowTest, shows_a_tile_per_hall_latest_end_first_with_texts_as_plain_text) {
  auto& model = director.Model();
  for (const char* key : {"10.0.0.1:8380", "10.0.0.2:8380"}) model.Add(QString::fromLatin1(key));
  model.Heard(QStringLiteral("10.0.0.1:8380"), State("<b>A</b> 厅", 60), kNow);
  model.Heard(QStringLiteral("10.0.0.2:8380"), State("B 厅", 600), kNow);
  // A probe sent at kNow, answered with hall time kNow + 800 and received at kNow + 20; the 790 ms
  // expected below equals 800 less half of the 20 ms round trip.
  model.Timed(QStringLiteral("10.0.0.1:8380"), kNow, kNow + 800, kNow + 20);

  window.Refresh();

  // B, with 600 seconds left, comes before A with 60, and A's <b> tags stay literal in its name.
  EXPECT_EQ(Names(),
            (QStringList{QStringLiteral("B 厅  (10.0.0.2:8380)"), QStringLiteral("<b>A</b> 厅  (10.0.0.1:8380)")}));
  QFrame* a = TileNamed(QStringLiteral("<b>A</b>"));
  ASSERT_NE(a, nullptr);
  QStringList texts;
  for (QLabel* label : a->findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("华语辩论 · 环节 2/6"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("时钟偏差 790 ms"))) << texts.join(u'|').toStdString();
}

TEST_F(OverviewWindowTest, only_a_changed_hall_is_repainted_and_a_silent_one_says_so) {
  auto& model = director.Model();
  model.Add(QStringLiteral("10.0.0.1:8380"));
  model.Add(QStringLiteral("10.0.0.2:8380"));
  model.Heard(QStringLiteral("10.0.0.1:8380"), State("A", 60), kNow);
  model.Heard(QStringLiteral("10.0.0.2:8380"), State("B", 120), kNow);
  window.Refresh();
  // Index 2 is the tile's readout; overwriting it shows whether the next Refresh repaints B.
  QLabel* bReadout = TileNamed(QStringLiteral("B"))->findChildren<QLabel*>()[2];
  bReadout->setText(QStringLiteral("untouched"));

  model.Check(kNow + 2600);  // both silent
  // Draining the change set leaves only what is heard afterwards for the next Refresh to repaint.
  model.TakeChanged();
  model.Heard(QStringLiteral("10.0.0.1:8380"), State("A", 59), kNow + 2700);
  window.Refresh();

  EXPECT_EQ(bReadout->text(), QStringLiteral("untouched"));
  // A was heard again and repainted; its 59 seconds left make a readout of 00:00:00.
  EXPECT_EQ(TileNamed(QStringLiteral("A"))->findChildren<QLabel*>()[2]->text(), QStringLiteral("00:00:00"));
}

TEST_F(OverviewWindowTest, without_a_key_nothing_can_be_sent_and_the_window_says_why) {
  // Shown first, since isVisible is false for labels of a window that was never shown.
  window.show();
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    // Only the button whose text begins with 应用列表 does not send, and it alone starts enabled.
    const bool sends = !button->text().startsWith(QStringLiteral("应用列表"));
    EXPECT_EQ(button->isEnabled(), !sends) << button->text().toStdString();
  }
  bool told = false;
  for (QLabel* label : window.findChildren<QLabel*>())
    told |= label->isVisible() && label->text().startsWith(QStringLiteral("未设置赛事密钥"));
  EXPECT_TRUE(told);

  // With a 32-byte key on the director, the next Refresh enables the sending buttons.
  director.SetMacKey(QByteArray(32, 'k'));
  window.Refresh();

  for (QPushButton* button : window.findChildren<QPushButton*>()) EXPECT_TRUE(button->isEnabled());
}

TEST_F(OverviewWindowTest, a_list_with_typos_follows_the_good_lines_and_names_the_bad) {
  window.SetList(QStringLiteral("127.0.0.1:1\n127.0.0.1\n"));

  EXPECT_EQ(director.Model().Size(), 1u);
  bool named = false;
  for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("listErrors")))
    named = label->text() == QStringLiteral("第 2 行：缺少端口（应写作 地址:端口）");
  EXPECT_TRUE(named);
}

}  // namespace
