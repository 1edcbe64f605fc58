/*
 * Tests TdxfDesigner, which lets a form's child widgets be moved, resized and picked at run time
 * and saves their layout to an INI file. The fixture builds a 300×300 form with a client-aligned
 * panel holding plain widgets, some aligned or anchored through the alignment helpers, then
 * attaches an active designer. Mouse events go to the form's window in window coordinates. The
 * tests then read back geometry, cursors, the DesignOutline overlay and the INI contents.
 */
#define QTEST_QPA_MOUSE_HANDLING  // mouse input arrives through the window, as from the system
#include "designer/dxf_designer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "designer/alignment.h"
#include "designer/design_outline.h"
#include "settings/ini_file.h"

namespace {

// A form with a background panel that fills it and a few elements on it.
class DesignerTest : public testing::Test {
 protected:
  // The form is shown and made the active window before the designer is attached; a later test
  // expects the designer to ignore input while its form is not active.
  DesignerTest() {
    form.setObjectName(QStringLiteral("Ftimer"));
    form.resize(300, 300);
    panel = Add(QStringLiteral("dxDockPanel1"), &form, {0, 0, 300, 300});
    alignment::SetAlign(panel, alClient);
    clock = Add(QStringLiteral("dxfClock1"), panel, {10, 40, 100, 100});
    timer = Add(QStringLiteral("dxfTimer1"), panel, {150, 150, 120, 40});
    mover = Add(QStringLiteral("mover"), panel, {0, 250, 50, 30});
    bar = Add(QStringLiteral("bar"), panel, {0, 0, 300, 20});
    alignment::SetAlign(bar, alTop);
    pinned = Add(QStringLiteral("pinned"), panel, {150, 60, 50, 50});
    // Anchored on all four sides, which the designer treats as move-only: no resize handles.
    alignment::SetAnchors(pinned, TAnchors(akLeft) | akTop | akRight | akBottom);
    form.show();
    QApplication::setActiveWindow(&form);
    designer = new TdxfDesigner(&form);
    designer->SetActive(true);
    // The layout file lives in the temporary directory, so each test starts without one.
    designer->SetIniFile(dir.filePath(QStringLiteral("postini.ini")));
  }

  // The parent owns the new widget; the form frees everything when the fixture ends.
  static QWidget* Add(const QString& name, QWidget* parent, QRect bounds) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(bounds);
    return w;
  }
  // Drags with the left button from a point of `w` by (dx, dy).
  void DragBy(QWidget* w, QPoint from, int dx, int dy) {
    QWindow* window = form.windowHandle();
    // Maps from the widget through global coordinates to the window's, since QTest mouse events
    // are sent to the QWindow.
    const QPoint start = window->mapFromGlobal(w->mapToGlobal(from));
    QTest::mouseMove(window, start);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // A halfway move gives the designer a motion event mid-drag before the final position; the
    // release lands at the full offset.
    QTest::mouseMove(window, start + QPoint(dx / 2, dy / 2));
    QTest::mouseMove(window, start + QPoint(dx, dy));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, dy));
  }
  void HoverAt(QWidget* w, QPoint at) {
    QTest::mouseMove(form.windowHandle(), form.windowHandle()->mapFromGlobal(w->mapToGlobal(at)));
  }

  QTemporaryDir dir;
  QWidget form;
  QWidget *panel, *clock, *timer, *mover, *bar, *pinned;
  TdxfDesigner* designer;  // owned by the form
};

