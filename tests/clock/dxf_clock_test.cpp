/*
 * Tests TdxfClock's drawing and timing against a FakeClock and a FakePeriodicTimer, so each test
 * sets the time and fires the tick itself. The fixture builds a 200 by 200 clock without bevels
 * and gives each hand its own colour. PaintAt sets the time, activates the clock, paints it and
 * returns ClockWorkBitmap, the static image that every clock draws into; At reads a pixel from
 * that image. Tests cover where hands, marks and numbers land and when the kept dial is rebuilt.
 * They also cover which regions a new second repaints, offsets, how many paints and change events
 * a running clock gives, the drum style, setters, hand-option clamping and growth of the shared
 * image.
 */
#include "clock/dxf_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <cmath>

#include "fakes.h"
#include "timing/colors.h"

namespace {

// Each hand's colour differs from the others' and from the dial's; comparisons pass them through
// ColorFromBgr, the same as the clock does with what it stores.
constexpr uint32_t kHour = 0xFF0000, kMinute = 0x00FF00, kSecond = 0x0000FF;

class DxfClockTest : public testing::Test {
 protected:
  DxfClockTest() {
    // The raw pointer is taken before ownership moves into the clock, so tests can still Fire the
    // tick.
    auto p = std::make_unique<FakePeriodicTimer>();
    periodic = p.get();
    dxfClock = std::make_unique<TdxfClock>(nullptr, &clock, std::move(p));
    dxfClock->resize(200, 200);
    dxfClock->SetBevelInner(DxfPanel::bvNone);
    dxfClock->SetBevelOuter(DxfPanel::bvNone);
    TdxfHandOptions& h = dxfClock->HandOptions();
    h.SetHourHandColor(kHour);
    h.SetMinHandColor(kMinute);
    h.SetSecHandColor(kSecond);
  }
  const QImage& PaintAt(int h, int m, int s) {
    clock.Set(h, m, s);
    dxfClock->SetActive(true);
    dxfClock->Paint();
    return TdxfClock::ClockWorkBitmap();
  }
  QColor At(int x, int y) { return TdxfClock::ClockWorkBitmap().pixelColor(x, y); }

