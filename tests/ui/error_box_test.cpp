/*
 * Tests the boxes that error_box makes: a box from Make lets the user select its text and copy it
 * with Ctrl+C. A box from ShowModeless returns at once with no modal widget, shows without taking
 * the focus, is shown only once for a repeated text, and is deleted when closed. A callback set
 * with SetPlacement moves the box before it is shown, and the last test sets the placement back to
 * empty so later boxes are not moved. That test sits outside the anonymous namespace.
 */
#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

TEST(ErrorBoxTest, its_text_can_be_selected_and_copied) {
  // The path holds non-ASCII characters, so the copied text must keep them.
  const QString text = QStringLiteral("Unable to write to /opt/计时/vantorel.ini");
  std::unique_ptr<QMessageBox> box = error_box::Make(nullptr, text);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));

  const auto labels = box->findChildren<QLabel*>();
  // This looks for the label whose text is the whole message.
  const auto shown = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
  ASSERT_NE(shown, labels.end());
  EXPECT_TRUE((*shown)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

  QApplication::clipboard()->clear();
  // The key goes to the box, not to the label.
  QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().contains(text)) << QApplication::clipboard()->text().toStdString();
}

TEST(ErrorBoxTest, a_modeless_box_returns_at_once_and_leaves_the_keyboard_where_it_was) {
  const QString text = QStringLiteral("Couldn't open 'sound/missing.wav'");
  error_box::ShowModeless(nullptr, text);

  QMessageBox* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text) shown = box;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(shown->testAttribute(Qt::WA_ShowWithoutActivating));
  error_box::ShowModeless(nullptr, text);  // the same error again: no second box
  int boxes = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    boxes += qobject_cast<QMessageBox*>(w) && w->isVisible() && static_cast<QMessageBox*>(w)->text() == text;
  EXPECT_EQ(boxes, 1);
  QPointer<QMessageBox> closed = shown;
  shown->close();
  // Running the pending deferred deletes is what lets the QPointer go null once the box is closed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull()) << "the box goes when closed";
}

}  // namespace

TEST(ErrorBoxTest, a_modeless_box_goes_where_the_program_places_it_before_it_shows) {
  QList<bool> visibleWhenPlaced;
  error_box::SetPlacement([&](QWidget& box) {
    visibleWhenPlaced << box.isVisible();
    box.move(12, 34);
  });
  const QString text = QStringLiteral("无法保存用时记录");
  error_box::ShowModeless(nullptr, text);
  error_box::SetPlacement({});

  QMessageBox* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text) shown = box;
  ASSERT_NE(shown, nullptr);
  // The callback ran once, while the box was still hidden.
  EXPECT_EQ(visibleWhenPlaced, QList<bool>{false});
  EXPECT_EQ(shown->pos(), QPoint(12, 34));
  // This box was never closed, so it is deleted here.
  delete shown;
}