// The timer is 120×40, so x 2 and 117 are its left and right edges and y 2 and 37 its top and
// bottom. Corners give diagonal cursors, edge middles straight ones, the centre an arrow.
TEST_F(DesignerTest, hovering_shows_the_zone_cursor_and_resets_the_last_one) {
  struct Case {
    QPoint at;
    Qt::CursorShape shape;
  } cases[] = {
      {{2, 2}, Qt::SizeFDiagCursor},  {{60, 2}, Qt::SizeVerCursor},     {{117, 2}, Qt::SizeBDiagCursor},
      {{117, 20}, Qt::SizeHorCursor}, {{117, 37}, Qt::SizeFDiagCursor}, {{60, 37}, Qt::SizeVerCursor},
      {{2, 37}, Qt::SizeBDiagCursor}, {{2, 20}, Qt::SizeHorCursor},     {{60, 20}, Qt::ArrowCursor},
  };
  for (const Case& c : cases) {
    HoverAt(timer, c.at);
    EXPECT_EQ(timer->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
  // A resize cursor is left set on the timer, then the mouse moves to another control, to check
  // the cursor is unset.
  HoverAt(timer, {2, 2});
  HoverAt(clock, {50, 50});
  EXPECT_FALSE(timer->testAttribute(Qt::WA_SetCursor));  // reset on leaving for another control
}

TEST_F(DesignerTest, the_element_under_the_mouse_is_outlined_with_a_handle_on_each_resize_zone) {
  const DesignOutline& outline = designer->Outline();
  HoverAt(timer, {60, 20});
  ASSERT_TRUE(outline.isVisible());
  // The rect is in the panel's coordinates, which equal the form's here since the panel sits at
  // 0,0.
  EXPECT_EQ(outline.OutlineRect(), QRect(150, 150, 120, 40));
  // Each handle lies on the zone that resizes from it, whatever the cursor there says.
  const std::vector<QRect> handles = outline.HandleRects();
  ASSERT_EQ(handles.size(), 8u);
  for (const QRect& handle : handles) {
    // Handle rects are in the parent's coordinates, so subtracting the timer's position gives a
    // point inside it.
    HoverAt(timer, handle.center() - timer->pos());
    EXPECT_NE(timer->cursor().shape(), Qt::ArrowCursor) << handle.x() << "," << handle.y();
  }
  // The outline is drawn over the form, where the element is.
  const QImage shot = form.grab().toImage();
  // A pixel on the handle's corner differs from one ten pixels further in, so the handle is
  // painted onto the grabbed form.
  EXPECT_NE(shot.pixelColor(handles[0].topLeft()), shot.pixelColor(handles[0].topLeft() + QPoint(10, 10)));

  HoverAt(pinned, {25, 25});  // anchored on every side: moved only, so no handles
  EXPECT_EQ(outline.Outlined(), pinned);
  EXPECT_TRUE(outline.HandleRects().empty());
  HoverAt(panel, {200, 100});  // the background fills the form: nothing to outline
  EXPECT_FALSE(outline.isVisible());
  HoverAt(timer, {60, 20});
  // Deactivating hides the outline even with the mouse still over an element.
  designer->SetActive(false);
  EXPECT_FALSE(outline.isVisible());
}

TEST_F(DesignerTest, a_dragged_element_is_drawn_above_the_others_and_keeps_its_stacking_afterwards) {
  const QObjectList before = panel->children();
  QWindow* window = form.windowHandle();
  const QPoint start = window->mapFromGlobal(clock->mapToGlobal(QPoint(50, 50)));
  QTest::mouseMove(window, start);
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  QTest::mouseMove(window, start + QPoint(120, 100));
  // Qt stacks the last child on top, so during the drag the clock has been raised.
  EXPECT_EQ(panel->children().last(), clock);  // on top while it moves
  // The clock starts at 10,40; moved by 120,100 it shows at 130,140 before release.
  EXPECT_EQ(designer->Outline().OutlineRect(), QRect(130, 140, 100, 100));
  QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(120, 100));
  // After release the original child order returns, so the raise lasted only for the drag.
  EXPECT_EQ(panel->children(), before);
  EXPECT_EQ(clock->pos(), QPoint(130, 140));
}

// Without a mouse: Tab picks the movable elements in turn (the background
// and the bar, aligned, are passed over), the arrows move the one picked by
// a pixel, with Shift by ten; keys do nothing while inactive.
TEST_F(DesignerTest, the_keyboard_picks_an_element_and_the_arrows_move_it) {
  // Creation order with the aligned bar skipped: clock, timer, mover, pinned.
  const QList<QWidget*> order{clock, timer, mover, pinned};
  for (QWidget* expected : order) {
    QTest::keyClick(&form, Qt::Key_Tab);
    EXPECT_EQ(designer->Picked(), expected);
    EXPECT_EQ(designer->Outline().Outlined(), expected);
  }
  // Tab wraps from the last back to the first, and Backtab steps back from clock to pinned.
  QTest::keyClick(&form, Qt::Key_Tab);
  EXPECT_EQ(designer->Picked(), clock);
  QTest::keyClick(&form, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(designer->Picked(), pinned);
  QTest::keyClick(&form, Qt::Key_Tab);
  QTest::keyClick(&form, Qt::Key_Tab);
  ASSERT_EQ(designer->Picked(), timer);

  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint to;
  };
  // Plain arrows move 1 from 150,150; with Shift, Left and Up move 10.
  const Case cases[] = {
      {Qt::Key_Right, Qt::NoModifier, {151, 150}},
      {Qt::Key_Down, Qt::NoModifier, {151, 151}},
      {Qt::Key_Left, Qt::ShiftModifier, {141, 151}},
      {Qt::Key_Up, Qt::ShiftModifier, {141, 141}},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&form, c.key, c.modifiers);
    EXPECT_EQ(timer->pos(), c.to) << c.key;
  }
  // Arrow keys only move; the size is untouched.
  EXPECT_EQ(timer->size(), QSize(120, 40));

  // Deactivating clears the pick, so Right then leaves the timer where it is.
  designer->SetActive(false);
  QTest::keyClick(&form, Qt::Key_Right);
  EXPECT_EQ(timer->pos(), QPoint(141, 141));
  EXPECT_EQ(designer->Picked(), nullptr);
}

