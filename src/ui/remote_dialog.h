#pragma once

#include <QDialog>

#include "settings/settings_schema.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "远程显示": the stage view's switch, port and network reach, the page's
// addresses with a QR code for a phone, the chair's remote page, and the
// commands' token, the hall's name and the tournament key. The token
// is shown only when it is made: the settings keep only its hash.
class RemoteDialog : public QDialog {
  Q_OBJECT

 public:
  RemoteDialog(const settings::RemoteSettings& current, QWidget* parent);

  // The settings as the dialog holds them; a new token's hash when one was made.
  settings::RemoteSettings Settings() const;
  // Makes a new token (128 random bits from the system's source, as hex),
  // shows it, and keeps its hash.
  void MakeToken();
  QString Token() const;
  // Says that --stage-port serves the view on `port` for this run.
  void SetOneRunPort(quint16 port);
  // The chair's remote page with the token made in this visit, for a phone;
  // empty without a new token or an address a phone can reach.
  QString RemoteAddress() const { return remoteAddress_; }

 private:
  void ShowAddresses();

  settings::RemoteSettings settings_;
  QCheckBox* enabled_;
  QSpinBox* port_;
  QCheckBox* lan_;
  QStringList lanHosts_;  // this computer's addresses on the network
  QLabel* addresses_;
  QLineEdit* remotePage_;  // the remote's address, on this computer without the network reach
  QLabel* qr_;
  QLabel* remoteQr_;
  QLabel* remoteWarning_;
  QString remoteAddress_;
  QLabel* phoneHint_;
  QLabel* oneRun_;
  QLineEdit* token_;
  QPushButton* copyToken_;
  QLineEdit* hall_;           // the hall's name in a tournament
  QLineEdit* tournamentKey_;  // empty keeps the key set before
};
