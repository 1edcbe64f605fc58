#include "ui/font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "desktop/frame_placement.h"

using namespace Qt::StringLiterals;

namespace {

// The sixteen colours of the classic font dialog.
constexpr struct {
  QRgb rgb;
  const char* name;
} kColours[FontDialog::kColourCount] = {
    {0x000000, QT_TRANSLATE_NOOP("FontDialog", "黑色")},   {0x800000, QT_TRANSLATE_NOOP("FontDialog", "褐红色")},
    {0x008000, QT_TRANSLATE_NOOP("FontDialog", "绿色")},   {0x808000, QT_TRANSLATE_NOOP("FontDialog", "橄榄色")},
    {0x000080, QT_TRANSLATE_NOOP("FontDialog", "深蓝色")}, {0x800080, QT_TRANSLATE_NOOP("FontDialog", "紫色")},
    {0x008080, QT_TRANSLATE_NOOP("FontDialog", "深青色")}, {0x808080, QT_TRANSLATE_NOOP("FontDialog", "灰色")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("FontDialog", "银色")},   {0xFF0000, QT_TRANSLATE_NOOP("FontDialog", "红色")},
    {0x00FF00, QT_TRANSLATE_NOOP("FontDialog", "酸橙色")}, {0xFFFF00, QT_TRANSLATE_NOOP("FontDialog", "黄色")},
    {0x0000FF, QT_TRANSLATE_NOOP("FontDialog", "蓝色")},   {0xFF00FF, QT_TRANSLATE_NOOP("FontDialog", "紫红色")},
    {0x00FFFF, QT_TRANSLATE_NOOP("FontDialog", "水绿色")}, {0xFFFFFF, QT_TRANSLATE_NOOP("FontDialog", "白色")},
};

QIcon Swatch(const QColor& colour) {
  QPixmap swatch(24, 12);
  swatch.fill(colour);
  QPainter(&swatch).drawRect(0, 0, 23, 11);
  return QIcon(swatch);
}

}  // namespace

FontDialog::FontDialog(const FontChoice& current, QWidget* parent) : QDialog(parent), cameWith_(current.font) {
  setWindowTitle(tr("字体"));
  fonts_ = new QFontDialog(this);
  // Embedded: its own buttons give way to the dialog's.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  // Escape reaches the embedded chooser first: it cancels the whole dialog.
  connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
  // The face and style the element is drawn with: for a face the system
  // lacks, the one standing in for it, as the chooser lists it.
  const QFontInfo drawn(current.font);
  QFont shown(drawn.family());
  shown.setStyleName(drawn.styleName());
  shown.setPointSize(current.font.pointSize());
  shown.setUnderline(current.font.underline());
  shown.setStrikeOut(current.font.strikeOut());
  fonts_->setCurrentFont(shown);
  shownAtFirst_ = fonts_->currentFont();
  // The elements show Chinese and digits: so does the sample.
  if (auto* sample = fonts_->findChild<QLineEdit*>(u"qt_fontDialog_sampleEdit"_s))
    sample->setText(tr("计时器 12:34:56 AaBb"));

  colours_ = new QComboBox(this);
  colours_->setObjectName(u"colours"_s);
  for (const auto& [rgb, name] : kColours) {
    const QColor colour = QColor::fromRgb(rgb);
    colours_->addItem(Swatch(colour), tr(name), colour);
  }
  int at = colours_->findData(current.colour.toRgb());
  if (at < 0) {
    colours_->addItem(Swatch(current.colour), tr("自定义"), current.colour);
    at = colours_->count() - 1;
  }
  colours_->setCurrentIndex(at);

  auto* label = new QLabel(tr("颜色(&C):"), this);
  label->setBuddy(colours_);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(label);
  colourRow->addWidget(colours_);
  colourRow->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
}

FontChoice FontDialog::Choice() const {
  const QColor colour = colours_->currentData().value<QColor>();
  const QFont picked = fonts_->currentFont();
  if (picked.family() != shownAtFirst_.family()) return {picked, colour};
  // The same face: the element keeps its font, under its own name, with
  // what was changed.
  QFont font = cameWith_;
  if (picked.styleName() != shownAtFirst_.styleName()) font.setStyleName(picked.styleName());
  font.setPointSize(picked.pointSize());
  font.setUnderline(picked.underline());
  font.setStrikeOut(picked.strikeOut());
  return {font, colour};
}

void FontDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Over the window the font is for, as far as the screen allows.
  if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect over = frame_placement::OuterGeometry(*owner);
    const QRect screen = owner->screen()->availableGeometry();
    frame_placement::Place(*this, [over, screen](QSize outer) {
      QRect wanted(QPoint(), outer);
      wanted.moveCenter(over.center());
      wanted.moveLeft(
          std::clamp(wanted.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - outer.width())));
      wanted.moveTop(
          std::clamp(wanted.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer.height())));
      return wanted;
    });
  }
}

std::optional<FontChoice> FontDialog::Ask(const FontChoice& current, QWidget* parent) {
  FontDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}
