/*
 * Keeps one HallFollower per hall, keyed by the address's text, and passes each follower's events,
 * clock probes and failures to the overview model under that key. Halls come from two sources: the
 * typed list given to Follow, and halls found on the network through FollowFound and LoseFound.
 * found_ tells the two apart, so a new list does not drop a found hall. Notices go through Send to
 * every follower, and each copy is signed and posted separately. A hall that reconnects gets the
 * running countdown again, and a one-second timer lets the model mark the halls that went silent.
 */
#include "halls/director.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

using namespace Qt::StringLiterals;
using tournament::HallAddress;
using tournament::Notice;

Director::Director(std::function<qint64()> now, QObject* parent) : QObject(parent), now_(std::move(now)) {
  // The finished handlers here and in HallFollower read each reply first and then delete it
  // themselves.
  network_.setAutoDeleteReplies(false);
  check_.setInterval(1000);
  connect(&check_, &QTimer::timeout, this, &Director::Check);
  check_.start();
}

// The followers are dropped inside the destructor body, while every other member is still alive.
Director::~Director() { followers_.clear(); }

void Director::Follow(const std::vector<HallAddress>& halls) {
  std::set<QString> wanted;
  // Halls are compared by their text, the same key that followers_, found_ and the model use.
  for (const HallAddress& hall : halls) wanted.insert(hall.Text());
  for (auto it = followers_.begin(); it != followers_.end();) {
    // A hall goes only when it is neither in the new list nor found on the network, so a found
    // hall outlives a list without it.
    if (!wanted.contains(it->first) && !found_[it->first]) {
      model_.Remove(it->first);
      found_.erase(it->first);
      it = followers_.erase(it);
    } else {
      found_[it->first] = false;
      ++it;
    }
  }
  // Add skips halls already followed, so a kept hall keeps its connection and its tile.
  for (const HallAddress& hall : halls) Add(hall, false);
  emit Changed();
}

void Director::FollowFound(const HallAddress& hall) {
  Add(hall, true);
  emit Changed();
}

void Director::LoseFound(const HallAddress& hall) {
  const QString key = hall.Text();
  // Only a hall marked as found is dropped here; a listed hall, or one never followed, is left
  // alone.
  if (!found_.contains(key) || !found_[key]) return;
  followers_.erase(key);
  found_.erase(key);
  model_.Remove(key);
  emit Changed();
}

void Director::Add(const HallAddress& hall, bool found) {
  const QString key = hall.Text();
  // A hall already followed changes in nothing, not even in whether it counts as found.
  if (followers_.contains(key)) return;
  found_[key] = found;
  model_.Add(key);
  auto follower = std::make_unique<HallFollower>(network_, hall, now_);
  HallFollower* f = follower.get();
  // Each signal reaches the model under this hall's key, and the time a hall was heard comes from
  // the director's clock.
  connect(f, &HallFollower::Heard, this, [this, key](const QByteArray& json) { model_.Heard(key, json, now_()); });
  connect(f, &HallFollower::Timed, this,
          [this, key](qint64 sent, qint64 hallTime, qint64 received) { model_.Timed(key, sent, hallTime, received); });
  connect(f, &HallFollower::Failed, this, [this, key](const QString& reason) { model_.Failed(key, reason); });
  // The raw f stays valid for this lambda because the connection is removed along with its sender,
  // the follower.
  connect(f, &HallFollower::Connected, this, [this, f] {
    // A hall back from a break gets the countdown it missed, if it has not ended.
    if (const std::optional<Notice> countdown = Countdown()) SendTo(*f, *countdown);
  });
  followers_[key] = std::move(follower);
  // The follower is started only after followers_ owns it.
  f->Start();
}

std::optional<Notice> Director::Countdown() const {
  // Example: a countdown sent at 1000 ms for 60 s ends at 61000, so from 61000 on nothing is
  // returned and a late reconnect gets no stale countdown.
  if (countdown_ && countdown_->endsAt > now_()) return countdown_;
  return std::nullopt;
}

void Director::SendCountdown(const QString& text, qint64 seconds) {
  const qint64 now = now_();
  // The text is cut to kMaxNoticeText characters, and endsAt is absolute: 90 s sent at 5000 ms
  // gives 95000. The countdown is kept so that reconnecting halls get it.
  countdown_ = Notice{Notice::Kind::Countdown, text.left(tournament::kMaxNoticeText), now + seconds * 1000, now, {}};
  Send(*countdown_);
}