// From 0,250, dragged by -7,+8, the mover lands at -7,258; each is rounded toward zero on a 5
// grid, giving -5 and 255.
TEST_F(DesignerTest, a_move_snaps_toward_zero_on_the_grid) {
  designer->SetStepToGrid(5);

  DragBy(mover, {25, 15}, -7, 8);

  EXPECT_EQ(mover->geometry(), QRect(-5, 255, 50, 30));
  // Release ends the drag and unsets the cursor it set.
  EXPECT_EQ(designer->DragControl(), nullptr);
  EXPECT_FALSE(mover->testAttribute(Qt::WA_SetCursor));

  // A step below 1 is stored as 1.
  designer->SetStepToGrid(0);
  EXPECT_EQ(designer->StepToGrid(), 1);
  designer->SetStepToGrid(-3);
  EXPECT_EQ(designer->StepToGrid(), 1);
}

// From 150,150,120,40, a top-left drag by 10,6 moves left and top by that much and shrinks the
// size to 110,34; right and bottom edges grow the size instead.
TEST_F(DesignerTest, each_edge_and_corner_resizes_its_way) {
  struct Case {
    QPoint at;
    QRect expected;  // after a drag by (+10, +6) from (150, 150, 120, 40)
  } cases[] = {
      {{2, 2}, {160, 156, 110, 34}},    {{60, 2}, {150, 156, 120, 34}},   {{117, 2}, {150, 156, 130, 34}},
      {{117, 20}, {150, 150, 130, 40}}, {{117, 37}, {150, 150, 130, 46}}, {{60, 37}, {150, 150, 120, 46}},
      {{2, 37}, {160, 150, 110, 46}},   {{2, 20}, {160, 150, 110, 40}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same geometry, since the drags would otherwise accumulate.
    timer->setGeometry(150, 150, 120, 40);
    DragBy(timer, c.at, 10, 6);
    EXPECT_EQ(timer->geometry(), c.expected) << c.at.x() << "," << c.at.y();
  }
}

// The left edge dragged right by 200 would give width -80; the width stops at 10 and the left edge
// goes on to 350, so the box slides past its old right edge.
TEST_F(DesignerTest, sizes_stop_at_ten_while_the_dragged_edge_slides_on) {
  DragBy(timer, {2, 20}, 200, 0);

  EXPECT_EQ(timer->geometry(), QRect(350, 150, 10, 40));
}

TEST_F(DesignerTest, alignment_and_anchors_decide_what_may_change) {
  const QRect panelBefore = panel->geometry();
  // An alClient control neither moves nor resizes.
  DragBy(panel, {290, 290}, -30, -30);  // the background, alClient
  EXPECT_EQ(panel->geometry(), panelBefore);

  DragBy(bar, {150, 10}, 40, 40);  // alTop: not moved
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 20));
  // Grabbed at y 17 of the 20-high bar, its bottom edge moves down 10, making it 30 high.
  DragBy(bar, {150, 17}, 0, 10);  // but resized by its edge
  EXPECT_EQ(bar->height(), 30);

  DragBy(pinned, {48, 48}, 10, 10);  // four anchors: the edge moves it
  EXPECT_EQ(pinned->geometry(), QRect(160, 70, 50, 50));
}

