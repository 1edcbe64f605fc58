#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "tournament/hall_list.h"

class QNetworkAccessManager;
class QNetworkReply;

// Follows one hall's stage view: its event stream (opened again by itself
// after a break, sooner at first, at most every kMaxRetryMs) and a few state
// requests after each connection, then one now and then, whose round trips
// give the hall's clock offset. A stream that sends nothing for
// kStallMs is dropped and opened again; an event over kMaxEventBytes ends it.
class HallFollower : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStallMs = 5000;
  static constexpr int kMaxRetryMs = 5000;
  static constexpr qsizetype kMaxEventBytes = 64 * 1024;
  static constexpr int kProbes = 5;
  static constexpr int kProbeGapMs = 300;
  static constexpr int kProbeEveryMs = 30000;

  // `now`: the director's wall clock, ms since the epoch.
  HallFollower(QNetworkAccessManager& network, tournament::HallAddress address, std::function<qint64()> now,
               QObject* parent = nullptr);
  ~HallFollower() override;
  const tournament::HallAddress& Address() const { return address_; }
  QString Key() const { return address_.Text(); }
  void Start();

 signals:
  void Heard(const QByteArray& json);
  void Timed(qint64 sent, qint64 hallTime, qint64 received);
  void Failed(const QString& reason);
  // The stream is open again (or for the first time).
  void Connected();

 private:
  QUrl Url(const char* path) const;
  void Open();
  void Read();
  void Ended();
  void Retry(const QString& reason);
  void Probe();

  QNetworkAccessManager& network_;
  tournament::HallAddress address_;
  std::function<qint64()> now_;
  QPointer<QNetworkReply> stream_;
  QByteArray buffer_;
  bool connected_ = false;
  int retryMs_ = 500;
  int probesLeft_ = 0;
  QTimer retry_, probe_;
};
