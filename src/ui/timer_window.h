#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "clock/dxf_clock.h"
#include "designer/dxf_designer.h"
#include "sound/sdl_sound_channel.h"
#include "timing/dxf_timer.h"
#include "ui/font_dialog.h"
#include "ui/panel_buttons.h"
#include "ui/presentation.h"

class TurnController;
class QTimer;

// The floating timer window the speaker and the audience look at: always on
// top, partly transparent, with the read-outs of a turn, the prompt line and
// the date. In full screen it carries a copy of the control panel's buttons.
class TFtimer : public QWidget {
  Q_OBJECT

 public:
  enum TFormStyle { fsNormal, fsStayOnTop };

  static constexpr int kAlphaBlendValue = 200;
  // Below about a tenth the window can no longer be found on the screen to
  // bring it back: lower values give this one.
  static constexpr int kLeastAlphaBlendValue = 26;
  // The captions as written; the window shows them translated.
  static const QString kCaption;
  static const QString kDesignCaption;
  static QString Caption();
  static QString DesignCaption();
  // The copy of the buttons stands this far above the window's bottom edge.
  static constexpr int kCopyBottom = 7;

  // Asks the operator for a font and its colour, starting from the given
  // ones; nothing when the dialog is cancelled. Tests put their own in place
  // of the font dialog.
  using FontChooser = std::function<std::optional<FontChoice>(const FontChoice& current, QWidget* parent)>;

  // A null `clock` means the system's local time. Sounds named by relative
  // paths are looked for in each of `soundFolders` in turn.
  explicit TFtimer(const QStringList& soundFolders, const ClockSource* clock = nullptr);
  ~TFtimer() override;

  // The turn whose per-second rules the read-outs' events run.
  void AttachController(TurnController* controller) { controller_ = controller; }

  void SetFormStyle(TFormStyle style);
  // With the sizeable frame and title bar, or without any frame.
  void SetFramed(bool framed);
  TFormStyle FormStyle() const { return formStyle_; }
  // Opacity 0..255 (values outside are limited), never below the least one.
  void SetAlphaBlendValue(int value);
  // Maximised, or back to the place it had, with or without a window manager.
  void SetMaximized(bool maximized);
  // Full-screen mode on: maximised (in 演示模式 covering the whole monitor),
  // with the copy of the buttons, whose full-screen button then reads
  // `qpCaption`; or off, back to normal.
  void SetFullScreenMode(bool on, const QString& qpCaption);
  // Covering the whole monitor the window is on, without a frame and above
  // any panel, or back to the place it had.
  void SetCoveringScreen(bool on);
  bool CoversScreen() const { return covering_; }
  // The outer place the window had before it covered the screen.
  QRect NormalPlace() const { return normalOuter_; }

  // 演示模式: the elements in an arrangement of their own, scaled together to
  // fill the window, in colours that say where the turn stands. Off, the
  // window is exactly as without it.
  void SetPresenting(bool on);
  // 演示模式 in colours that colour-blind eyes tell apart; kept in the layout file.
  void SetSafeColours(bool on);
  bool SafeColours() const { return colours_ == presentation::Colours::Safe; }
  bool Presenting() const { return presenting_; }
  // The arrangement as designed, unscaled: what the layout file keeps.
  const presentation::Places& PresentationPlaces() const { return presentPlaces_; }
  void SetPresentationPlaces(const presentation::Places& places);
  // The factor the arrangement is shown at; 1 when not presenting.
  qreal PresentationFactor() const { return shown_ == Shown::Scaled ? fit_.factor : 1; }
  // Runs `work` with the window's own layout and fonts on the elements, as
  // designed (what the files keep and the start-up sets), then shows the
  // presentation again over what `work` left.
  void WithDesignedLayout(const std::function<void()>& work);
  // The colours of the turn as it stands; called after every change of it.
  void ShowTurnState();
  // The director's countdown or message on the prompt line (in 演示模式
  // too) until it is cleared with an empty text; the turn's prompt comes back.
  void SetTournamentNote(const QString& text);
  // The 赛程's segment as the line shows it; empty hides the line.
  void SetSegmentText(const QString& text);
  // The two sides' clocks in place of the main read-out, the running side
  // (`current`) marked; or the main read-out back (no names).
  void ShowSides(const std::array<QString, 2>& names, int current);
  void HideSides();

  void dxfTimer1SecondChange(TdxfTimer* sender);
  void dxfTimer2SecondChange(TdxfTimer* sender);

  // The clock-face snapshot: the clock's face becomes the picture the window
  // shows at the clock's place without the clock.
  void FormPaint();

  // Font commands of the context menus.
  void MenuItem1Click();  // dxfTimer1
  void MenuItem2Click();  // dxfClock1
  void F1Click();         // dxfTimer2
  void N2Click();         // AALabel1
  void R1Click();         // cxlabel1
  void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

