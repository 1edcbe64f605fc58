/*
 * Tests the timer window's presentation mode. It starts with the pure helpers in presentation:
 * fitting the designed arrangement into an area, reading element places from the layout file,
 * choosing a tint for the turn's phase, and the usual and colour-blind-safe palettes with their
 * contrast. Then, through ProgramFixture, it runs the program with its timer window, setup form
 * and button panel. RunSeconds moves the fixture's clock in quarter seconds and ticks only running
 * read-outs, so phase changes land on exact seconds. The window tests check that presenting scales
 * the arrangement and restores the designed layout and fonts, that ground colour and phase word
 * follow the turn, and that banners, button copies and words stay clear of the elements while
 * keeping their contrast.
 */
#include "ui/presentation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "program_fixture.h"
#include "timing/colors.h"
#include "ui/control_panel.h"
#include "ui/fitting_label.h"
#include "ui/office_look.h"
#include "ui/timer_window.h"

namespace {

using presentation::Tint;

// FitInto's factor is the smaller of the two area-to-bounds ratios; Place scales a rectangle by it
// and centres the arrangement on the other axis.
TEST(PresentationFit, one_factor_fills_the_area_in_one_direction_and_centres_the_other) {
  struct Case {
    QRect bounds;
    QSize area;
  };
  // Exact 16:9 fits, a portrait area, an odd size where rounding shows, bounds away from the
  // origin, and a one-pixel area with bounds at a negative x.
  const Case cases[] = {
      {{0, 0, 320, 180}, {1920, 1080}}, {{0, 0, 320, 180}, {3840, 2160}}, {{0, 0, 320, 180}, {173, 373}},
      {{0, 0, 320, 180}, {1001, 999}},  {{8, 8, 145, 297}, {1920, 1080}}, {{-5, 3, 7, 11}, {1, 1}},
  };
  for (const Case& c : cases) {
    const presentation::Fit fit = presentation::FitInto(c.bounds, c.area);
    // For bounds 320x180 in 173x373 the ratios are 0.540625 and about 2.07, so the width fills and
    // a height of about 97 leaves some 138 pixels above and below.
    const qreal wanted = std::min(qreal(c.area.width()) / c.bounds.width(), qreal(c.area.height()) / c.bounds.height());
    EXPECT_DOUBLE_EQ(fit.factor, wanted);
    const QRect placed = fit.Place(c.bounds);
    // Within the area, touching two opposite sides, the same margin on the others.
    EXPECT_TRUE(QRect(QPoint(), c.area).adjusted(-1, -1, 1, 1).contains(placed)) << placed.x() << "," << placed.y();
    const int marginX = c.area.width() - placed.width(), marginY = c.area.height() - placed.height();
    // One axis is filled to within a pixel of rounding.
    EXPECT_TRUE(std::abs(marginX) <= 1 || std::abs(marginY) <= 1);
    // Left and right margins match within a pixel; QRect::right() is left + width - 1, hence the -
    // 1.
    EXPECT_LE(std::abs(placed.left() - (c.area.width() - 1 - placed.right())), 1);
    EXPECT_LE(std::abs(placed.top() - (c.area.height() - 1 - placed.bottom())), 1);
  }
  // Neighbours that touch as designed still touch, at any factor.
  const presentation::Fit odd = presentation::FitInto({0, 0, 320, 180}, {1001, 999});
  // 8,44 304x88 ends at row 131 and 0,132 starts at row 132; at factor 1001/320 = 3.128125 the two
  // scaled edges must still meet on adjacent rows.
  EXPECT_EQ(odd.Place({8, 44, 304, 88}).bottom() + 1, odd.Place({0, 132, 320, 18}).top());
}

// ReadPlaces takes SideTimerA's place from the [Presentation] keys only when they give a usable
// place; a missing key, a zero width or a 1x1 place leaves DefaultPlaces()[7].
TEST(PresentationPlaces, the_layout_files_places_are_taken_where_they_are_whole) {
  struct Case {
    const char* what;
    QByteArray keys;  // of SideTimerA
    QRect wanted;
  };
  const QRect standard = presentation::DefaultPlaces()[7];
  const Case cases[] = {
      {"kept", "SideTimerA.Left=10\r\nSideTimerA.Top=70\r\nSideTimerA.Width=140\r\nSideTimerA.Height=60\r\n",
       QRect(10, 70, 140, 60)},
      {"missing", "", standard},
      {"no width", "SideTimerA.Left=10\r\nSideTimerA.Top=70\r\nSideTimerA.Width=0\r\nSideTimerA.Height=60\r\n",
       standard},
      // What was kept for an element the arrangement had no place for.
      {"one pixel", "SideTimerA.Left=0\r\nSideTimerA.Top=0\r\nSideTimerA.Width=1\r\nSideTimerA.Height=1\r\n", standard},
  };
  // Guards index 7, so the cases test SideTimerA and no other element.
  ASSERT_EQ(QString::fromUtf16(presentation::kElements[7].name), QStringLiteral("SideTimerA"));
  for (const Case& c : cases) {
    // The layout file is given as bytes with CRLF lines under a [Presentation] header.
    const IniFile ini(QStringLiteral("postini.ini"), "[Presentation]\r\n" + c.keys);
    EXPECT_EQ(presentation::ReadPlaces(ini)[7], c.wanted) << c.what;
  }
}

TEST(PresentationColours, the_phase_follows_the_turn_until_reset) {
  struct Case {
    long long standard, elapsed, alarm;
    bool overtime;
    Tint tint;
  };
  // With standard 300 and alarm 30, elapsed 270 is still Normal, 271 Warning and 300 TimeUp;
  // overtime is TimeUp from the start, and a standard or alarm of 0 keeps Normal in these cases.
  const Case cases[] = {
      {300, 0, 30, false, Tint::Normal},    {300, 270, 30, false, Tint::Normal}, {300, 271, 30, false, Tint::Warning},
      {300, 299, 30, false, Tint::Warning}, {300, 300, 30, false, Tint::TimeUp}, {300, 0, 30, true, Tint::TimeUp},
      {0, 500, 30, false, Tint::Normal},    {300, 271, 0, false, Tint::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(presentation::TurnTint(c.standard, c.elapsed, c.alarm, c.overtime), c.tint)
        << c.standard << " " << c.elapsed << " " << c.alarm;
}

// The colour-blind-safe set: blue, orange and magenta where the usual one has
// green, amber and red; the hues stay apart, the dark ground stays.
TEST(PresentationColours, the_safe_set_puts_blue_orange_and_magenta_for_green_amber_and_red) {
  using presentation::Colours;
  struct Case {
    const char* cue;
    int lowHue, highHue;
  };
  // Hue ranges in degrees: the safe set puts blue where green was, orange for amber and magenta
  // for red.
  const Case cases[] = {{"green", 195, 235}, {"amber", 30, 50}, {"red", 290, 330}};
  for (const Case& c : cases) {
    const QColor safe = presentation::CuePalette(QString::fromLatin1(c.cue), Colours::Safe)->background;
    EXPECT_GE(safe.hue(), c.lowHue) << c.cue;
    EXPECT_LE(safe.hue(), c.highHue) << c.cue;
  }
  // The safe set's Warning and TimeUp grounds are its amber and red cue grounds; Normal's dark
  // ground is the same in both sets.
  EXPECT_EQ(presentation::PaletteOf(Tint::Warning, Colours::Safe).background,
            presentation::CuePalette(QStringLiteral("amber"), Colours::Safe)->background);
  EXPECT_EQ(presentation::PaletteOf(Tint::TimeUp, Colours::Safe).background,
            presentation::CuePalette(QStringLiteral("red"), Colours::Safe)->background);
  EXPECT_EQ(presentation::PaletteOf(Tint::Normal, Colours::Safe).background,
            presentation::PaletteOf(Tint::Normal).background);
  // A cue written as #rrggbb is used as given, with no safe replacement.
  EXPECT_EQ(presentation::CuePalette(QStringLiteral("#123456"), Colours::Safe)->background, QColor(0x12, 0x34, 0x56));
}

TEST(PresentationColours, every_text_colour_reads_at_seven_to_one_on_every_phase_and_cue) {
  // Two anchors pin the ratio formula: 21 for black on white, about 4.48 for #777777 on white.
  EXPECT_NEAR(presentation::ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
  EXPECT_NEAR(presentation::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  // Three tints and three cues in each of the two sets make twelve palettes, each named for the
  // failure messages.
  std::vector<std::pair<std::string, presentation::Palette>> palettes;
  using presentation::Colours;
  for (Colours colours : {Colours::Usual, Colours::Safe}) {
    const std::string set = colours == Colours::Safe ? " (safe)" : "";
    for (Tint tint : {Tint::Normal, Tint::Warning, Tint::TimeUp})
      palettes.emplace_back("tint " + std::to_string(int(tint)) + set, presentation::PaletteOf(tint, colours));
    for (const char* cue : {"green", "amber", "red"})
      palettes.emplace_back(cue + set, presentation::CuePalette(QString::fromLatin1(cue), colours).value());
  }
  // The read-outs' and labels' default colours, and some a user may choose.
  const QColor chosen[] = {ColorFromBgr(0xA6CAF0),  ColorFromBgr(0x0000FF), Qt::black, Qt::white, Qt::yellow,
                           QColor(0x80, 0x80, 0x80)};
  for (const auto& [name, palette] : palettes) {
    EXPECT_GE(presentation::ContrastRatio(palette.text, palette.background), presentation::kLeastContrast) << name;
    for (const QColor& colour : chosen) {
      // Readable may change a colour only when it reads too faintly on this background, as the
      // next checks require.
      const QColor shown = presentation::Readable(colour, palette);
      EXPECT_GE(presentation::ContrastRatio(shown, palette.background), presentation::kLeastContrast) << name;
      // The user's colour stays wherever it reads well.
      if (presentation::ContrastRatio(colour, palette.background) >= presentation::kLeastContrast) {
        EXPECT_EQ(shown, colour);
      }
    }
    // Buttons' labels: both read, the disabled ones visibly dimmer.
    const office_look::Ink ink = presentation::LabelInkOn(palette);
    const double enabled = presentation::ContrastRatio(ink.enabled, palette.background);
    const double disabled = presentation::ContrastRatio(ink.disabled, palette.background);
    EXPECT_GE(disabled, presentation::kLeastLabelContrast) << name;
    EXPECT_GE(enabled / disabled, presentation::kDimming * 0.97) << name;
  }
}

class PresentingWindowTest : public ProgramFixture {
 protected:
  // Start() runs the program; 960x540 is a 16:9 window, and processing events lets the resize take
  // effect before any geometry is read.
  PresentingWindowTest() {
    Start();
    timer().resize(960, 540);
    QApplication::processEvents();
  }
  // The panel's pixel at (1, 1), taken as its ground colour.
  QColor Background() { return timer().dxDockPanel1->grab().toImage().pixelColor(1, 1); }
  // Seconds of the turn on the fake clock, the read-outs woken as the ticker would.
  void RunSeconds(int seconds) {
    // Four 250 ms steps per second, so RunSeconds(3) makes twelve steps.
    for (int i = 0; i < seconds * 4; ++i) {
      clock.Advance(250);
      // As the ticker does: only a running timer is woken.
      for (TdxfTimer* t : {timer().dxfTimer1, timer().dxfTimer2})
        if (t->Running()) t->Tick();
    }
  }
  // The arrangement's elements, by their names.
  std::vector<std::pair<QString, QWidget*>> Elements() {
    std::vector<std::pair<QString, QWidget*>> elements;
    for (const presentation::Element& e : presentation::kElements) {
      const QString name = QString::fromUtf16(e.name);
      // Each element is looked up inside the panel by its name as objectName.
      elements.emplace_back(name, timer().dxDockPanel1->findChild<QWidget*>(name));
    }
    return elements;
  }
  std::vector<QRect> Places() {
    // Geometries of five widgets, compared whole before and after presenting.
    return {timer().dxfClock1->geometry(), timer().dxfTimer1->geometry(), timer().AALabel1->geometry(),
            timer().dxfTimer2->geometry(), timer().cxlabel1->geometry()};
  }
};

TEST_F(PresentingWindowTest, the_arrangement_is_scaled_to_the_window_and_its_own_layout_comes_back_whole) {
  // The designed layout and the date label's font, to be found again unscaled at the end.
  const std::vector<QRect> own = Places();
  const QFont ownDate = timer().cxlabel1->font();

  timer().SetPresenting(true);
  const QSize area = timer().dxDockPanel1->size();
  const presentation::Fit fit = presentation::FitInto(presentation::Bounds(presentation::DefaultPlaces()), area);
  // While presenting, each element sits at its default place, scaled by one fit of the whole
  // arrangement to the panel.
  EXPECT_EQ(timer().dxfTimer1->geometry(), fit.Place(presentation::DefaultPlaces()[1]));
  // FitToBox is on while presenting and off again once presenting ends.
  EXPECT_TRUE(timer().dxfTimer1->FitToBox());
  // The date label's font grows more than twofold with the arrangement.
  EXPECT_GT(timer().cxlabel1->font().pointSizeF(), ownDate.pointSizeF() * 2);

  timer().resize(500, 700);  // resized in 演示模式: scaled again
  QApplication::processEvents();
  const presentation::Fit narrow =
      presentation::FitInto(presentation::Bounds(presentation::DefaultPlaces()), timer().dxDockPanel1->size());
  EXPECT_EQ(timer().dxfTimer1->geometry(), narrow.Place(presentation::DefaultPlaces()[1]));

  // Design mode works on the arrangement unscaled; what it moves is the arrangement.
  timer().MenuItem3Click();
  EXPECT_EQ(timer().dxfTimer1->geometry(), presentation::DefaultPlaces()[1]);
  // Presenting cannot be started from design mode.
  EXPECT_FALSE(timer().PresentItem->isEnabled());
  timer().dxfTimer1->move(20, 50);
  // After D1Click the moved place is kept unscaled, with this element's default size 304x88, and
  // the window scales it again.
  timer().D1Click();
  EXPECT_EQ(timer().PresentationPlaces()[1], QRect(20, 50, 304, 88));
  EXPECT_NE(timer().dxfTimer1->geometry(), QRect(20, 50, 304, 88));  // scaled again

  // What the files keep: the own layout and fonts, unscaled.
  timer().WithDesignedLayout([&] {
    EXPECT_EQ(Places(), own);
    EXPECT_EQ(timer().cxlabel1->font(), ownDate);
  });
  // Ending presentation restores the designed layout and fonts as well.
  timer().SetPresenting(false);
  EXPECT_EQ(Places(), own);
  EXPECT_EQ(timer().cxlabel1->font(), ownDate);
  EXPECT_FALSE(timer().dxfTimer1->FitToBox());
}

TEST_F(PresentingWindowTest, a_font_chosen_in_presentation_is_the_designed_one) {
  timer().SetPresenting(true);
  std::optional<QFont> offered;
  // The chooser is replaced so the test sees what it is offered and answers with 14 pt and yellow.
  timer().SetFontChooser([&](const FontChoice& current, QWidget*) {
    offered = current.font;
    return FontChoice{QFont(QStringLiteral("楷体_GB2312"), 14), QColor(Qt::yellow)};
  });
  // R1Click asks the chooser for the date label's font.
  timer().R1Click();
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->pointSize(), 12);  // not the scaled size on the screen
  // On screen the chosen 14 pt is scaled up; in the designed layout it is exactly 14.
  EXPECT_GT(timer().cxlabel1->font().pointSizeF(), 14);
  timer().WithDesignedLayout([&] { EXPECT_EQ(timer().cxlabel1->font().pointSize(), 14); });
}

TEST_F(PresentingWindowTest, the_background_is_amber_in_the_warning_and_red_from_time_up_until_reset) {
  // With 6 in bzs, 3 in bjs and cs checked, the ground stays dark through 3 seconds, turns Warning
  // at 4 and TimeUp at 6, and overtime runs after that.
  setup().bzs->setText(QStringLiteral("6"));
  setup().bjs->setText(QStringLiteral("3"));
  setup().cs->setChecked(true);
  // The ground outside presentation, expected back at the end.
  const QColor normal = Background();
  timer().SetPresenting(true);
  const QColor dark = presentation::PaletteOf(Tint::Normal).background;
  EXPECT_EQ(Background(), dark);

  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  EXPECT_EQ(Background(), dark);
  RunSeconds(1);  // two seconds left
  EXPECT_EQ(Background(), presentation::PaletteOf(Tint::Warning).background);
  panel().Press(PanelButtons::Bpause);  // a pause keeps the colour
  EXPECT_EQ(Background(), presentation::PaletteOf(Tint::Warning).background);
  panel().Press(PanelButtons::Bpause);
  RunSeconds(2);
  EXPECT_EQ(Background(), presentation::PaletteOf(Tint::TimeUp).background);
  // dxfTimer2 carries the overtime and shows from time up.
  EXPECT_TRUE(timer().dxfTimer2->isVisible());
  RunSeconds(2);  // overtime
  EXPECT_EQ(Background(), presentation::PaletteOf(Tint::TimeUp).background);
  const QImage overtime = timer().dxfTimer2->grab().toImage();
  // A pixel at the overtime read-out's left edge, mid-height, must show the red ground through it.
  EXPECT_EQ(overtime.pixelColor(2, overtime.height() / 2), presentation::PaletteOf(Tint::TimeUp).background);

  panel().Press(PanelButtons::Breset);
  EXPECT_EQ(Background(), dark);
  timer().SetPresenting(false);
  EXPECT_EQ(Background(), normal);
}

// Colour is never alone: a word says each phase, in either set of colours.
TEST_F(PresentingWindowTest, a_word_says_each_phase_beside_its_colour_in_the_safe_colours_too) {
  setup().bzs->setText(QStringLiteral("6"));
  setup().bjs->setText(QStringLiteral("3"));
  setup().cs->setChecked(true);
  using presentation::Colours;
  timer().SetPresenting(true);
  timer().SetSafeColours(true);
  EXPECT_TRUE(timer().SafeColoursItem->isChecked());
  struct Step {
    int seconds;
    Tint tint;
    const char* word;  // none: hidden
  };
  // Seconds add up: at 0 and 3 no word, at 4 即将结束, at 6 时间到 and at 8 超时, the last two on the same
  // TimeUp ground.
  const Step steps[] = {{0, Tint::Normal, nullptr},
                        {3, Tint::Normal, nullptr},
                        {1, Tint::Warning, "即将结束"},
                        {2, Tint::TimeUp, "时间到"},
                        {2, Tint::TimeUp, "超时"}};
  panel().Press(PanelButtons::Bstart);
  for (const Step& step : steps) {
    RunSeconds(step.seconds);
    SCOPED_TRACE(step.word ? step.word : "running");
    EXPECT_EQ(Background(), presentation::PaletteOf(step.tint, Colours::Safe).background);
    EXPECT_EQ(timer().PhaseLabel->isVisible(), step.word != nullptr);
    if (step.word) {
      EXPECT_EQ(timer().PhaseLabel->text(), QString::fromUtf8(step.word));
    }
  }
  // Switching safe colours off mid-turn changes the ground at once.
  timer().SetSafeColours(false);
  EXPECT_EQ(Background(), presentation::PaletteOf(Tint::TimeUp).background);
  panel().Press(PanelButtons::Breset);
  EXPECT_FALSE(timer().PhaseLabel->isVisible());
  // Presenting again after the reset must not bring the word back.
  timer().SetPresenting(true);
  timer().SetPresenting(false);
  EXPECT_FALSE(timer().PhaseLabel->isVisible());
}

TEST_F(PresentingWindowTest, the_safe_colours_are_kept_with_the_layout) {
  timer().SetSafeColours(true);
  // SaveLayout writes the choice to postini.ini, which the next start reads back.
  ASSERT_TRUE(timer().dxfDesigner1->SaveLayout());
  EXPECT_TRUE(Get("postini.ini").contains("SafeColours=1"));

  // The running program is dropped so that Start builds a new one from the files.
  program.reset();
  Put("vantorel.ini", "[info]\r\nbcbj=1\r\n");
  Start();
  EXPECT_TRUE(timer().SafeColours());
  EXPECT_TRUE(timer().SafeColoursItem->isChecked());
}

TEST_F(PresentingWindowTest, both_sides_clocks_and_names_are_large_and_apart_during_free_debate) {
  // Side 0 runs; presenting then lays out both side clocks and names.
  timer().ShowSides({QStringLiteral("正方"), QStringLiteral("反方")}, 0);
  timer().SetPresenting(true);

  const QSize area = timer().dxDockPanel1->size();
  for (int side : {0, 1}) {
    const std::string which = side == 0 ? "A" : "B";
    EXPECT_TRUE(timer().SideTimers[side]->isVisible()) << which;
    // Each side clock takes at least a third of the panel's width and a quarter of its height,
    // each name a third of the width and a twelfth of the height.
    EXPECT_GE(timer().SideTimers[side]->width(), area.width() / 3) << which;
    EXPECT_GE(timer().SideTimers[side]->height(), area.height() / 4) << which;
    EXPECT_TRUE(timer().SideNames[side]->isVisible()) << which;
    EXPECT_GE(timer().SideNames[side]->width(), area.width() / 3) << which;
    EXPECT_GE(timer().SideNames[side]->height(), area.height() / 12) << which;
  }
  // What shows stands apart: nothing covers anything.
  const auto elements = Elements();
  // Each pair of visible elements is checked once.
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j)
      if (elements[i].second->isVisible() && elements[j].second->isVisible()) {
        EXPECT_FALSE(elements[i].second->geometry().intersects(elements[j].second->geometry()))
            << elements[i].first.toStdString() << " and " << elements[j].first.toStdString();
      }
}

TEST_F(PresentingWindowTest, during_free_debate_the_waiting_sides_clock_is_dimmed_and_still_reads) {
  timer().SetPresenting(true);
  // Contrast between a read-out's shown text colour and its shown background, both converted with
  // ColorFromBgr.
  auto contrast = [](const DxfPanel& readout) {
    return presentation::ContrastRatio(ColorFromBgr(readout.ShownFontColor()), ColorFromBgr(readout.ShownColor()));
  };
  // All four combinations of colour set and running side.
  for (const bool safe : {false, true})
    for (const int running : {0, 1}) {
      SCOPED_TRACE(std::string(safe ? "safe colours, " : "usual colours, ") + (running == 0 ? "A runs" : "B runs"));
      timer().SetSafeColours(safe);
      timer().ShowSides({QStringLiteral("正方"), QStringLiteral("反方")}, running);
      const double runs = contrast(*timer().SideTimers[running]);
      const double waits = contrast(*timer().SideTimers[1 - running]);
      EXPECT_GE(runs, presentation::kLeastContrast);
      EXPECT_GE(waits, presentation::kLeastLabelContrast);
      // The running clock must out-contrast the waiting one by kDimming, with 3% slack.
      EXPECT_GE(runs / waits, presentation::kDimming * 0.97) << "visibly dimmer";
    }
}

TEST_F(PresentingWindowTest, the_read_outs_leave_the_hours_out_while_they_are_zero) {
  // Counting down from 01:00:02; three seconds later 59:59 remains, with a zero hour.
  setup().bzh->setText(QStringLiteral("1"));
  setup().bzm->setText(QStringLiteral("0"));
  setup().bzs->setText(QStringLiteral("2"));
  setup().FlatRadioButton1->setChecked(true);  // counting down
  timer().SetPresenting(true);

  panel().Press(PanelButtons::Bstart);
  EXPECT_EQ(timer().dxfTimer1->ShownText(), QStringLiteral("01:00:02"));
  RunSeconds(3);
  // Presenting leaves out the zero hours; the plain window keeps them.
  EXPECT_EQ(timer().dxfTimer1->ShownText(), QStringLiteral("59:59"));
  timer().SetPresenting(false);
  EXPECT_EQ(timer().dxfTimer1->ShownText(), QStringLiteral("00:59:59"));
}

TEST_F(PresentingWindowTest, paused_the_prompt_line_says_so_and_gives_the_prompt_back_after) {
  setup().bzs->setText(QStringLiteral("6"));
  setup().bjs->setText(QStringLiteral("3"));
  timer().SetPresenting(true);
  panel().Press(PanelButtons::Bstart);

  struct Step {
    int seconds;  // run before the pause
    bool promptShown;
  };
  // Steps run one after another: after 1 second the prompt is hidden, after 4 it shows, and a
  // pause and resume at each must leave visibility and text as they were.
  for (const Step step : {Step{1, false}, Step{3, true}}) {
    RunSeconds(step.seconds);
    const QString prompt = timer().AALabel1->text();
    EXPECT_EQ(timer().AALabel1->isVisible(), step.promptShown);
    panel().Press(PanelButtons::Bpause);
    // Paused, the prompt line shows 已暂停 whether or not the prompt was visible.
    EXPECT_TRUE(timer().AALabel1->isVisible());
    EXPECT_EQ(timer().AALabel1->text(), QStringLiteral("已暂停"));
    panel().Press(PanelButtons::Bpause);
    EXPECT_EQ(timer().AALabel1->isVisible(), step.promptShown);
    EXPECT_EQ(timer().AALabel1->text(), prompt);
  }
  // Out of 演示模式 the window is as it always was.
  timer().SetPresenting(false);
  // Outside presentation a pause does not put 已暂停 on the prompt line.
  panel().Press(PanelButtons::Bpause);
  EXPECT_NE(timer().AALabel1->text(), QStringLiteral("已暂停"));
}

TEST_F(PresentingWindowTest, in_full_screen_the_copy_of_the_buttons_reads_and_covers_nothing) {
  timer().SetPresenting(true);
  // Pressing qp must bring up the copy of the buttons, cxGroupBox1, checked visible below.
  panel().Press(PanelButtons::qp);
  QApplication::processEvents();
  timer().resize(1280, 720);  // a 16:9 monitor's shape, which the arrangement fills
  QApplication::processEvents();
  panel().Press(PanelButtons::Bstart);

  const PanelButtons& copy = *timer().cxGroupBox1;
  ASSERT_TRUE(copy.isVisible());
  // No element of the arrangement may overlap the copy.
  for (const auto& [name, element] : Elements())
    EXPECT_FALSE(element->geometry().intersects(copy.geometry())) << name.toStdString();

  const QColor ground = Background();
  const QImage shown = timer().dxDockPanel1->grab().toImage();
  auto contrast = [&](PanelButtons::Id id) {
    // Contrast of a button's caption colour, as set, against the ground.
    return presentation::ContrastRatio(static_cast<office_look::FlatButton*>(copy.Button(id))->CaptionColor(), ground);
  };
  // The pixel of an area that stands out most.
  auto standsOut = [&](const QRect& area) {
    // Starts at 1, the ratio of a colour to itself, and keeps the greatest contrast of any pixel
    // in the area.
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        most = std::max(most, presentation::ContrastRatio(shown.pixelColor(x, y), ground));
    return most;
  };
  auto drawn = [&](PanelButtons::Id id) {
    // The button's area in panel coordinates without its top 22 pixels, the part below the picture
    // where the caption is.
    return standsOut(copy.Button(id)->geometry().translated(copy.pos()).adjusted(0, 22, 0, 0));
  };
  // The picture above the caption: 3:1 at least, as for any graphic that says something.
  auto picture = [&](PanelButtons::Id id) {
    const QRect button = copy.Button(id)->geometry().translated(copy.pos());
    // A band 16 pixels high starting 4 pixels below the button's top, where the picture is.
    return standsOut(QRect(button.left(), button.top() + 4, button.width(), 16));
  };
  for (PanelButtons::Id enabled :
       {PanelButtons::Bpause, PanelButtons::Bstop, PanelButtons::Bsetup, PanelButtons::Bexit, PanelButtons::qp}) {
    EXPECT_GE(contrast(enabled), presentation::kLeastLabelContrast) << enabled;
    EXPECT_GE(drawn(enabled), presentation::kLeastLabelContrast) << enabled;
    EXPECT_GE(picture(enabled), 3.0) << enabled;
  }
  // Start is disabled while the turn runs; its caption must still read, at under 1/1.4 of Pause's
  // contrast.
  EXPECT_FALSE(copy.Button(PanelButtons::Bstart)->isEnabled());
  EXPECT_GE(contrast(PanelButtons::Bstart), presentation::kLeastLabelContrast);
  EXPECT_GT(contrast(PanelButtons::Bpause), contrast(PanelButtons::Bstart) * 1.4) << "disabled dimmer";

  panel().Press(PanelButtons::qp);
  QApplication::processEvents();
  timer().SetPresenting(false);  // the light look's own colours again
  // Outside presentation the disabled caption is the light look's #8D8D8D again.
  EXPECT_EQ(static_cast<office_look::FlatButton*>(copy.Button(PanelButtons::Bstart))->CaptionColor(),
            QColor(0x8D, 0x8D, 0x8D));
}

// The protected time's and the points of information's words read from the
// back of the hall in every phase, in their place from the first moment.
TEST_F(PresentingWindowTest, the_point_of_information_words_are_large_light_and_cover_nothing) {
  setup().bzs->setText(QStringLiteral("6"));
  setup().bjs->setText(QStringLiteral("3"));
  setup().cs->setChecked(true);
  QLabel& words = *timer().PoiLabel;
  // The words are set before presenting starts, so their place can be checked from the first
  // moment.
  timer().SetPoiWords(QStringLiteral("□ 可以提问  提问 0:05"));
  ASSERT_TRUE(words.isVisible());
  timer().SetPresenting(true);
  // Index of PoiLabel in kElements, found by name; if no element has that name the result equals
  // kElementCount and the assertion below fails.
  const size_t at =
      std::find_if(std::begin(presentation::kElements), std::end(presentation::kElements),
                   [](const presentation::Element& e) { return e.name == std::u16string_view(u"PoiLabel"); }) -
      std::begin(presentation::kElements);
  ASSERT_LT(at, presentation::kElementCount);
  const presentation::Fit fit =
      presentation::FitInto(presentation::Bounds(presentation::DefaultPlaces()), timer().dxDockPanel1->size());
  EXPECT_EQ(words.geometry(), fit.Place(presentation::DefaultPlaces()[at])) << "placed at once, not a second later";

  // Each step's words are set by the test after running its seconds; the whole series runs twice,
  // first without and then with a message banner.
  const struct {
    int seconds;
    const char* words;
  } steps[] = {{0, "■ 受保护"}, {1, "□ POI open  POI 0:05"}, {3, "□ 可以提问  提问 0:05"}, {2, "■ Protected"}};
  panel().Press(PanelButtons::Bstart);
  for (const bool message : {false, true})
    for (const auto& step : steps) {
      RunSeconds(step.seconds);
      const QString text = QString::fromUtf8(step.words);
      SCOPED_TRACE(text.toStdString() + (message ? ", with a message" : ""));
      // An empty text takes the banner away, so the first pass has none.
      timer().ShowMessage(message ? QStringLiteral("请结束发言") : QString(), false);
      timer().SetPoiWords(text);
      ASSERT_TRUE(words.isVisible());
      // The font FitToWidth picks for the label's content width must be at least 1/24 of the
      // panel's height.
      const QFont shown = FitToWidth(text, words.font(), words.contentsRect().width()).font;
      EXPECT_GE(QFontMetrics(shown).height(), timer().dxDockPanel1->height() / 24) << "large";
      const QColor ground = Background();
      const QImage image = timer().dxDockPanel1->grab(words.geometry()).toImage();
      // The greatest contrast of any pixel in the words' area against the ground must reach
      // kLeastContrast.
      double most = 1;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          most = std::max(most, presentation::ContrastRatio(image.pixelColor(x, y), ground));
      EXPECT_GE(most, presentation::kLeastContrast);
      for (const auto& [name, element] : Elements())
        if (element != &words && element->isVisible()) {
          EXPECT_FALSE(element->geometry().intersects(words.geometry())) << name.toStdString();
        }
      if (message) {
        // The banner belongs to the timer window, so the words' rectangle is first mapped into its
        // coordinates.
        EXPECT_FALSE(
            timer().MessageBanner->geometry().intersects(QRect(words.mapTo(&timer(), QPoint()), words.size())));
      }
    }
  timer().SetPresenting(false);
  // Outside presentation the words return above the main read-out.
  EXPECT_LT(words.geometry().bottom(), timer().dxfTimer1->geometry().top() + 1) << "above the read-out again";
}

TEST_F(PresentingWindowTest, a_message_covers_none_of_what_shows_and_the_read_out_stays_large) {
  // Each case presents, shows a banner, then undoes the presenting, sides and segment text so that
  // the next case starts from the same window.
  const struct {
    const char* what;
    std::function<void(TFtimer&)> show;
  } cases[] = {
      {"a turn", [](TFtimer&) {}},
      {"a segment's turn", [](TFtimer& t) { t.SetSegmentText(QStringLiteral("立论")); }},
      {"a 自由辩论",
       [](TFtimer& t) {
         t.SetSegmentText(QStringLiteral("自由辩论"));
         t.ShowSides({QStringLiteral("正方"), QStringLiteral("反方")}, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.show(timer());
    timer().SetPresenting(true);
    // The taller of the main and first side read-out, so that free debate's side clocks count.
    const int readoutHigh = std::max(timer().dxfTimer1->height(), timer().SideTimers[0]->height());

    timer().ShowMessage(QStringLiteral("请结束发言"), false);
    const QRect banner = timer().MessageBanner->geometry();
    ASSERT_TRUE(timer().MessageBanner->isVisible());
    EXPECT_EQ(banner.top(), 0) << "a band across the top";
    EXPECT_EQ(banner.width(), timer().width());
    for (const auto& [name, element] : Elements())
      if (element->isVisible()) {
        // Elements are mapped into the timer window's coordinates, where the banner lives.
        EXPECT_FALSE(banner.intersects(QRect(element->mapTo(&timer(), QPoint()), element->size())))
            << name.toStdString();
      }
    const int readoutWithMessage = std::max(timer().dxfTimer1->height(), timer().SideTimers[0]->height());
    // With the banner a read-out may lose at most a tenth of its height; 200 pixels may become
    // 180.
    EXPECT_GE(readoutWithMessage, readoutHigh * 9 / 10) << "the read-out as large, nearly";

    timer().ShowMessage(QString(), false);
    // Clearing the message must give back exactly the original height.
    EXPECT_EQ(std::max(timer().dxfTimer1->height(), timer().SideTimers[0]->height()), readoutHigh)
        << "the room given back";
    timer().SetPresenting(false);
    timer().HideSides();
    timer().SetSegmentText(QString());
  }
}

}  // namespace

TEST_F(PresentingWindowTest, the_directors_countdown_takes_the_prompt_line_before_the_pause_and_gives_it_back) {
  // With 6 and 3, four seconds bring the prompt into view, as in the pause test above.
  setup().bzs->setText(QStringLiteral("6"));
  setup().bjs->setText(QStringLiteral("3"));
  timer().SetPresenting(true);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(4);
  const QString prompt = timer().AALabel1->text();
  ASSERT_TRUE(timer().AALabel1->isVisible());

  timer().SetTournamentNote(QStringLiteral("准备时间 15:00"));
  // A note set before the pause takes the prompt line once paused and follows each new note.
  panel().Press(PanelButtons::Bpause);
  EXPECT_EQ(timer().AALabel1->text(), QStringLiteral("准备时间 15:00"));
  timer().SetTournamentNote(QStringLiteral("准备时间 14:59"));
  EXPECT_EQ(timer().AALabel1->text(), QStringLiteral("准备时间 14:59"));

  timer().SetTournamentNote(QString());
  // An empty note gives the line back to the paused text, and resuming gives it back to the
  // prompt.
  EXPECT_EQ(timer().AALabel1->text(), QStringLiteral("已暂停"));
  panel().Press(PanelButtons::Bpause);
  EXPECT_EQ(timer().AALabel1->text(), prompt);
  EXPECT_TRUE(timer().AALabel1->isVisible());
}
