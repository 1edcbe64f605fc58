#include "ui/font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The sixteen colours of the classic font dialog.
constexpr struct {
  QRgb rgb;
  const char16_t* name;
} kColours[FontDialog::kColourCount] = {
    {0x000000, u"黑色"},   {0x800000, u"褐红色"}, {0x008000, u"绿色"},   {0x808000, u"橄榄色"},
    {0x000080, u"深蓝色"}, {0x800080, u"紫色"},   {0x008080, u"深青色"}, {0x808080, u"灰色"},
    {0xC0C0C0, u"银色"},   {0xFF0000, u"红色"},   {0x00FF00, u"酸橙色"}, {0xFFFF00, u"黄色"},
    {0x0000FF, u"蓝色"},   {0xFF00FF, u"紫红色"}, {0x00FFFF, u"水绿色"}, {0xFFFFFF, u"白色"},
};

QIcon Swatch(const QColor& colour) {
  QPixmap swatch(24, 12);
  swatch.fill(colour);
  QPainter(&swatch).drawRect(0, 0, 23, 11);
  return QIcon(swatch);
}

}  // namespace

FontDialog::FontDialog(const FontChoice& current, QWidget* parent)
    : QDialog(parent), cameWith_(current.font.family()) {
  setWindowTitle(u"字体"_s);
  fonts_ = new QFontDialog(this);
  // Embedded: its own buttons give way to the dialog's.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  // Escape reaches the embedded chooser first: it cancels the whole dialog.
  connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
  // A face the system lacks is shown as the one standing in for it.
  QFont shown = current.font;
  if (!QFontDatabase::hasFamily(shown.family())) shown.setFamily(QFont::substitute(shown.family()));
  fonts_->setCurrentFont(shown);
  shownAtFirst_ = fonts_->currentFont().family();

  colours_ = new QComboBox(this);
  colours_->setObjectName(u"colours"_s);
  for (const auto& [rgb, name] : kColours) {
    const QColor colour = QColor::fromRgb(rgb);
    colours_->addItem(Swatch(colour), QString::fromUtf16(name), colour);
  }
  int at = colours_->findData(current.colour.toRgb());
  if (at < 0) {
    colours_->addItem(Swatch(current.colour), u"自定义"_s, current.colour);
    at = colours_->count() - 1;
  }
  colours_->setCurrentIndex(at);

  auto* label = new QLabel(u"颜色(&C):"_s, this);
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
  QFont font = fonts_->currentFont();
  if (font.family() == shownAtFirst_) font.setFamily(cameWith_);
  return {font, colours_->currentData().value<QColor>()};
}

std::optional<FontChoice> FontDialog::Ask(const FontChoice& current, QWidget* parent) {
  FontDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}
