#include "ui/remote_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qr_code.h"
#include "stage/stage_server.h"

using namespace Qt::StringLiterals;

RemoteDialog::RemoteDialog(const settings::RemoteSettings& current, QWidget* parent)
    : QDialog(parent), settings_(current) {
  setObjectName(u"Fremote"_s);
  setWindowTitle(u"远程显示"_s);
  enabled_ = new QCheckBox(u"启用远程显示(&E)"_s, this);
  enabled_->setChecked(current.enabled);
  port_ = new QSpinBox(this);
  port_->setRange(1024, 65535);
  port_->setValue(std::clamp(current.port, 1024, 65535));
  lan_ = new QCheckBox(u"允许局域网中的其他设备访问(&L)"_s, this);
  lan_->setChecked(current.lan);
  addresses_ = new QLabel(this);
  addresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  qr_ = new QLabel(this);
  token_ = new QLineEdit(this);
  token_->setReadOnly(true);
  token_->setPlaceholderText(current.tokenHash.isEmpty() ? u"尚无令牌"_s : u"已设置（只在生成时显示）"_s);
  auto* newToken = new QPushButton(u"生成新令牌(&N)"_s, this);
  newToken->setAutoDefault(false);
  connect(newToken, &QPushButton::clicked, this, &RemoteDialog::MakeToken);

  auto* form = new QFormLayout;
  form->addRow(enabled_);
  form->addRow(u"端口(&P):"_s, port_);
  form->addRow(lan_);
  form->addRow(u"页面地址:"_s, addresses_);
  form->addRow(QString(), qr_);
  auto* tokenRow = new QHBoxLayout;
  tokenRow->addWidget(token_);
  tokenRow->addWidget(newToken);
  form->addRow(u"控制令牌:"_s, tokenRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  for (QCheckBox* box : {enabled_, lan_}) connect(box, &QCheckBox::toggled, this, &RemoteDialog::ShowAddresses);
  connect(port_, &QSpinBox::valueChanged, this, &RemoteDialog::ShowAddresses);
  ShowAddresses();
}

void RemoteDialog::ShowAddresses() {
  QStringList hosts{u"127.0.0.1"_s};
  if (lan_->isChecked()) {
    hosts.clear();
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
      if (a.protocol() == QHostAddress::IPv4Protocol && !a.isLoopback()) hosts << a.toString();
    if (hosts.isEmpty()) hosts << u"127.0.0.1"_s;
  }
  QStringList urls;
  for (const QString& host : hosts) urls << u"http://%1:%2/"_s.arg(host).arg(port_->value());
  addresses_->setText(urls.join(u'\n'));
  addresses_->setEnabled(enabled_->isChecked());
  // The code a phone opens: the first address another device can reach.
  qr_->setPixmap(QPixmap::fromImage(QrCode(urls.front(), 3)));
  qr_->setVisible(enabled_->isChecked());
}

void RemoteDialog::MakeToken() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  QByteArray token;
  for (quint32 w : words) token += QByteArray::number(w, 16).rightJustified(8, '0');
  token_->setText(QString::fromLatin1(token));
  settings_.tokenHash = StageServer::HashOf(token);
}

QString RemoteDialog::Token() const { return token_->text(); }

settings::RemoteSettings RemoteDialog::Settings() const {
  settings::RemoteSettings s = settings_;
  s.enabled = enabled_->isChecked();
  s.port = port_->value();
  s.lan = lan_->isChecked();
  return s;
}
