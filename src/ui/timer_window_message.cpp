// The operator's message over the timer window, and 演示模式's black screen.
#include <QFontMetrics>
#include <QTimer>

#include "designer/dxf_designer.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// Each timeout swaps the banner's two colours, so a flashing message goes through one full cycle
// every 1000 ms.
constexpr int kFlashMs = 500;

// The largest pixel size at which `text`, wrapped, fits `box`.
int FittingPixelSize(const QFont& font, const QString& text, const QSize& box) {
  QFont f = font;
  // Starts at seven tenths of the box height (at least 8) and shrinks by a tenth with integer
  // division; for a 40-pixel box it tries 28, 25, 22, 19, 17, 15, 13, 11, 9, 8 and 7.
  for (int size = std::max(8, box.height() * 7 / 10); size > 6; size = size * 9 / 10) {
    f.setPixelSize(size);
    // Measured with the text wrapped to the box's width, so a long message shows up as extra
    // height.
    const QRect needed = QFontMetrics(f).boundingRect(QRect(QPoint(), box), Qt::TextWordWrap, text);
    if (needed.width() <= box.width() && needed.height() <= box.height()) return size;
  }
  // When no tried size fits, 6 comes back even though the text then overflows the box.
  return 6;
}

}  // namespace

void TFtimer::CreateMessageWidgets() {
  MessageBanner = new QLabel(this);
  MessageBanner->setObjectName(u"MessageBanner"_s);
  // The operator's words, whatever they hold, are shown as typed.
  MessageBanner->setTextFormat(Qt::PlainText);
  MessageBanner->setWordWrap(true);
  MessageBanner->setAlignment(Qt::AlignCenter);
  MessageBanner->setAutoFillBackground(true);
  MessageBanner->setProperty(kNotDesigned, true);
  MessageBanner->hide();
  flashTimer_ = new QTimer(this);
  flashTimer_->setInterval(kFlashMs);
  // Started only by ShowMessage for a non-empty flashing text; each tick repaints with the colours
  // swapped.
  connect(flashTimer_, &QTimer::timeout, this, [this] {
    flashInverted_ = !flashInverted_;
    PaintMessage();
  });

  BlackoutCover = new QLabel(this);
  BlackoutCover->setObjectName(u"BlackoutCover"_s);
  BlackoutCover->setTextFormat(Qt::PlainText);
  BlackoutCover->setAlignment(Qt::AlignCenter);
  BlackoutCover->setWordWrap(true);
  BlackoutCover->setAutoFillBackground(true);
  BlackoutCover->setProperty(kNotDesigned, true);
  QPalette black = BlackoutCover->palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  BlackoutCover->setPalette(black);
  BlackoutCover->hide();
}

void TFtimer::ShowMessage(const QString& text, bool flash) {
  MessageBanner->setText(text);
  // Each new message starts in the unswapped colours, whatever phase the last flash stopped in.
  flashInverted_ = false;
  if (flash && !text.isEmpty())
    flashTimer_->start();
  else
    flashTimer_->stop();
  ShowOverlays();
}

void TFtimer::SetBlackout(bool on, const QString& caption) {
  // Only 演示模式's screen goes black.
  blackout_ = on && presenting_;
  BlackoutCover->setText(caption);
  ShowOverlays();
}

// MessageBanner is null until CreateMessageWidgets has run.
bool TFtimer::MessageShown() const { return MessageBanner && !MessageBanner->text().isEmpty() && !DesignMode(); }

void TFtimer::ShowOverlays() {
  // Design mode shows every element as it is laid out, nothing over them.
  MessageBanner->setVisible(MessageShown());
  // 演示模式 makes room for the band, or takes its room back.
  if (shown_ == Shown::Scaled && (messageBand_ > 0) != MessageShown()) ShowArrangement(Shown::Scaled);
  BlackoutCover->setVisible(blackout_ && presenting_ && !DesignMode());
  // Comes after the visibility changes because PlaceOverlays places only the overlays that are
  // visible.
  PlaceOverlays();
}

void TFtimer::PaintMessage() {
  QPalette palette = MessageBanner->palette();
  const QColor ink(0xFF, 0xEB, 0x3B), ground(0xB0, 0x00, 0x20);
  palette.setColor(QPalette::Window, flashInverted_ ? ink : ground);
  palette.setColor(QPalette::WindowText, flashInverted_ ? ground : ink);
  MessageBanner->setPalette(palette);
}

void TFtimer::PlaceOverlays() {
  // Resizes during construction reach this point before the overlays exist.
  if (!MessageBanner) return;  // not made yet
  if (BlackoutCover->isVisible()) {
    BlackoutCover->setGeometry(rect());
    QFont font = dxDockPanel1->font();
    // The cover's text is a tenth of the window height, at least 8 pixels: a 1080-pixel window
    // gives 108.
    font.setPixelSize(std::max(8, height() / 10));
    BlackoutCover->setFont(font);
    BlackoutCover->raise();
  }
  if (!MessageBanner->isVisible()) return;
  QRect band = shown_ == Shown::Scaled
                   ? QRect(0, 0, dxDockPanel1->width(), messageBand_)
                   : QRect(0, AALabel1->y(), dxDockPanel1->width(), std::max(AALabel1->height(), 24));
  // The band is worked out in the panel's coordinates, but the banner is a child of the window.
  band.moveTopLeft(dxDockPanel1->mapTo(this, band.topLeft()));
  MessageBanner->setGeometry(band);
  QFont font = dxDockPanel1->font();
  font.setBold(true);
  font.setPixelSize(FittingPixelSize(font, MessageBanner->text(), band.size() - QSize(4, 2)));
  MessageBanner->setFont(font);
  // Sets the colours even without flashing, so a steady banner has them too.
  PaintMessage();
  MessageBanner->raise();
  // The black screen hides the message with the rest.
  if (BlackoutCover->isVisible()) BlackoutCover->raise();
}

bool TFtimer::MessageFlashes() const { return flashTimer_->isActive(); }