void Director::SendMessage(const QString& text) {
  Send(Notice{Notice::Kind::Message, text.left(tournament::kMaxNoticeText), 0, now_(), {}});
}

void Director::Cancel() {
  // The countdown is forgotten first, so a hall that reconnects afterwards gets nothing.
  countdown_.reset();
  Send(Notice{Notice::Kind::Cancel, {}, 0, now_(), {}});
}

bool Director::Order(const QByteArray& what, const QByteArray& body, QString& error) {
  // Orders are refused before the body is read when no key is set.
  if (!HasKey()) {
    error = QCoreApplication::translate("halls", "未设置赛事密钥");
    return false;
  }
  // A body that is not a JSON object gives an empty object with no text and no seconds, so a
  // countdown is refused and a message falls to the unknown-order error.
  const QJsonObject o = QJsonDocument::fromJson(body).object();
  const QString text = o.value(u"text"_s).toString();
  if (what == "countdown") {
    const double seconds = o.value(u"seconds"_s).toDouble();
    // The range is 1 to 86400 seconds. A fraction is dropped later, so 90.9 runs for 90 seconds.
    if (!(seconds >= 1 && seconds <= 24 * 3600)) {
      error = QCoreApplication::translate("halls", "倒计时应为 1 秒到 24 小时");
      return false;
    }
    // Carried out from the event loop, not inside the server's callback.
    QTimer::singleShot(0, this, [this, text, seconds] { SendCountdown(text, static_cast<qint64>(seconds)); });
  } else if (what == "message" && !text.trimmed().isEmpty()) {
    QTimer::singleShot(0, this, [this, text] { SendMessage(text); });
  } else if (what == "cancel") {
    QTimer::singleShot(0, this, [this] { Cancel(); });
  } else {
    // This is also reached by a message whose text is empty or only blanks.
    error = QCoreApplication::translate("halls", "不明的指令");
    return false;
  }
  return true;
}

void Director::Send(const Notice& notice) {
  // Every follower gets the notice, connected or not, and a hall that is down shows the failure in
  // its tile.
  for (auto& [key, follower] : followers_) SendTo(*follower, notice);
}

// The notice is taken by value, so each hall's copy gets its own issuedAt and nonce, and
// countdown_ stays untouched.
void Director::SendTo(HallFollower& follower, Notice notice) {
  // Each sending is signed afresh: a hall takes a notice once, and only one issued lately.
  notice.issuedAt = now_();
  notice.nonce = tournament::NewNonce();
  QUrl url;
  url.setScheme(u"http"_s);
  url.setHost(follower.Address().host);
  url.setPort(follower.Address().port);
  url.setPath(u"/api/tournament"_s);
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
  request.setTransferTimeout(3000);
  // The notice is signed with macKey_ as it stands when it is sent.
  QNetworkReply* reply = network_.post(request, tournament::SignNotice(notice, macKey_));
  const QString key = follower.Key();
  // The tile shows the notice as in transit until the reply's handler replaces that text.
  model_.NoticeAnswered(key, QCoreApplication::translate("halls", "通知发送中"));
  connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
    // deleteLater keeps the reply usable for the rest of this handler.
    reply->deleteLater();
    // Status 0 means no HTTP answer came, for example a refused connection or the 3 s transfer
    // timeout, and the error string is shown then. A rejection shows the hall's error cut to 80
    // characters, or else the status number.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // At most 4096 bytes are read. An answer that is not JSON gives no error text and no "taken".
    const QJsonObject answer = QJsonDocument::fromJson(reply->read(4096)).object();
    const QString error = answer.value(u"error"_s).toString();
    // Taken only when the hall says so: anything else that answers is no hall.
    if (status == 200 && answer.value(u"taken"_s).toBool())
      model_.NoticeAnswered(key, QCoreApplication::translate("halls", "通知已送达"));
    else if (status == 200)
      model_.NoticeAnswered(key, QCoreApplication::translate("halls", "通知未送达：应答不是计时软件的"));
    else if (status != 0)
      model_.NoticeAnswered(key, QCoreApplication::translate("halls", "通知被拒绝：%1")
                                     .arg(error.isEmpty() ? QString::number(status) : error.left(80)));
    else
      model_.NoticeAnswered(key, QCoreApplication::translate("halls", "通知未送达：%1").arg(reply->errorString()));
  });
}

void Director::Check() {
  // check_ runs this each second, and Changed is emitted even when the model found nothing new.
  model_.Check(now_());
  emit Changed();
}
