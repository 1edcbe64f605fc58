/*
 * Holds the ten look values of a clock's hands, with a back pointer to that clock. Each setter
 * clamps its value where needed and stores it through Store. Store then asks an inactive clock to
 * refresh. TdxfClock::Hands reads these values for every paint of the analog dial. A length of 0
 * leaves that hand out.
 */
#pragma once

#include <cstdint>

class TdxfClock;

// The look of the clock's hands. Lengths are percent of the dial radius,
// widths pixels, colours 0x00BBGGRR. Each change repaints an inactive clock.
class TdxfHandOptions {
 public:
  // The clock may be null; refreshes are then skipped.
  explicit TdxfHandOptions(TdxfClock* clock) : FClock(clock) {}

  uint32_t HourHandColor() const { return FHourHandColor; }
  int HourHandLenght() const { return FHourHandLenght; }
  int HourHandWidth() const { return FHourHandWidth; }
  uint32_t MinHandColor() const { return FMinHandColor; }
  int MinHandLenght() const { return FMinHandLenght; }
  int MinHandWidth() const { return FMinHandWidth; }
  uint32_t SecHandColor() const { return FSecHandColor; }
  int SecHandLenght() const { return FSecHandLenght; }
  int SecHandWidth() const { return FSecHandWidth; }
  bool ShowSecHand() const { return FShowSecHand; }
  TdxfClock* Clock() const { return FClock; }

  void SetHourHandColor(uint32_t v) { Store(FHourHandColor, v); }
  // A length is clamped to 0..100, so 150 is stored as 100 and -5 as 0.
  void SetHourHandLenght(int v) { Store(FHourHandLenght, Percent(v)); }
  // A width is only clamped below, so a negative width becomes 0 and there is no upper bound.
  void SetHourHandWidth(int v) { Store(FHourHandWidth, v < 0 ? 0 : v); }
  void SetMinHandColor(uint32_t v) { Store(FMinHandColor, v); }
  void SetMinHandLenght(int v) { Store(FMinHandLenght, Percent(v)); }
  void SetMinHandWidth(int v) { Store(FMinHandWidth, v < 0 ? 0 : v); }
  void SetSecHandColor(uint32_t v) { Store(FSecHandColor, v); }
  void SetSecHandLenght(int v) { Store(FSecHandLenght, Percent(v)); }
  void SetSecHandWidth(int v) { Store(FSecHandWidth, v < 0 ? 0 : v); }
  void SetShowSecHand(bool v) { Store(FShowSecHand, v); }
  // Changing the clock triggers no refresh.
  void SetClock(TdxfClock* clock) { FClock = clock; }

  // Takes the ten look values of another set; the owning clock stays.
  void Assign(const TdxfHandOptions& other);

 private:
  static int Percent(int v) { return v < 0 ? 0 : v > 100 ? 100 : v; }
  template <typename T>
  void Store(T& field, T value) {
    field = value;
    RefreshClock();
  }
  void RefreshClock();

  uint32_t FHourHandColor = 0;
  // With these defaults, on a dial of radius 100 the hour, minute and second hands are 60, 80 and
  // 90 px long.
  int FHourHandLenght = 60;
  int FHourHandWidth = 5;
  uint32_t FMinHandColor = 0;
  int FMinHandLenght = 80;
  int FMinHandWidth = 3;
  uint32_t FSecHandColor = 0x0000FF;
  int FSecHandLenght = 90;
  int FSecHandWidth = 1;
  bool FShowSecHand = true;
  // The clock is not owned; nothing here deletes it.
  TdxfClock* FClock;
};
