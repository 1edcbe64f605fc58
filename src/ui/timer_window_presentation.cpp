// 演示模式 of the timer window: the arrangement scaled to the window, the
// window covering the monitor, and the turn's colours.

#include "timing/colors.h"
#include "timing/turn_controller.h"
#include "ui/fitting_label.h"
#include "ui/office_look.h"
#include "ui/phase_words.h"
#include "ui/readout_accessible.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

QFont Scaled(QFont font, qreal factor) {
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor);
  else if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
  return font;
}

}  // namespace

std::array<QWidget*, presentation::kElementCount> TFtimer::PresentedElements() const {
  std::array<QWidget*, presentation::kElementCount> elements{};
  for (size_t i = 0; i < elements.size(); ++i)
    elements[i] = dxDockPanel1->findChild<QWidget*>(QString::fromUtf16(presentation::kElements[i].name),
                                                    Qt::FindDirectChildrenOnly);
  return elements;
}

void TFtimer::SetCoveringScreen(bool on) {
  if (on == covering_) return;
  covering_ = on;
  TakeScreen(Qt::WindowFullScreen, on);
}

void TFtimer::SetPresenting(bool on) {
  if (on == presenting_) return;
  presenting_ = on;
  PresentItem->setChecked(on);
  if (on) {
    // Full screen entered before covers the monitor now, as it would have.
    if (!cxGroupBox1->isHidden() && !covering_) SetCoveringScreen(true);
    ShowArrangement(Shown::Scaled);
  } else {
    ShowOwn();
    // Full screen shows the elements' own layout centred, as it always has.
    if (cxGroupBox1->isVisible()) PlaceElementsInColumn();
  }
  ApplyTint();
  ShowPauseNote();
  // The black screen is 演示模式's: leaving it brings the window back.
  if (!on) blackout_ = false;
  ShowOverlays();
}

void TFtimer::SetPresentationPlaces(const presentation::Places& places) {
  presentPlaces_ = places;
  if (shown_ != Shown::Own) ShowArrangement(shown_);
}

void TFtimer::ShowArrangement(Shown shown) {
  const auto elements = PresentedElements();
  if (shown_ == Shown::Own)
    for (size_t i = 0; i < elements.size(); ++i) designed_[i] = {DesignedPlace(elements[i]), elements[i]->font()};
  shown_ = shown;
  // Above the copy of the buttons where it shows: it never covers an element.
  QSize area = dxDockPanel1->size();
  if (!cxGroupBox1->isHidden()) area.setHeight(std::max(1, area.height() - cxGroupBox1->height() - kCopyBottom));
  // A message takes a band across the top, the arrangement the rest: it
  // covers nothing the hall reads.
  messageBand_ = shown == Shown::Scaled && MessageShown() ? std::max(kLeastBand, area.height() / kBandShare) : 0;
  area.setHeight(std::max(1, area.height() - messageBand_));
  fit_ =
      shown == Shown::Scaled ? presentation::FitInto(presentation::Bounds(presentPlaces_), area) : presentation::Fit{};
  fit_.offset.ry() += messageBand_;
  for (size_t i = 0; i < elements.size(); ++i) {
    const QRect place = fit_.Place(presentPlaces_[i]);
    elements[i]->setGeometry(place);
    // A font grows as its element does from its own size: the dial's
    // figures with the dial, a line's text with the line's height.
    const QSize own = designed_[i].place.size();
    fontFactors_[i] = own.isEmpty() ? fit_.factor
                                    : std::min(static_cast<qreal>(place.width()) / own.width(),
                                               static_cast<qreal>(place.height()) / own.height());
    elements[i]->setFont(Scaled(designed_[i].font, fontFactors_[i]));
  }
  // Read from the back of the hall as the phase's word is, whatever their own size.
  PoiLabel->setFont(PhaseLabel->font());
  // The read-outs fill their boxes whatever their font's size, without
  // the hours while they are zero, as the stage page shows them.
  for (TdxfTimer* readout : {dxfTimer1, dxfTimer2}) {
    readout->SetFitToBox(true);
    readout->SetZeroHoursHidden(true);
  }
}

void TFtimer::ShowOwn() {
  if (shown_ == Shown::Own) return;
  const auto elements = PresentedElements();
  for (size_t i = 0; i < elements.size(); ++i) {
    elements[i]->setGeometry(designed_[i].place);
    elements[i]->setFont(designed_[i].font);
  }
  for (TdxfTimer* readout : {dxfTimer1, dxfTimer2}) {
    readout->SetFitToBox(false);
    readout->SetZeroHoursHidden(false);
  }
  shown_ = Shown::Own;
  PlacePoiWords();
}