  // Design mode: the elements can be moved and resized with the mouse.
  void MenuItem3Click();
  void D1Click();
  bool DesignMode() const { return D1->isEnabled(); }
  void DesignSecondChange();
  // What each second of design mode runs: the refresh of the windows.
  void SetOnDesignSecond(std::function<void()> refresh) { onDesignSecond_ = std::move(refresh); }
  // Does nothing unless design mode is on.
  void LeaveDesignMode();

  // The context menu a right-click on `element` (a child of the background,
  // or the background itself) opens.
  QMenu* MenuFor(QWidget* element) const;

  // Puts the clock in the middle of the background and the other elements on
  // its left edge, now and again once the window has its new size (a window
  // manager maximises a window some time after it is asked to).
  void CentreElements();

  QWidget* dxDockPanel1 = nullptr;
  TdxfClock* dxfClock1 = nullptr;
  TdxfTimer* dxfTimer1 = nullptr;
  QLabel* AALabel1 = nullptr;
  TdxfTimer* dxfTimer2 = nullptr;
  QLabel* cxlabel1 = nullptr;
  QLabel* SegmentLabel = nullptr;  // the 赛程's segment, hidden without one
  // A 自由辩论 segment's two clocks and the sides' names, in place of the
  // main read-out; hidden otherwise.
  std::array<TdxfTimer*, 2> SideTimers{};
  std::array<QLabel*, 2> SideNames{};
  PanelButtons* cxGroupBox1 = nullptr;
  SdlSoundChannel MediaPlayer1;
  TdxfDesigner* dxfDesigner1 = nullptr;

  QMenu* PopupMenu2 = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QMenu* PopupMenu4 = nullptr;
  QMenu* PopupMenu5 = nullptr;
  QAction* MenuItem1 = nullptr;
  QAction* MenuItem2 = nullptr;
  QAction* F1 = nullptr;
  QAction* MenuItem3 = nullptr;
  QAction* D1 = nullptr;
  QAction* N2 = nullptr;
  QAction* R1 = nullptr;
  QAction* RemoteItem = nullptr;   // the stage view's dialog
  QAction* PresentItem = nullptr;  // 演示模式
  QAction* SafeColoursItem = nullptr;
  // 朗读提示: the cues' prompts spoken too.
  QAction* SpeakItem = nullptr;
  void SetOnSpeak(std::function<void(bool)> set) { onSpeak_ = std::move(set); }
  // "朗读设置…": the voice's rate and volume.
  QAction* SpeechSettingsItem = nullptr;
  void SetOnSpeechSettings(std::function<void()> open) { onSpeechSettings_ = std::move(open); }
  // 演示模式's word for what its colours say: 即将结束, 时间到, 超时 or the cue's.
  QLabel* PhaseLabel = nullptr;
  // A 赛程 speech's protected time and point of information in words, above
  // the read-out's right end, in 演示模式 where the arrangement puts them;
  // empty hides them.
  void SetPoiWords(const QString& words);
  QLabel* PoiLabel = nullptr;

  void SetOnRemoteView(std::function<void()> open) { onRemoteView_ = std::move(open); }
  // "赛程…" in the window menu, and its key G.
  void SetOnContest(std::function<void()> open) { onContest_ = std::move(open); }
  // "快捷键…": global shortcuts and the clicker.
  void SetOnShortcuts(std::function<void()> open) { onShortcuts_ = std::move(open); }
  QAction* ShortcutsItem = nullptr;
  void SetOnOverview(std::function<void()> open) { onOverview_ = std::move(open); }
  QAction* OverviewItem = nullptr;
  // The key V: a 自由辩论 segment's clock passes to the other side.
  void SetOnSwitch(std::function<void()> pass) { onSwitch_ = std::move(pass); }
  // The key O: a point of information's clock starts, or ends.
  void SetOnPoi(std::function<void()> poi) { onPoi_ = std::move(poi); }
  QAction* ContestItem = nullptr;
  // Each second the main or the overtime timer counts.
  void SetOnSecond(std::function<void()> counted) { onSecond_ = std::move(counted); }

