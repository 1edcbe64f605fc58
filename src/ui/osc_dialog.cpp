/*
 * Shows the OSC settings in a form seeded from the current ones and reads them back through
 * Settings; the dialog only collects values and applies nothing itself.
 */
#include "ui/osc_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

#include "settings/settings_schema.h"

using namespace Qt::StringLiterals;

OscDialog::OscDialog(const settings::OscSettings& current, QWidget* parent) : QDialog(parent) {
  setWindowTitle(u"OSC"_s);
  auto* form = new QFormLayout(this);
  enabled_ = new QCheckBox(tr("接收 OSC 命令（UDP）"), this);
  enabled_->setChecked(current.enabled);
  form->addRow(enabled_);
  port_ = new QSpinBox(this);
  // The port shares its bounds with the remote display settings.
  port_->setRange(settings::RemoteSettings::kLowestPort, settings::RemoteSettings::kHighestPort);
  port_->setValue(current.port);
  form->addRow(tr("端口："), port_);
  lan_ = new QCheckBox(tr("也从局域网接收（仅限下列地址）"), this);
  lan_->setChecked(current.lan);
  form->addRow(lan_);
  // The allowed addresses are shown joined by single spaces, which the split in Settings accepts
  // again.
  allowed_ = new QLineEdit(current.allowed.join(u' '), this);
  allowed_->setPlaceholderText(tr("例如 192.168.1.20 192.168.1.21"));
  form->addRow(tr("允许的地址："), allowed_);
  auto* note =
      new QLabel(tr("OSC 没有登录：本机以外只接受列出的地址。地址为 /jsq/start、/jsq/message 等，见说明。"), this);
  note->setWordWrap(true);
  form->addRow(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

settings::OscSettings OscDialog::Settings() const {
  return {enabled_->isChecked(), port_->value(), lan_->isChecked(),
          allowed_->text().split(QRegularExpression(u"[\\s,;|]+"_s), Qt::SkipEmptyParts)};
}
