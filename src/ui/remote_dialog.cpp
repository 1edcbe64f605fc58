/*
 * Builds the remote-display settings dialog and keeps its address and QR-code area in step with
 * its switches. The constructor lays out the controls and connects the enable box, the
 * network-reach box and the port to ShowAddresses, which rebuilds the page addresses, the remote
 * page's address and both QR codes from the current state. MakeToken draws a fresh random token,
 * keeps only its hash in the held settings copy and calls ShowAddresses so that the remote address
 * gains the token. Settings merges that held copy with the controls' values when the caller asks
 * for them.
 */
#include "ui/remote_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "stage/stage_server.h"
#include "tournament/notice.h"
#include "ui/qr_code.h"

using namespace Qt::StringLiterals;

namespace {

// The same module size is used to size the code labels and to draw their pictures, so a drawn code
// fits its label.
constexpr int kModule = 3;  // pixels of a QR code's module

// The longest address of each kind, for the room its code takes.
const QString kLongestPage = u"http://255.255.255.255:65535/"_s;
// The token part is 32 characters, the length MakeToken always produces, so the remote code's
// label has room for any token.
const QString kLongestRemote = kLongestPage + u"remote#token="_s + QString(32, u'0');

}  // namespace

RemoteDialog::RemoteDialog(const settings::RemoteSettings& current, QWidget* parent)
    : QDialog(parent), settings_(current) {
  setObjectName(u"Fremote"_s);
  setWindowTitle(tr("远程显示"));
  enabled_ = new QCheckBox(tr("启用远程显示(&E)"), this);
  enabled_->setChecked(current.enabled);
  port_ = new QSpinBox(this);
  port_->setRange(settings::RemoteSettings::kLowestPort, settings::RemoteSettings::kHighestPort);
  port_->setValue(current.port);
  lan_ = new QCheckBox(tr("允许局域网中的其他设备访问(&L)"), this);
  lan_->setChecked(current.lan);
  // Only non-loopback IPv4 addresses are kept, and the list is read once, so a network that comes
  // up while the dialog is open is not listed.
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QHostAddress::IPv4Protocol && !a.isLoopback()) lanHosts_ << a.toString();
  addresses_ = new QLabel(this);
  addresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // As many lines as the network reach can show.
  addresses_->setMinimumHeight(addresses_->fontMetrics().lineSpacing() * std::max<int>(1, lanHosts_.size()));
  remotePage_ = new QLineEdit(this);
  remotePage_->setObjectName(u"remotePage"_s);
  remotePage_->setReadOnly(true);
  qr_ = new QLabel(this);
  qr_->setObjectName(u"qr"_s);
  // Fixed from the longest possible address, so swapping or hiding a code never resizes the
  // dialog.
  qr_->setFixedSize(QrCode(kLongestPage, kModule).size());
  remoteQr_ = new QLabel(this);
  remoteQr_->setObjectName(u"remoteQr"_s);
  remoteQr_->setFixedSize(QrCode(kLongestRemote, kModule).size());
  remoteWarning_ = new QLabel(
      tr("遥控页（带令牌）：扫描这个码的人都能操控计时，只给主席或计时员扫描，用后可生成新令牌使它失效。"), this);
  remoteWarning_->setObjectName(u"remoteWarning"_s);
  remoteWarning_->setWordWrap(true);
  phoneHint_ = new QLabel(tr("手机等其他设备需要勾选“允许局域网中的其他设备访问”才能打开页面。"), this);
  phoneHint_->setObjectName(u"phoneHint"_s);
  phoneHint_->setWordWrap(true);
  oneRun_ = new QLabel(this);
  oneRun_->setObjectName(u"oneRun"_s);
  oneRun_->setWordWrap(true);
  oneRun_->setVisible(false);
  token_ = new QLineEdit(this);
  token_->setReadOnly(true);
  // The whole token shows: it is copied or typed on another device.
  token_->setMinimumWidth(token_->fontMetrics().horizontalAdvance(QString(34, u'0')));
  // The remote page's field gets the same minimum width as the token field.
  remotePage_->setMinimumWidth(token_->minimumWidth());
  // The placeholder only says whether a hash is stored; the token itself cannot be shown again,
  // since only its hash is kept.
  token_->setPlaceholderText(current.tokenHash.isEmpty() ? tr("尚无令牌") : tr("已设置（只在生成时显示）"));
  auto* newToken = new QPushButton(tr("生成新令牌(&N)"), this);
  // Not auto-default, so Enter pressed in a field does not make a new token, which would void the
  // old one.
  newToken->setAutoDefault(false);
  connect(newToken, &QPushButton::clicked, this, &RemoteDialog::MakeToken);
  copyToken_ = new QPushButton(tr("复制(&C)"), this);
  copyToken_->setObjectName(u"copyToken"_s);
  copyToken_->setAutoDefault(false);
  // Stays disabled until MakeToken fills the field, which starts empty.
  copyToken_->setEnabled(false);
  connect(copyToken_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(token_->text()); });
  hall_ = new QLineEdit(current.hall, this);
  hall_->setObjectName(u"hall"_s);
  hall_->setMaxLength(settings::RemoteSettings::kMaxHallName);
  hall_->setPlaceholderText(tr("如 A 厅、302 教室（多个赛场时）"));
  // Typed once, never shown again: the settings keep only a key derived from it.
  tournamentKey_ = new QLineEdit(this);
  tournamentKey_->setObjectName(u"tournamentKey"_s);
  tournamentKey_->setEchoMode(QLineEdit::Password);
  // The field is never filled from the settings; only the placeholder tells whether a key is
  // stored.
  tournamentKey_->setPlaceholderText(current.tournamentMac.isEmpty() ? tr("未设置（总控的倒计时和通知不被接受）")
                                                                     : tr("••••（已设置，输入新密钥以更换）"));

  // What the switches show or hide keeps its room: the dialog stays as it
  // is under the mouse. (A form's row would give up the room of a hidden
  // field; a box keeps it.)
  auto kept = [](std::initializer_list<QWidget*> parts) {
    auto* box = new QHBoxLayout;
    for (QWidget* part : parts) {
      QSizePolicy policy = part->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      part->setSizePolicy(policy);
      box->addWidget(part);
    }
    // Only the row of two codes gets a trailing stretch, which packs them to the left; a single
    // wrapping label takes the whole width.
    if (parts.size() > 1) box->addStretch();
    return box;
  };
  auto* form = new QFormLayout;
  form->addRow(enabled_);
  form->addRow(tr("端口(&P):"), port_);
  form->addRow(lan_);
  form->addRow(tr("页面地址:"), addresses_);
  form->addRow(QString(), kept({phoneHint_}));
  auto* tokenRow = new QHBoxLayout;
  tokenRow->addWidget(token_);
  tokenRow->addWidget(copyToken_);
  tokenRow->addWidget(newToken);
  form->addRow(tr("控制令牌:"), tokenRow);
  form->addRow(tr("遥控页:"), remotePage_);
  form->addRow(tr("赛场名称(&H):"), hall_);
  form->addRow(tr("赛事密钥(&K):"), tournamentKey_);
  form->addRow(QString(), kept({remoteWarning_}));
  // The page's code for the audience's phones beside the remote's for the chair's.
  form->addRow(QString(), kept({qr_, remoteQr_}));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // What a screen reader says of each control.
  enabled_->setAccessibleName(tr("启用远程显示"));
  enabled_->setAccessibleDescription(tr("在网页上显示计时，供观众的手机和大屏幕打开"));
  port_->setAccessibleName(tr("端口"));
  port_->setAccessibleDescription(tr("远程显示的网页使用的端口"));
  lan_->setAccessibleName(tr("允许局域网访问"));
  lan_->setAccessibleDescription(tr("允许局域网中的其他设备打开页面；不勾选时只有本机可以打开"));
  token_->setAccessibleName(tr("控制令牌"));
  token_->setAccessibleDescription(tr("遥控页和控制命令使用的令牌，只在生成时显示"));
  copyToken_->setAccessibleName(tr("复制令牌"));
  copyToken_->setAccessibleDescription(tr("把新生成的令牌复制到剪贴板"));
  newToken->setAccessibleName(tr("生成新令牌"));
  newToken->setAccessibleDescription(tr("生成新的控制令牌，原来的令牌随即失效"));
  remotePage_->setAccessibleName(tr("遥控页地址"));
  remotePage_->setAccessibleDescription(tr("主席或计时员在手机上遥控计时的页面地址，带令牌"));
  hall_->setAccessibleName(tr("赛场名称"));
  hall_->setAccessibleDescription(tr("有多个赛场时这个赛场的名称，如 A 厅"));
  tournamentKey_->setAccessibleName(tr("赛事密钥"));
  tournamentKey_->setAccessibleDescription(tr("与总控共用的密钥，输入后不再显示；留空则保留原来的密钥"));
  buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(tr("保存并应用远程显示的设置"));
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(tr("不保存，关闭窗口"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(oneRun_);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Any change to the switches or the port rebuilds the addresses; the direct call below fills
  // them for the starting state.
  for (QCheckBox* box : {enabled_, lan_}) connect(box, &QCheckBox::toggled, this, &RemoteDialog::ShowAddresses);
  connect(port_, &QSpinBox::valueChanged, this, &RemoteDialog::ShowAddresses);
  ShowAddresses();
}

void RemoteDialog::ShowAddresses() {
  auto url = [this](const QString& host) { return u"http://%1:%2/"_s.arg(host).arg(port_->value()); };
  QStringList reachable;  // by another device
  if (lan_->isChecked())
    for (const QString& host : lanHosts_) reachable << url(host);
  // Falls back to the loopback address when the network reach is off or no host was found, so urls
  // always has a first element for the remote page below.
  const QStringList urls = reachable.isEmpty() ? QStringList{url(u"127.0.0.1"_s)} : reachable;
  addresses_->setText(urls.join(u'\n'));
  addresses_->setEnabled(enabled_->isChecked());
  // A code only for an address a phone can open: 127.0.0.1 is the phone itself.
  if (!reachable.isEmpty()) qr_->setPixmap(QPixmap::fromImage(QrCode(reachable.front(), kModule)));
  qr_->setVisible(enabled_->isChecked() && !reachable.isEmpty());
  phoneHint_->setVisible(enabled_->isChecked() && !lan_->isChecked());
  // The token travels in the fragment, which the browser never sends.
  const QString fragment = token_->text().isEmpty() ? QString() : u"#token="_s + token_->text();
  remotePage_->setText(urls.front() + u"remote"_s + fragment);
  remotePage_->setCursorPosition(0);  // the address's start, not its token, in view
  remotePage_->setEnabled(enabled_->isChecked());
  // Set only when both a reachable host and a token made in this visit exist, since the token
  // field starts empty; otherwise it is empty and the remote code is hidden.
  remoteAddress_ = !reachable.isEmpty() && !fragment.isEmpty() ? reachable.front() + u"remote"_s + fragment : QString();
  if (!remoteAddress_.isEmpty()) remoteQr_->setPixmap(QPixmap::fromImage(QrCode(remoteAddress_, kModule)));
  remoteQr_->setVisible(enabled_->isChecked() && !remoteAddress_.isEmpty());
  // isVisibleTo rather than isVisible, because during construction the dialog is not shown yet and
  // isVisible would be false.
  remoteWarning_->setVisible(remoteQr_->isVisibleTo(this));
}

void RemoteDialog::SetOneRunPort(quint16 port) {
  oneRun_->setText(
      tr("本次运行由命令行 --stage-port 在 127.0.0.1:%1 上提供远程显示，直到程序结束；这里的设置在下次启动时生效。")
          .arg(port));
  // Hidden at construction; once shown, it stays shown for the dialog's life.
  oneRun_->setVisible(true);
}

void RemoteDialog::MakeToken() {
  quint32 words[4];
  // Fills all four 32-bit words from the operating system's random source.
  QRandomGenerator::system()->fillRange(words);
  QByteArray token;
  // Each word becomes lowercase hex, zero-padded to 8 digits (0xab gives "000000ab"), so the token
  // is always 32 characters.
  for (quint32 w : words) token += QByteArray::number(w, 16).rightJustified(8, '0');
  token_->setText(QString::fromLatin1(token));
  copyToken_->setEnabled(true);
  // The hash stays in settings_ until Settings() copies it out; the clear token lives only in the
  // field.
  settings_.tokenHash = StageServer::HashOf(token);
  ShowAddresses();
}

QString RemoteDialog::Token() const { return token_->text(); }

settings::RemoteSettings RemoteDialog::Settings() const {
  // Starts from the held copy, so values the dialog shows no control for, such as the token hash
  // and the stored key, carry over.
  settings::RemoteSettings s = settings_;
  s.enabled = enabled_->isChecked();
  s.port = port_->value();
  s.lan = lan_->isChecked();
  s.hall = hall_->text().trimmed();
  // A key of only spaces counts as blank and keeps the stored value; otherwise the text as typed
  // is turned into a key and stored as hex.
  if (!tournamentKey_->text().trimmed().isEmpty())
    s.tournamentMac = tournament::MacKeyOf(tournamentKey_->text()).toHex();
  return s;
}