// The fill starts below the 20-high bar at 0,20,300,280; when the bar grows to 30, the fill
// shrinks to 0,30,300,270.
TEST_F(DesignerTest, resizing_an_aligned_control_realigns_its_siblings) {
  QWidget* fill = Add(QStringLiteral("fill"), panel, {0, 0, 10, 10});
  alignment::SetAlign(fill, alClient);
  ASSERT_EQ(fill->geometry(), QRect(0, 20, 300, 280));

  DragBy(bar, {150, 17}, 0, 10);

  EXPECT_EQ(fill->geometry(), QRect(0, 30, 300, 270));
}

// DXFCLOCK1 matches dxfClock1 regardless of case, so the clock moves from 10,40 to 20,50; the
// unlisted timer stays.
TEST_F(DesignerTest, only_the_editing_controls_react_whatever_their_letter_case) {
  designer->SetEditingControls({QStringLiteral("DXFCLOCK1")});

  DragBy(timer, {60, 20}, 10, 10);
  DragBy(clock, {50, 50}, 10, 10);

  EXPECT_EQ(timer->pos(), QPoint(150, 150));
  EXPECT_EQ(clock->pos(), QPoint(20, 50));
}

TEST_F(DesignerTest, nothing_happens_while_inactive_or_when_the_form_is_not_active) {
  designer->SetActive(false);
  DragBy(timer, {60, 20}, 10, 10);
  EXPECT_EQ(timer->pos(), QPoint(150, 150));

  designer->SetActive(true);
  QWidget other;
  other.show();
  // Another window taking activation makes the designer ignore input to its own form.
  QApplication::setActiveWindow(&other);
  DragBy(timer, {60, 20}, 10, 10);
  EXPECT_EQ(timer->pos(), QPoint(150, 150));
}

TEST_F(DesignerTest, a_control_deleted_while_dragged_is_forgotten) {
  QWindow* window = form.windowHandle();
  const QPoint start = window->mapFromGlobal(timer->mapToGlobal(QPoint(60, 20)));
  // The press alone makes the timer the drag control.
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  ASSERT_EQ(designer->DragControl(), timer);

  // The later move and release must not touch the deleted widget, and the drag control is expected
  // to be cleared.
  delete timer;
  QTest::mouseMove(window, start + QPoint(5, 5));
  QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(5, 5));

  EXPECT_EQ(designer->DragControl(), nullptr);
}

// A designer on a non-form parent or on null throws logic_error, as does a second one on the same
// form. The failed one on a child leaves no registration, and the first designer keeps working.
TEST_F(DesignerTest, misuse_fails_with_its_message_and_registers_nothing) {
  QWidget child(&form);
  try {
    TdxfDesigner bad(&child);
    FAIL() << "a designer on a control";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "TdxfDesigner must be placed onto a TForm instance");
  }
  EXPECT_FALSE(TdxfDsCount::Instance().HasForm(&child));
  EXPECT_THROW(TdxfDesigner(nullptr), std::logic_error);
  try {
    TdxfDesigner second(&form);
    FAIL() << "a second designer";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Form should have only a single TdxfDesigner");
  }
  // The first designer still works.
  DragBy(mover, {25, 15}, 5, 5);
  EXPECT_EQ(mover->pos(), QPoint(5, 255));
}

// Each pass adds a designer on another form and deletes either it or the fixture's designer, then
// drags the mover. The mover goes to 5,255 only while the fixture's designer lives; once that one
// is gone, nothing moves, even after the other is activated and deleted.
TEST_F(DesignerTest, the_filter_never_calls_a_destroyed_designer) {
  for (bool newestFirst : {true, false}) {
    QWidget otherForm;
    otherForm.setObjectName(QStringLiteral("Other"));
    auto* other = new TdxfDesigner(&otherForm);
    if (newestFirst) {
      delete other;
    } else {
      delete designer;
      designer = nullptr;
    }
    mover->move(0, 250);
    DragBy(mover, {25, 15}, 5, 5);  // a living designer, or none, handles it
    EXPECT_EQ(mover->pos(), newestFirst ? QPoint(5, 255) : QPoint(0, 250));
    if (!newestFirst) {
      other->SetActive(true);
      delete other;
      DragBy(mover, {25, 15}, 5, 5);
      EXPECT_EQ(mover->pos(), QPoint(0, 250));
    }
  }
}