void TFtimer::ReadBackArrangement() {
  if (shown_ != Shown::Unscaled) return;
  const auto elements = PresentedElements();
  for (size_t i = 0; i < elements.size(); ++i) presentPlaces_[i] = elements[i]->geometry();
}

void TFtimer::WithDesignedLayout(const std::function<void()>& work) {
  const Shown was = shown_;
  ReadBackArrangement();
  ShowOwn();
  work();
  if (was != Shown::Own) ShowArrangement(was);
}

QFont TFtimer::DesignedFont(QWidget* element) const {
  if (shown_ == Shown::Own) return element->font();
  const auto elements = PresentedElements();
  const auto at = std::find(elements.begin(), elements.end(), element);
  return at == elements.end() ? element->font() : designed_[at - elements.begin()].font;
}

void TFtimer::SetDesignedFont(QWidget* element, const QFont& font) {
  const auto elements = PresentedElements();
  const auto at = std::find(elements.begin(), elements.end(), element);
  if (shown_ == Shown::Own || at == elements.end()) return element->setFont(font);
  const auto i = static_cast<size_t>(at - elements.begin());
  designed_[i].font = font;
  element->setFont(Scaled(font, fontFactors_[i]));
}

void TFtimer::ShowTurnState() {
  ShowPauseNote();
  presentation::Tint tint = presentation::Tint::Normal;
  QString cueColour;
  if (controller_) {
    const bool cues = !controller_->Cues().empty();
    // With a 赛程's cues the warning is theirs: only the time-up is the turn's own.
    tint = presentation::TurnTint(dxfTimer1->EndTotal(), dxfTimer1->ElapsedAsTime().Total(),
                                  cues ? 0 : controller_->AlarmSeconds(), controller_->OvertimeVisible());
    // A cue before the end gives way to the time-up's red.
    if (const TurnCue* cue = controller_->ActiveCue();
        cue && (tint != presentation::Tint::TimeUp || cue->at >= dxfTimer1->EndTotal()))
      cueColour = cue->colour;
  }
  if (tint == tint_ && cueColour == cueColour_) return;
  tint_ = tint;
  cueColour_ = cueColour;
  ApplyTint();
  const TurnCue* cue = controller_ ? controller_->ActiveCue() : nullptr;
  // The overtime has a read-out of its own, named so: the main one says time-up until Reset.
  readout_accessible::ShowPhase(*dxfTimer1, dxfTimer1->toolTip(),
                                phase_words::Of(tint, false, cue && !cueColour.isEmpty() ? cue->text : QString()));
}

void TFtimer::SetTournamentNote(const QString& text) {
  tournamentNote_ = text;
  ShowPauseNote();
}

void TFtimer::ShowPauseNote() {
  const bool paused = controller_ && controller_->CurrentPhase() == TurnController::Phase::Paused;
  // The director's countdown or message comes first; then, in 演示模式, the pause.
  const QString note = DesignMode()                 ? QString()
                       : !tournamentNote_.isEmpty() ? tournamentNote_
                       : presenting_ && paused      ? tr("已暂停")
                                                    : QString();
  if (note == shownNote_) return;
  if (!note.isEmpty()) {
    // A prompt the turn gave while a note showed is the one to come back.
    if (!promptUnderNote_ || AALabel1->text() != shownNote_)
      promptUnderNote_ = Prompt{AALabel1->text(), !AALabel1->isHidden()};
    AALabel1->setText(note);
    AALabel1->show();
    shownNote_ = note;
    return;
  }
  // A prompt the turn gave meanwhile stays.
  if (promptUnderNote_ && AALabel1->text() == shownNote_) {
    AALabel1->setText(promptUnderNote_->text);
    AALabel1->setVisible(promptUnderNote_->shown);
  }
  promptUnderNote_.reset();
  shownNote_.clear();
}

void TFtimer::ShowPhaseWord() {
  QString word;
  if (presenting_ && !DesignMode()) {
    const TurnCue* cue = controller_ ? controller_->ActiveCue() : nullptr;
    const bool overtime =
        tint_ == presentation::Tint::TimeUp && !dxfTimer2->isHidden() && dxfTimer2->ElapsedAsTime().Total() > 0;
    word = phase_words::Of(tint_, overtime,
                           cueColour_.isEmpty() || !cue ? QString()
                           : cue->text.isEmpty()        ? phase_words::OfCueColour(cueColour_)
                                                        : cue->text);
  }
  if (DesignMode()) return;  // the placeholder stays until design mode ends
  PhaseLabel->setText(word);
  PhaseLabel->setVisible(!word.isEmpty());
}