  FakeClock clock;
  FakePeriodicTimer* periodic = nullptr;
  std::unique_ptr<TdxfClock> dxfClock;
};

TEST_F(DxfClockTest, hands_point_where_the_time_says) {
  dxfClock->SetClockStyle(csAnalog);
  dxfClock->SetDrawMask(false);
  // On a 200-wide clock without bevels the dial radius is 90, centred at 100,100.
  ASSERT_EQ(dxfClock->DialRadius(), 90);

  PaintAt(3, 30, 0);
  // 72 and 81 are four fifths and nine tenths of the radius 90, so the sampled points lie inside
  // each hand.
  EXPECT_EQ(At(100, 100 + 66), ColorFromBgr(kMinute));  // at 6, 72 pixels long
  EXPECT_EQ(At(100, 100 - 76), ColorFromBgr(kSecond));  // at 12, 81 pixels long
  // At 3:30 the hour hand is 105 degrees clockwise from 12; sin 105 equals sin 75 and -cos 105
  // equals cos 75, so the point lies right of the centre and below it, with y growing downwards.
  const double a = 75 * M_PI / 180;                     // halfway between 3 and 4
  EXPECT_EQ(At(100 + std::lround(std::sin(a) * 44), 100 + std::lround(std::cos(a) * 44)), ColorFromBgr(kHour));
  // 0xC0C0C0 is the dial's background, so this pixel shows where no hand reaches.
  EXPECT_EQ(At(100 - 30, 100), ColorFromBgr(0xC0C0C0));  // nothing points at 9

  dxfClock->HandOptions().SetShowSecHand(false);
  PaintAt(12, 0, 0);
  EXPECT_EQ(At(100, 100 - 66), ColorFromBgr(kMinute));
  // At 12:00 both hands point up, and the minute hand is drawn over the hour hand.
  EXPECT_EQ(At(100, 100 - 40), ColorFromBgr(kMinute));   // over the shorter hour hand
  // A tail a seventh of 72 is about 10 pixels, so 25 below the centre is bare dial.
  EXPECT_EQ(At(100, 100 + 25), ColorFromBgr(0xC0C0C0));  // tails are a seventh long
  EXPECT_EQ(At(100, 100 - 8), ColorFromBgr(kMinute));
  // The cap is still filled with the second hand's colour.
  EXPECT_EQ(At(100 + 1, 100 + 1), ColorFromBgr(kSecond));
}

TEST_F(DxfClockTest, minute_marks_only_on_a_dial_wider_than_70) {
  dxfClock->SetClockStyle(csAnalog);
  dxfClock->SetHoursDisplayStyle(dsPoints);
  // Samples the 60 positions six degrees apart, on the circle of radius R, each 2 pixels up and
  // left of the exact point, and counts those in the given colour; with step 1 it skips every
  // fifth, where hour points stand.
  auto marksAt = [&](uint32_t color, int step) {
    int found = 0;
    const int R = dxfClock->DialRadius(), c = dxfClock->width() / 2;
    for (int i = 0; i < 60; i += step) {
      if (step == 1 && i % 5 == 0) continue;
      const double a = i * 6 * M_PI / 180;
      const int x = c + static_cast<int>(std::nearbyint(std::sin(a) * R));
      const int y = c + static_cast<int>(std::nearbyint(std::cos(a) * R));
      found += At(x - 2, y - 2) == ColorFromBgr(color);
    }
    return found;
  };

  PaintAt(1, 2, 3);
  // 60 positions less the 12 hour positions leave 48 minute marks.
  EXPECT_EQ(marksAt(0xFFFFFF, 1), 48);
  EXPECT_EQ(marksAt(0xFFFF00, 5), 12);  // aqua hour points

  dxfClock->SetDrawMask(false);
  dxfClock->Paint();
  // Without the mask neither kind of mark is drawn.
  EXPECT_EQ(marksAt(0xFFFFFF, 1), 0);
  EXPECT_EQ(marksAt(0xFFFF00, 5), 0);

  dxfClock->SetDrawMask(true);
  // At 145 the radius is 62, not above 70, so no white minute mark may appear anywhere in the
  // image.
  dxfClock->resize(145, 145);  // R = 62
  dxfClock->Paint();
  int white = 0;
  for (int y = 0; y < 145; ++y)
    for (int x = 0; x < 145; ++x) white += At(x, y) == QColor(Qt::white);
  EXPECT_EQ(white, 0);
}

TEST_F(DxfClockTest, hour_numbers_stand_around_the_dial) {
  dxfClock->resize(145, 145);
  dxfClock->SetClockStyle(csAnalog);
  dxfClock->SetHoursDisplayStyle(dsDecimalNumbers);
  // Zero-length hands and no second hand leave only the numbers to put ink on the dial.
  dxfClock->HandOptions().SetHourHandLenght(0);
  dxfClock->HandOptions().SetMinHandLenght(0);
  dxfClock->HandOptions().SetShowSecHand(false);
  PaintAt(0, 0, 0);
  const int R = dxfClock->DialRadius(), c = 72;
  // Counts dark pixels in the 13 by 13 square around a point.
  auto inkNear = [&](int x, int y) {
    int ink = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) ink += At(x + dx, y + dy).lightness() < 100;
    return ink;
  };
  EXPECT_GT(inkNear(c, c - R), 3) << "12 above the centre";
  EXPECT_GT(inkNear(c, c + R), 3) << "6 below";
  EXPECT_GT(inkNear(c + R, c), 3) << "3 to the right";
  EXPECT_GT(inkNear(c - R, c), 3) << "9 to the left";
  EXPECT_EQ(inkNear(c, c - R / 2), 0) << "nothing between";
}

TEST_F(DxfClockTest, the_dial_drawn_once_is_drawn_again_when_what_it_shows_changes) {
  dxfClock->SetClockStyle(csAnalog);
  dxfClock->SetHoursDisplayStyle(dsDecimalNumbers);
  // Copies are taken because the next paint overwrites the shared image, which may also be larger
  // than this clock.
  const QImage first = PaintAt(0, 0, 0).copy(0, 0, 200, 200);
  const QImage again = PaintAt(0, 0, 0).copy(0, 0, 200, 200);
  EXPECT_EQ(again, first);  // from the kept dial, the same picture

  // Each change of what the dial shows: a phase's colours, a face, a size.
  dxfClock->SetShownColors(DxfPanel::Colors{0x000000, 0xFFFFFF});
  const QImage shown = PaintAt(0, 0, 0).copy(0, 0, 200, 200);
  // The phase colours replace the dial's own, so a pixel near the left edge turns black.
  EXPECT_EQ(shown.pixelColor(5, 100), Qt::black);
  dxfClock->SetShownColors({});
  // Clearing them gives back exactly the first picture, so the kept dial was drawn again, not left
  // black.
  EXPECT_EQ(PaintAt(0, 0, 0).copy(0, 0, 200, 200), first);
  QImage face(200, 200, QImage::Format_RGB32);
  face.fill(Qt::green);
  dxfClock->SetClockFace(face);
  // A face shows through once set.
  EXPECT_EQ(PaintAt(0, 0, 0).pixelColor(5, 100), QColor(Qt::green));
  dxfClock->resize(100, 100);
  EXPECT_LT(dxfClock->DialRadius(), 50);
  // After the resize, the second hand at 12 is found at four fifths of the new, smaller radius, so
  // the dial was rebuilt at the new size.
  EXPECT_EQ(PaintAt(0, 0, 0).pixelColor(50, 50 - dxfClock->DialRadius() * 80 / 100), ColorFromBgr(kSecond));
}

