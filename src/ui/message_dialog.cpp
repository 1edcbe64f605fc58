/*
 * Builds the message dialog from the stored settings and the message shown now. The controls cover
 * an editable list of the shipped presets and then the user's own, the audience, flashing, how
 * long to show, and the black screen's caption. Every change of the text runs Check, which shows
 * MessageTextProblem's verdict and turns the send and keep buttons on or off. After the dialog
 * ends, Message gives what to send, or an empty message when clear was pressed. Settings merges
 * the chosen defaults and any presets kept in this session into a copy of the stored settings.
 */
#include "ui/message_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MessageDialog::MessageDialog(const settings::MessageSettings& stored, const std::optional<OperatorMessage>& shown,
                             QWidget* parent)
    : QDialog(parent), settings_(stored) {
  setWindowTitle(tr("消息"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  column->addLayout(form);

  text_ = new QComboBox(this);
  text_->setObjectName(u"text"_s);
  text_->setEditable(true);
  // Typing never adds an entry to the list; only the keep button does, and it also records the
  // entry in settings_.
  text_->setInsertPolicy(QComboBox::NoInsert);
  text_->addItems(kMessagePresets + stored.presets);
  text_->setCurrentText(shown ? shown->text : QString());
  form->addRow(tr("消息："), text_);

  auto* audience = new QHBoxLayout;
  auto* speaker = new QRadioButton(tr("发言人（舞台页）"), this);
  everyone_ = new QRadioButton(tr("所有人（也在演示模式和计时窗口）"), this);
  everyone_->setObjectName(u"everyone"_s);
  (shown && shown->audience == OperatorMessage::Audience::Everyone ? everyone_ : speaker)->setChecked(true);
  audience->addWidget(speaker);
  audience->addWidget(everyone_);
  form->addRow(tr("给："), audience);

  flash_ = new QCheckBox(tr("闪烁"), this);
  flash_->setChecked(stored.flash);
  form->addRow(QString(), flash_);
  timeout_ = new QSpinBox(this);
  // Zero is the special value and reads as until cleared; any other value is a number of seconds.
  timeout_->setRange(0, OperatorMessage::kMaxTimeoutSeconds);
  timeout_->setSuffix(tr(" 秒"));
  timeout_->setSpecialValueText(tr("直到清除"));
  timeout_->setValue(stored.timeoutSeconds);
  form->addRow(tr("显示："), timeout_);
  caption_ = new QLineEdit(stored.blackoutCaption, this);
  caption_->setObjectName(u"caption"_s);
  caption_->setPlaceholderText(tr("空：全黑"));
  caption_->setMaxLength(OperatorMessage::kMaxLength);
  form->addRow(tr("黑屏时显示（B 键）："), caption_);

  problem_ = new QLabel(this);
  problem_->setObjectName(u"problem"_s);
  problem_->setTextFormat(Qt::PlainText);
  problem_->setStyleSheet(u"color: #a8161b"_s);
  column->addWidget(problem_);

  auto* buttons = new QDialogButtonBox(this);
  send_ = buttons->addButton(tr("显示"), QDialogButtonBox::AcceptRole);
  clear_ = buttons->addButton(tr("清除消息"), QDialogButtonBox::AcceptRole);
  keep_ = buttons->addButton(tr("存为预设"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  column->addWidget(buttons);
  // clearing_ must be set before accept, so that Message, read after the dialog ends, returns the
  // empty message instead of the text in the box.
  connect(clear_, &QPushButton::clicked, this, [this] {
    clearing_ = true;
    accept();
  });
  connect(send_, &QPushButton::clicked, this, &QDialog::accept);
  connect(keep_, &QPushButton::clicked, this, [this] {
    const QString text = text_->currentText();
    // An empty text, or one already among the shipped or the user's presets, is not added again,
    // so neither list gets a duplicate.
    if (text.isEmpty() || kMessagePresets.contains(text) || settings_.presets.contains(text)) return;
    settings_.presets << text;
    text_->addItem(text);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(text_, &QComboBox::currentTextChanged, this, &MessageDialog::Check);
  // Clear is only offered while a message is shown.
  clear_->setEnabled(shown.has_value());
  // This call is made by hand because the signal connected above fires only on later changes; with
  // no message shown the text starts empty, so send starts disabled.
  Check();
}

void MessageDialog::Check() {
  const QString text = text_->currentText();
  const QString problem = MessageTextProblem(text);
  problem_->setText(problem);
  // Sending needs both a text without a problem and a text that is not empty; the empty check is
  // separate from MessageTextProblem's verdict.
  send_->setEnabled(problem.isEmpty() && !text.isEmpty());
  keep_->setEnabled(problem.isEmpty() && !text.isEmpty() && !text.contains(u'|'));
}

OperatorMessage MessageDialog::Message() const {
  if (clearing_) return {};
  return {text_->currentText(),
          everyone_->isChecked() ? OperatorMessage::Audience::Everyone : OperatorMessage::Audience::Speaker,
          flash_->isChecked(), timeout_->value()};
}

// Starts from settings_, which already holds the presets kept while the dialog was open, and
// overwrites the timeout, flash and caption with the controls' values; the audience is not carried
// over.
settings::MessageSettings MessageDialog::Settings() const {
  settings::MessageSettings s = settings_;
  s.timeoutSeconds = timeout_->value();
  s.flash = flash_->isChecked();
  s.blackoutCaption = caption_->text();
  return s;
}
