/*
 * Lays out the speech dialog as a form with a rate slider, a volume slider, a 试听 button and
 * OK/Cancel. The listen callback is moved into the button's handler and called with the sliders'
 * current values, so a sample plays at the chosen values before the dialog is accepted. Rate() and
 * Volume() read the sliders for the owner.
 */
#include "ui/speech_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "settings/speech_limits.h"

using namespace Qt::StringLiterals;
using namespace speech_limits;

namespace {

// A slider with its value shown beside it, as a screen reader reads it.
QSlider* Slider(QWidget* parent, int low, int high, int value, QFormLayout* form, const QString& label) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(low, high);
  slider->setValue(value);
  slider->setPageStep(5);
  auto* shown = new QLabel(QString::number(value), parent);
  // The value label keeps at least the width of "-10" and follows valueChanged.
  shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(u"-10"_s));
  QObject::connect(slider, &QSlider::valueChanged, shown, [shown](int v) { shown->setNum(v); });
  auto* row = new QHBoxLayout;
  row->addWidget(slider);
  row->addWidget(shown);
  auto* caption = new QLabel(label, parent);
  // The buddy lets the caption's & mnemonic (Alt+R, Alt+V) move focus to the slider.
  caption->setBuddy(slider);
  form->addRow(caption, row);
  return slider;
}

}  // namespace

SpeechDialog::SpeechDialog(int rateNow, int volumeNow, Listen listen, QWidget* parent) : QDialog(parent) {
  setObjectName(u"SpeechDialog"_s);
  setWindowTitle(tr("朗读设置"));
  auto* form = new QFormLayout(this);
  rate = Slider(this, kMinRate, kMaxRate, rateNow, form, tr("语速(&R)："));
  rate->setObjectName(u"rate"_s);
  rate->setAccessibleName(tr("语速"));
  rate->setAccessibleDescription(tr("朗读提示的语速，-10 最慢，0 为语音服务的默认，10 最快"));
  volume = Slider(this, 0, kMaxVolume, volumeNow, form, tr("音量(&V)："));
  volume->setObjectName(u"volume"_s);
  volume->setAccessibleName(tr("音量"));
  volume->setAccessibleDescription(tr("朗读提示的音量，0 到 100"));
  listenButton = new QPushButton(tr("试听(&T)"), this);
  listenButton->setObjectName(u"listen"_s);
  listenButton->setAccessibleName(tr("试听"));
  listenButton->setAccessibleDescription(tr("以所选的语速和音量朗读一句示例"));
  // Turning off auto-default keeps this button from becoming the dialog's default, so Enter still
  // goes to OK.
  listenButton->setAutoDefault(false);
  connect(listenButton, &QPushButton::clicked, this,
          [this, listen = std::move(listen)] { listen(Rate(), Volume(), tr("注意，计时即将结束！")); });
  form->addRow(listenButton);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(tr("保存语速和音量"));
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(tr("不保存，关闭窗口"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

int SpeechDialog::Rate() const { return rate->value(); }
int SpeechDialog::Volume() const { return volume->value(); }