void TFtimer::SetPoiWords(const QString& words) {
  if (words == poiWords_) return;  // asked each second: only a change is shown
  poiWords_ = words;
  ShowPoiWords();
}

void TFtimer::ShowPoiWords() {
  if (DesignMode()) return;  // the placeholder stays until design mode ends
  PoiLabel->setText(poiWords_);
  PoiLabel->setVisible(!poiWords_.isEmpty());
  PlacePoiWords();
}

void TFtimer::PlacePoiWords() {
  if (shown_ != Shown::Own || PoiLabel->isHidden()) return;
  PoiLabel->adjustSize();
  const QRect main = dxfTimer1->geometry();
  PoiLabel->move(main.right() - PoiLabel->width(), std::max(0, main.top() - PoiLabel->height()));
  PoiLabel->raise();
}

void TFtimer::SetSafeColours(bool on) {
  colours_ = on ? presentation::Colours::Safe : presentation::Colours::Usual;
  SafeColoursItem->setChecked(on);
  ApplyTint();
}

void TFtimer::ShowSides(const std::array<QString, 2>& names, int current) {
  sideNames_ = names;
  currentSide_ = current;
  if (DesignMode()) return;
  dxfTimer1->hide();
  for (int side : {0, 1}) {
    // The running side is marked, and the waiting side's digits dimmed.
    SideNames[side]->setText((side == current ? u"▶ "_s : QString()) + names[side]);
    SideNames[side]->show();
    SideTimers[side]->show();
  }
  ApplyTint();
}

void TFtimer::HideSides() {
  sideNames_.reset();
  if (DesignMode()) return;
  for (int side : {0, 1}) {
    SideNames[side]->hide();
    SideTimers[side]->hide();
  }
  dxfTimer1->show();
  ApplyTint();
}

void TFtimer::SetSegmentText(const QString& text) {
  segmentText_ = text;
  if (DesignMode()) return;  // the placeholder stays until design mode ends
  SegmentLabel->setText(text);
  SegmentLabel->setVisible(!text.isEmpty());
}

void TFtimer::ApplyTint() {
  ShowPhaseWord();
  auto* background = static_cast<office_look::Background*>(dxDockPanel1);
  auto* prompt = static_cast<FittingLabel*>(AALabel1);
  auto* date = static_cast<FittingLabel*>(cxlabel1);
  auto* segment = static_cast<FittingLabel*>(SegmentLabel);
  const std::array<DxfPanel*, 5> panels{dxfClock1, dxfTimer1, dxfTimer2, SideTimers[0], SideTimers[1]};
  if (!presenting_) {
    background->SetFlatColor({});
    for (DxfPanel* panel : panels) panel->SetShownColors({});
    if (sideNames_) {
      TdxfTimer* waiting = SideTimers[1 - currentSide_];
      waiting->SetShownColors(DxfPanel::Colors{waiting->Color(), 0x505050});
    }
    for (FittingLabel* label : {prompt, date, segment, static_cast<FittingLabel*>(PoiLabel)}) label->SetShownColor({});
    for (QLabel* name : SideNames) static_cast<FittingLabel*>(name)->SetShownColor({});
    dxfTimer2->SetShownPrefix({});
    cxGroupBox1->SetInk({});
    return;
  }
  const presentation::Palette palette =
      presentation::CuePalette(cueColour_, colours_).value_or(presentation::PaletteOf(tint_, colours_));
  background->SetFlatColor(palette.background);
  cxGroupBox1->SetInk(presentation::LabelInkOn(palette));
  const uint32_t ground = BgrFromColor(palette.background);
  for (DxfPanel* panel : panels) {
    QColor ink = presentation::Readable(ColorFromBgr(panel->FontColor()), palette);
    // The side that waits is dimmed, still readable: the hall sees whose
    // clock runs without finding the ▶.
    if (sideNames_ && panel == SideTimers[1 - currentSide_]) ink = presentation::Dimmed(ink, palette.background);
    panel->SetShownColors(DxfPanel::Colors{ground, BgrFromColor(ink)});
  }
  for (FittingLabel* label :
       {prompt, date, segment, static_cast<FittingLabel*>(SideNames[0]), static_cast<FittingLabel*>(SideNames[1]),
        static_cast<FittingLabel*>(PhaseLabel), static_cast<FittingLabel*>(PoiLabel)})
    label->SetShownColor(presentation::Readable(label->palette().color(QPalette::WindowText), palette));
  // Overtime reads as time beyond the end, not as another turn.
  dxfTimer2->SetShownPrefix(u"+"_s);
}
