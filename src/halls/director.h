#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "halls/hall_follower.h"
#include "tournament/notice.h"
#include "tournament/overview_model.h"

// The director's side of a tournament: follows the halls into the
// overview's model, checks once a second which went silent, and sends the
// signed notices to every hall, again to a hall that comes back while a
// countdown has not ended.
class Director : public QObject {
  Q_OBJECT

 public:
  // `now`: the wall clock, ms since the epoch.
  explicit Director(std::function<qint64()> now, QObject* parent = nullptr);
  ~Director() override;

  tournament::OverviewModel& Model() { return model_; }
  // Follows exactly these halls: new ones are added, the others dropped.
  void Follow(const std::vector<tournament::HallAddress>& halls);
  // Also follows a hall found on the network (kept when the list changes).
  void FollowFound(const tournament::HallAddress& hall);
  void LoseFound(const tournament::HallAddress& hall);

  void SetMacKey(const QByteArray& macKey) { macKey_ = macKey; }
  bool HasKey() const { return !macKey_.isEmpty(); }
  // A countdown of `seconds` from now, a message, or the end of both, to every hall.
  void SendCountdown(const QString& text, qint64 seconds);
  void SendMessage(const QString& text);
  void Cancel();
  // An order from the director's remote: "countdown" {"text", "seconds"},
  // "message" {"text"} or "cancel"; false with the reason when refused.
  bool Order(const QByteArray& what, const QByteArray& body, QString& error);
  // The countdown sent, until it ends or is cancelled.
  std::optional<tournament::Notice> Countdown() const;

 signals:
  // Once a second at most: tiles changed (the model says which).
  void Changed();

 private:
  void Add(const tournament::HallAddress& hall, bool found);
  void Send(const tournament::Notice& notice);
  void SendTo(HallFollower& follower, tournament::Notice notice);
  void Check();

  std::function<qint64()> now_;
  QNetworkAccessManager network_;
  tournament::OverviewModel model_;
  std::map<QString, std::unique_ptr<HallFollower>> followers_;
  std::map<QString, bool> found_;  // whether a hall was found rather than listed
  QByteArray macKey_;
  std::optional<tournament::Notice> countdown_;
  QTimer check_;
};