TEST_F(DxfClockTest, a_new_second_repaints_only_where_the_hands_were_and_are) {
  dxfClock->SetClockStyle(csAnalog);
  dxfClock->SetHoursDisplayStyle(dsDecimalNumbers);
  // Lets show() and grab() produce real paint events without putting a window on screen.
  dxfClock->setAttribute(Qt::WA_DontShowOnScreen);
  clock.Set(10, 8, 37);
  dxfClock->SetActive(true);
  dxfClock->show();
  QApplication::processEvents();
  PaintRegions recorder;
  dxfClock->installEventFilter(&recorder);
  // The screen as the partial paints leave it: each region painted over the last picture.
  QImage screen = dxfClock->grab().toImage();
  recorder.regions.clear();                      // the grab's own paint
  // Seventy seconds pass a full minute, so the minute hand's old and new places must be repainted
  // too.
  for (int second = 0; second < 70; ++second) {  // past a minute: the minute hand moves too
    clock.Advance(1000);
    const size_t before = recorder.regions.size();
    periodic->Fire();
    QApplication::processEvents();
    ASSERT_GT(recorder.regions.size(), before) << second;
    // Only the regions added by this second's tick.
    const std::vector<QRegion> fresh(recorder.regions.begin() + static_cast<long>(before), recorder.regions.end());
    for (const QRegion& region : fresh) {
      int area = 0;
      for (const QRect& r : region) area += r.width() * r.height();
      // Each region covers less than half of the 200 by 200 widget.
      EXPECT_LT(area, 200 * 200 / 2);
      // Exactly the region painted: the hands that moved, not a rectangle around all of them.
      dxfClock->render(&screen, region.boundingRect().topLeft(), region);
    }
    // Drops this second's regions so that before indexes the same place next time.
    recorder.regions.resize(before);
  }
  // The accumulated partial paints must equal one whole paint, so no hand is left behind and none
  // is missing.
  EXPECT_EQ(screen, dxfClock->grab().toImage());  // what one whole paint draws
}

TEST_F(DxfClockTest, offsets_carry_the_time_across_midnight) {
  // An hour back from 0:30 gives 23:30, not a negative hour.
  dxfClock->SetOffsetHour(-1);
  clock.Set(0, 30, 0);
  dxfClock->SetActive(true);
  EXPECT_EQ(dxfClock->CurrentTime().hour, 23);
  EXPECT_EQ(dxfClock->CurrentTime().minute, 30);

  dxfClock->SetOffsetHour(0);
  dxfClock->SetOffsetSec(90);
  clock.Set(23, 59, 0);
  // 23:59:00 plus 90 seconds wraps past midnight to 00:00:30, 30 seconds into the day.
  EXPECT_EQ(dxfClock->CurrentTime().SecondsOfDay(), 30);

  dxfClock->SetActive(false);
  // An inactive clock reports midnight from both time readers.
  EXPECT_EQ(dxfClock->CurrentTime().SecondsOfDay(), 0);
  EXPECT_EQ(dxfClock->ClockTime().SecondsOfDay(), 0);
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the widget still get and handle each paint.
    paints += event->type() == QEvent::Paint;
    return false;
  }
  int paints = 0;
};

TEST_F(DxfClockTest, a_running_clock_paints_once_a_second_and_raises_its_events_after) {
  std::vector<std::string> events;
  dxfClock->SetOnHourChange([&](TdxfClock*, TimeOfDay, TimeOfDay) { events.push_back("hour"); });
  dxfClock->SetOnMinuteChange([&](TdxfClock*, TimeOfDay, TimeOfDay) { events.push_back("minute"); });
  dxfClock->SetOnSecondChange([&](TdxfClock*, TimeOfDay o, TimeOfDay n) {
    // Each second event carries two times whose seconds differ.
    EXPECT_NE(o.second, n.second);
    events.push_back("second");
  });
  PaintCounter counter;
  dxfClock->setAttribute(Qt::WA_DontShowOnScreen);
  dxfClock->show();
  // Starting at 9:59:00.100, 240 ticks of 250 ms cover exactly 60 seconds and end at 10:00:00.100,
  // crossing one minute and one hour.
  clock.Set(9, 59, 0, 100);
  dxfClock->SetActive(true);
  QCoreApplication::processEvents();
  dxfClock->installEventFilter(&counter);

  for (int i = 0; i < 240; ++i) {
    clock.Advance(250);
    periodic->Fire();
    QCoreApplication::processEvents();
  }

  // Four ticks per second, but only those that reach a new second paint: 60 paints and 60 second
  // events.
  EXPECT_EQ(counter.paints, 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "second"), 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "minute"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "hour"), 1);
}

