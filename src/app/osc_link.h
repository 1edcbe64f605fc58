#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "osc/osc_server.h"
#include "settings/console_settings.h"
#include "stage/stage_state.h"

class ClockSource;

// Joins the OSC server to the program: its commands are the program's,
// carried out as every other way in carries them, and its feedback is the
// stage view's state. The server exists only while OSC is on.
class OscLink {
 public:
  using Run = std::function<void(const QString& command, OscServer::Reply answer, const QString& argument)>;
  using State = std::function<StageState()>;
  OscLink(Run run, State state, const ClockSource& clock, std::unique_ptr<PeriodicTimer> tick = nullptr);

  // On, on its port and reach, or off; false with the reason when the port
  // cannot be had (OSC is then off).
  bool Apply(const settings::OscSettings& osc, QString& error);
  OscServer* Server() const { return server_.get(); }
  void Push() {
    if (server_) server_->Push();
  }
  // The feedback from a state.
  static osc::Feedback FeedbackOf(const StageState& state);

 private:
  Run run_;
  State state_;
  const ClockSource& clock_;
  std::unique_ptr<PeriodicTimer> tick_;  // handed to the server when it is made
  std::unique_ptr<OscServer> server_;
};