  // The operator's message for everyone: a banner over the prompt line (in
  // 演示模式 above the read-out), never over the time, shown as plain text;
  // with `flash` its colours alternate. An empty text hides it.
  void ShowMessage(const QString& text, bool flash);
  QString MessageText() const { return MessageBanner->isHidden() ? QString() : MessageBanner->text(); }
  bool MessageFlashes() const;
  QLabel* MessageBanner = nullptr;
  // 演示模式's screen black, showing `caption` (the 赛程's name) or nothing;
  // outside 演示模式 nothing goes black.
  void SetBlackout(bool on, const QString& caption = {});
  bool BlackedOut() const { return blackout_; }
  QLabel* BlackoutCover = nullptr;
  // "消息…" in the window menu.
  void SetOnMessage(std::function<void()> open) { onMessage_ = std::move(open); }
  QAction* MessageItem = nullptr;
  // "OSC…" in the window menu.
  void SetOnOsc(std::function<void()> open) { onOsc_ = std::move(open); }
  QAction* OscItem = nullptr;
  // The key B: 演示模式's black screen, or back.
  void SetOnBlackout(std::function<void()> toggle) { onBlackout_ = std::move(toggle); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The menu key (or Shift+F10) opens the window menu: no action only under the mouse.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateMenus();
  void CreateMessageWidgets();
  // The banner and the black screen, shown as they stand, over whatever the window shows now.
  void ShowOverlays();
  // Whether the operator's message is to show (design mode shows none).
  bool MessageShown() const;
  void PlaceOverlays();
  void PaintMessage();
  void ChooseFont(QWidget* element);
  void SetElementMenus(bool withFontMenus);
  // Centres the elements across the window; in full screen it records where
  // they came from, the layout as designed.
  void PlaceElementsInColumn();
  // The element's place in the layout as designed, not in full screen's column.
  QRect DesignedPlace(const QWidget* element) const;
  // Maximised or covering the screen (`state`), or back to the place it had.
  void TakeScreen(Qt::WindowState state, bool on);
  // The presentation's elements, in the order of presentation::kElements.
  std::array<QWidget*, presentation::kElementCount> PresentedElements() const;
  // What the elements show: their own layout, or the arrangement scaled to
  // the window, or unscaled (for design mode).
  enum class Shown { Own, Scaled, Unscaled };
  // Puts the arrangement on the elements, recording their own layout and
  // fonts first when they show it.
  void ShowArrangement(Shown shown);
  // Puts the elements' own layout and fonts back.
  void ShowOwn();
  // Takes the arrangement from the elements while design mode shows it.
  void ReadBackArrangement();
  // The font `element` is designed with, and a new one for it.
  QFont DesignedFont(QWidget* element) const;
  void SetDesignedFont(QWidget* element, const QFont& font);
  // The phase's colours on the background, read-outs and labels, or none.
  void ApplyTint();
  // The prompt line shows the director's note, or in 演示模式 says the turn
  // is paused, as the stage page does; the prompt comes back after.
  void ShowPauseNote();
  void ShowPhaseWord();
  // Outside the arrangement the words stand above the read-out's right end.
  void ShowPoiWords();
  void PlacePoiWords();

  TurnController* controller_ = nullptr;
  std::function<void()> onDesignSecond_;
  TFormStyle formStyle_ = fsStayOnTop;
  FontChooser chooseFont_;
  std::function<void()> onRemoteView_;
  std::function<void()> onContest_;
  std::function<void()> onShortcuts_;
  std::function<void()> onOverview_;
  std::function<void()> onSwitch_;
  std::function<void()> onPoi_;
  std::function<void()> onSecond_;
  std::function<void()> onMessage_;
  std::function<void()> onOsc_;
  std::function<void()> onBlackout_;
  QTimer* flashTimer_ = nullptr;
  bool flashInverted_ = false;
  bool blackout_ = false;
  std::map<QWidget*, QMenu*> elementMenus_;
  std::function<void(bool)> onSpeak_;
  std::function<void()> onSpeechSettings_;
  bool snapshotPending_ = false;
  bool centrePending_ = false;
  QRect normalOuter_{0, 0, 173, 373};  // where SetMaximized(false) puts the window back
  bool covering_ = false;              // full-screen mode covers the monitor
  struct ColumnMove {
    int from = 0;  // the designed left edge
    int to = 0;    // the column's
  };
  std::map<const QWidget*, ColumnMove> columnMoves_;  // while full screen shows the column

  bool presenting_ = false;
  Shown shown_ = Shown::Own;
  presentation::Places presentPlaces_ = presentation::DefaultPlaces();
  presentation::Fit fit_;
  // 演示模式's band for the message, above the arrangement: a sixteenth of the
  // window, which leaves the read-out nearly as large; none without a message.
  static constexpr int kBandShare = 16;
  static constexpr int kLeastBand = 24;
  int messageBand_ = 0;
  struct Designed {
    QRect place;
    QFont font;
  };
  std::array<Designed, presentation::kElementCount> designed_;  // the elements' own, while scaled
  std::array<qreal, presentation::kElementCount> fontFactors_{};
  presentation::Tint tint_ = presentation::Tint::Normal;
  QString cueColour_;  // of the 赛程's cue reached, if it has one
  presentation::Colours colours_ = presentation::Colours::Usual;
  struct Prompt {
    QString text;
    bool shown = false;
  };
  std::optional<Prompt> promptUnderNote_;  // while the prompt line shows a note
  QString shownNote_;                      // the note it shows
  QString tournamentNote_;
  QString segmentText_;
  QString poiWords_;
  std::optional<std::array<QString, 2>> sideNames_;
  int currentSide_ = 0;
};