TEST_F(DesignerTest, save_then_load_restores_bounds_alignment_and_stacking) {
  clock->raise();  // stacking: clock now on top
  const auto snapshot = [&] {
    std::vector<std::tuple<QString, QRect, int>> s;
    for (QObject* o : panel->children())
      if (auto* w = qobject_cast<QWidget*>(o)) s.emplace_back(w->objectName(), w->geometry(), alignment::Align(w));
    return s;
  };
  const auto before = snapshot();
  // SaveLayout returns false on failure, with the reason in Error.
  ASSERT_TRUE(designer->SaveLayout()) << designer->Error().toStdString();

  // Geometry, alignment and stacking of three children are changed after the save; LoadLayout must
  // undo all of it.
  timer->setGeometry(1, 2, 30, 40);
  alignment::SetAlign(mover, alCustom);
  timer->raise();
  bar->raise();
  designer->LoadLayout();

  EXPECT_EQ(snapshot(), before);
  IniFile ini(designer->IniFile());
  // Stacking is stored as TabOrder, rising toward the top; the clock, fifth of five after its
  // raise, gets 1004.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Ftimer"), QStringLiteral("dxfClock1.TabOrder"), -1), 1004);  // raised last
  // Section and key names are read without regard to letter case.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("ftimer"), QStringLiteral("DXDOCKPANEL1.ALIGN"), -1), alClient);
}

TEST_F(DesignerTest, loading_without_the_section_changes_nothing_and_keeps_other_keys) {
  QFile f(designer->IniFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A section for another form and a key for a widget that does not exist: loading must ignore
  // both and saving must keep them.
  f.write("[Other]\r\ndxfTimer1.Left=99\r\n[Ftimer]\r\ngone.Left=5\r\n");
  f.close();

  designer->LoadLayout();
  EXPECT_EQ(timer->geometry(), QRect(150, 150, 120, 40));
  ASSERT_TRUE(designer->SaveLayout());

  IniFile ini(designer->IniFile());
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Ftimer"), QStringLiteral("gone.Left"), 0), 5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Other"), QStringLiteral("dxfTimer1.Left"), 0), 99);
}

TEST_F(DesignerTest, a_damaged_layout_file_changes_nothing_it_should_not) {
  QFile f(designer->IniFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Non-numeric, overflowing, negative and oversized bounds and out-of-range alignments must each
  // be skipped. $10 is read as hexadecimal, so the clock's width becomes 16, and the sane
  // mover.Left of 12 is applied.
  f.write(
      "[Ftimer]\r\n\xff\xfe garbage\r\n"
      "dxfTimer1.Left=abc\r\ndxfTimer1.Top=99999999999\r\ndxfTimer1.Width=-20\r\ndxfTimer1.Height=2000000\r\n"
      "dxfTimer1.Align=9\r\ndxfClock1.Align=-1\r\ndxfClock1.Left=0x7FFFFFFF\r\ndxfClock1.Width=$10\r\n"
      "mover.Top=-40000\r\nmover.Left=12\r\n");
  f.close();

  designer->LoadLayout();

  EXPECT_EQ(timer->geometry(), QRect(150, 150, 120, 40));
  EXPECT_EQ(alignment::Align(timer), alNone);
  EXPECT_EQ(clock->geometry(), QRect(10, 40, 16, 100));  // only the sane width
  EXPECT_EQ(mover->geometry(), QRect(12, 250, 50, 30));
}

TEST_F(DesignerTest, a_save_that_cannot_write_stops_with_the_path) {
  // Without write permission on the directory the layout file cannot be written.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

  EXPECT_FALSE(designer->SaveLayout());

  // Write permission is restored before the check so that QTemporaryDir can still remove the
  // directory.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(designer->Error(), QStringLiteral("Unable to write to ") + designer->IniFile());
}

}  // namespace