TEST_F(DxfClockTest, the_drum_stands_still_at_first_and_rolls_ten_steps_per_change) {
  PaintCounter counter;
  dxfClock->setAttribute(Qt::WA_DontShowOnScreen);
  dxfClock->show();
  dxfClock->installEventFilter(&counter);
  dxfClock->SetClockStyle(csRevolvingDrum);
  // Choosing the drum style paints once, while the clock is still inactive.
  EXPECT_EQ(counter.paints, 1);

  clock.Set(9, 0, 0);
  dxfClock->SetActive(true);
  // Starting the clock rolls the drum through ten paints.
  EXPECT_EQ(counter.paints, 1 + 10);
  clock.Advance(250);
  periodic->Fire();
  // 250 ms later the second has not changed, so there is no paint.
  EXPECT_EQ(counter.paints, 11);
  clock.Advance(1000);
  periodic->Fire();
  // A full second later the drum rolls ten more steps and ends on step 10.
  EXPECT_EQ(counter.paints, 21);
  EXPECT_EQ(dxfClock->DrumStep(), 10);
}

TEST_F(DxfClockTest, setters_repaint_only_an_inactive_clock) {
  PaintCounter counter;
  dxfClock->setAttribute(Qt::WA_DontShowOnScreen);
  dxfClock->show();
  QCoreApplication::processEvents();
  dxfClock->installEventFilter(&counter);
  // Each setter on its own, with the paints it asked for delivered after it.
  auto setters = [&] {
    for (const std::function<void()>& set : std::initializer_list<std::function<void()>>{
             [&] { dxfClock->SetDisplayFormat(dxfClock->DisplayFormat() + QStringLiteral(" ")); },
             [&] { dxfClock->SetBorderColor(dxfClock->BorderColor() ^ 0x010101); },
             [&] { dxfClock->SetDrawMask(true); },
             [&] { dxfClock->HandOptions().SetHourHandWidth(3); },
         }) {
      set();
      QCoreApplication::processEvents();
    }
  };

  setters();
  // An inactive clock repaints once for each of the four setters.
  EXPECT_EQ(counter.paints, 4);

  clock.Set(9, 0, 0);
  dxfClock->SetActive(true);
  QCoreApplication::processEvents();
  counter.paints = 0;
  setters();
  // A running clock takes the new values without repainting at once.
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(DxfClockTest, hand_options_are_clamped_and_copied_by_value_and_a_face_is_kept_as_a_copy) {
  TdxfHandOptions& h = dxfClock->HandOptions();
  h.SetHourHandLenght(150);
  h.SetMinHandLenght(-5);
  h.SetSecHandWidth(-1);
  // Lengths are held between 0 and 100 and widths at 0 or above, so 150 gives 100 and both
  // negatives give 0.
  EXPECT_EQ(h.HourHandLenght(), 100);
  EXPECT_EQ(h.MinHandLenght(), 0);
  EXPECT_EQ(h.SecHandWidth(), 0);

  // A whole set of hand options is copied value by value; the owner stays.
  FakeClock otherSource;
  TdxfClock other(nullptr, &otherSource);
  other.HandOptions().SetMinHandColor(0x123456);
  other.HandOptions().SetShowSecHand(false);
  // The values are copied, but the options still belong to dxfClock, not to other.
  dxfClock->SetHandOptions(other.HandOptions());
  EXPECT_EQ(h.MinHandColor(), 0x123456u);
  EXPECT_FALSE(h.ShowSecHand());
  EXPECT_EQ(h.Clock(), dxfClock.get());

  QImage face(10, 10, QImage::Format_RGB32);
  face.fill(Qt::yellow);
  dxfClock->SetClockFace(face);
  // Painting the original green after SetClockFace does not reach the clock, so the text style
  // still shows yellow.
  face.fill(Qt::green);  // the clock keeps its own copy
  dxfClock->SetClockStyle(csText);
  PaintAt(0, 0, 0);
  EXPECT_EQ(At(5, 5), QColor(Qt::yellow));
}

TEST_F(DxfClockTest, the_shared_bitmap_grows_to_the_larger_clock_and_never_shrinks) {
  dxfClock->Paint();
  // The image is static and shared, so its size depends on earlier tests; only its change is
  // checked.
  const QSize before = TdxfClock::ClockWorkBitmap().size();  // whatever earlier tests left
  FakeClock otherClock;
  TdxfClock tall(nullptr, &otherClock);
  tall.resize(40, before.height() + 25);
  tall.Paint();
  dxfClock->Paint();
  // The taller clock adds 25 to the height; at 40 wide it leaves the width alone; painting the
  // smaller clock again shrinks nothing.
  EXPECT_EQ(TdxfClock::ClockWorkBitmap().size(), QSize(before.width(), before.height() + 25));
}

}  // namespace
