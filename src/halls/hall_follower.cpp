/*
 * Follows one hall over HTTP: a long GET on /api/events is read as an event stream, and each
 * event's data is emitted through Heard. When the stream breaks, Retry schedules Open again with a
 * doubling wait. Each accepted connection resets that wait and starts a burst of /api/state
 * probes, and then one probe every 30 s; each probe reports its send and receive times around the
 * hall's own time through Timed. stream_ is null whenever no stream is open, and every handler
 * checks it first.
 */
#include "halls/hall_follower.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

using namespace Qt::StringLiterals;

HallFollower::HallFollower(QNetworkAccessManager& network, tournament::HallAddress address, std::function<qint64()> now,
                           QObject* parent)
    : QObject(parent), network_(network), address_(std::move(address)), now_(std::move(now)) {
  // Both timers are single-shot, so each wait is started anew by Retry or by Probe.
  retry_.setSingleShot(true);
  connect(&retry_, &QTimer::timeout, this, &HallFollower::Open);
  probe_.setSingleShot(true);
  connect(&probe_, &QTimer::timeout, this, &HallFollower::Probe);
}

HallFollower::~HallFollower() {
  if (stream_) {
    // Disconnecting before the abort keeps the reply's finished signal from reaching Ended in an
    // object being destroyed.
    stream_->disconnect(this);
    stream_->abort();
    stream_->deleteLater();
  }
}

QUrl HallFollower::Url(const char* path) const {
  QUrl url;
  url.setScheme(u"http"_s);
  url.setHost(address_.host);
  url.setPort(address_.port);
  url.setPath(QString::fromLatin1(path));
  return url;
}

void HallFollower::Start() { Open(); }

void HallFollower::Open() {
  QNetworkRequest request(Url("/api/events"));
  request.setRawHeader("Accept", "text/event-stream");
  // The transfer timeout aborts a stream that stays silent for kStallMs.
  request.setTransferTimeout(kStallMs);
  // Redirects are not followed, so a redirect arrives with its own status and is refused in Read.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Each new stream starts with an empty buffer, so no half event from the last stream is joined
  // to it.
  buffer_.clear();
  stream_ = network_.get(request);
  connect(stream_, &QNetworkReply::readyRead, this, &HallFollower::Read);
  connect(stream_, &QNetworkReply::finished, this, &HallFollower::Ended);
}

void HallFollower::Read() {
  if (!stream_) return;
  // Status and content type are checked once per connection, on the first data; anything else is
  // dropped and retried.
  if (!connected_) {
    const int status = stream_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray type = stream_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (status != 200 || !type.startsWith("text/event-stream")) {
      stream_->disconnect(this);
      stream_->abort();
      stream_->deleteLater();
      return Retry(QCoreApplication::translate("halls", "不是计时软件的远程显示（HTTP %1）").arg(status));
    }
    connected_ = true;
    // A good connection resets the back-off and starts a new burst of probes at once.
    retryMs_ = 500;
    probesLeft_ = kProbes;
    probe_.start(0);
    emit Connected();
  }
  buffer_ += stream_->readAll();
  qsizetype end;
  // Events end with a blank line. Example: an event of the lines "id: 7" and "data: {}" gives
  // Heard with {}. Several data lines are joined with nothing between them.
  while ((end = buffer_.indexOf("\n\n")) >= 0) {
    const QByteArray event = buffer_.left(end);
    buffer_.remove(0, end + 2);
    QByteArray data;
    for (const QByteArray& line : event.split('\n'))
      if (line.startsWith("data:")) data += line.mid(line.startsWith("data: ") ? 6 : 5);
    // An event without data, such as a comment line, emits nothing.
    if (!data.isEmpty()) emit Heard(data);
    if (!stream_) return;  // a receiver may have stopped following
  }
  // Only an unfinished tail is left at this point, so the limit caps one event rather than the
  // whole read.
  if (buffer_.size() > kMaxEventBytes) {
    stream_->disconnect(this);
    stream_->abort();
    stream_->deleteLater();
    Retry(QCoreApplication::translate("halls", "事件过长"));
  }
}

void HallFollower::Ended() {
  if (!stream_) return;
  QNetworkReply* reply = stream_;
  // stream_ is cleared before Retry, so a late Read or a second finished does nothing.
  stream_ = nullptr;
  reply->deleteLater();
  // Every abort in this class first disconnects Ended, so a cancel seen here comes from the
  // transfer timeout.
  const QString reason = reply->error() == QNetworkReply::OperationCanceledError
                             ? QCoreApplication::translate("halls", "连接中断（无数据）")
                         : reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                    : QCoreApplication::translate("halls", "连接中断");
  Retry(reason);
}

void HallFollower::Retry(const QString& reason) {
  stream_ = nullptr;
  connected_ = false;
  probe_.stop();
  emit Failed(reason);
  retry_.start(retryMs_);
  // The wait doubles from 500 ms up to kMaxRetryMs: 500, 1000, 2000, 4000, and then 5000 each
  // time.
  retryMs_ = std::min(retryMs_ * 2, kMaxRetryMs);
}

void HallFollower::Probe() {
  if (!connected_) return;
  QNetworkRequest request(Url("/api/state"));
  request.setTransferTimeout(2000);
  // sent and received are read on the director's clock around the request, and the hall's own time
  // falls between them.
  const qint64 sent = now_();
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply, sent] {
    reply->deleteLater();
    const qint64 received = now_();
    // A failed probe is dropped quietly, because the stream reports failures.
    if (reply->error() != QNetworkReply::NoError) return;
    const QJsonValue time = QJsonDocument::fromJson(reply->read(64 * 1024)).object().value(u"time"_s);
    if (time.isDouble()) emit Timed(sent, static_cast<qint64>(time.toDouble()), received);
  });
  // Example: probesLeft_ is 5 after connecting, so probes run at 0, 300, 600, 900 and 1200 ms.
  // After the fifth the count reaches 0 and the gap becomes 30 s.
  probe_.start(--probesLeft_ > 0 ? kProbeGapMs : kProbeEveryMs);
}
