#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "osc/osc_protocol.h"
#include "osc/subscribers.h"
#include "timing/second_ticker.h"

class QSocketNotifier;

// The timer's OSC server: UDP on 127.0.0.1, or with `lan` on every
// interface but taking packets only from loopback and the addresses listed.
// It runs on the program's event loop (one socket notifier, no thread) and
// reads at most kBatch packets a wake, so a flood never holds the loop from
// the timer's second. Packets are read by liblo; bundles, packets over
// kMaxPacketBytes and malformed ones are dropped with an error reply.
// Commands go to `run` and are answered with /jsq/error when refused;
// subscribers get the feedback at each Push that changed it and at each
// second.
class OscServer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBatch = 64;
  static constexpr qsizetype kMaxPacketBytes = 1024;
  // Commands sent to the program and not yet answered: past it one is refused.
  static constexpr int kMaxInFlight = 16;

  using Reply = std::function<void(bool carriedOut, const QString& text)>;
  struct Hooks {
    std::function<void(const QString& command, const QString& argument, Reply reply)> run;
    std::function<osc::Feedback()> state;
    std::function<int64_t()> nowMs;  // a steady clock
  };
  explicit OscServer(Hooks hooks, std::unique_ptr<PeriodicTimer> tick = nullptr, QObject* parent = nullptr);
  ~OscServer() override;

  bool Listen(quint16 port, bool lan, const QStringList& allowed, QString& error);
  void Close();
  bool Listening() const { return fd_ >= 0; }
  quint16 Port() const { return port_; }
  const osc::Subscribers& Subscribed() const { return subscribers_; }

  // Sends the state to every subscriber if it changed since the last time.
  void Push();
  // The second's feedback: to every subscriber, after dropping silent ones.
  void Tick();
  // Packets read since Listen, and those refused.
  long long Received() const { return received_; }
  long long Refused() const { return refused_; }

 private:
  void Read();
  void Take(const QByteArray& peer, const char* data, qsizetype size);
  bool Allowed(const QByteArray& peer) const;
  void Send(const QByteArray& peer, const osc::Message& message);
  void SendState(const QByteArray& peer, const osc::Feedback& state);

  Hooks hooks_;
  std::unique_ptr<PeriodicTimer> tick_;
  int fd_ = -1;
  quint16 port_ = 0;
  bool lan_ = false;
  QStringList allowed_;
  std::unique_ptr<QSocketNotifier> notifier_;
  osc::Subscribers subscribers_;
  osc::Feedback last_;
  int inFlight_ = 0;
  long long received_ = 0, refused_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
