/*
 * Copies hand settings from another set and asks the owning clock to repaint when it is not
 * running; a running clock is left to its own tick.
 */
#include "clock/dxf_hand_options.h"

#include "clock/dxf_clock.h"

void TdxfHandOptions::Assign(const TdxfHandOptions& other) {
  FHourHandColor = other.FHourHandColor;
  FHourHandLenght = other.FHourHandLenght;
  FHourHandWidth = other.FHourHandWidth;
  FMinHandColor = other.FMinHandColor;
  FMinHandLenght = other.FMinHandLenght;
  FMinHandWidth = other.FMinHandWidth;
  FSecHandColor = other.FSecHandColor;
  FSecHandLenght = other.FSecHandLenght;
  FSecHandWidth = other.FSecHandWidth;
  FShowSecHand = other.FShowSecHand;
  // There is one refresh after all ten values are copied; FClock is not taken from the other set.
  RefreshClock();
}

void TdxfHandOptions::RefreshClock() {
  // A null clock is skipped.
  if (FClock && !FClock->Active()) FClock->Refresh();
}
