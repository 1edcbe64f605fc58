/*
 * Makes the OSC server on the first enabling Apply. Its hooks send commands to `run_`, build
 * feedback from `state_` and take steady time from the clock. The server is destroyed when OSC is
 * turned off or listening fails.
 */
#include "app/osc_link.h"

#include "timing/clock_source.h"

OscLink::OscLink(Run run, State state, const ClockSource& clock, std::unique_ptr<PeriodicTimer> tick)
    : run_(std::move(run)), state_(std::move(state)), clock_(clock), tick_(std::move(tick)) {}

osc::Feedback OscLink::FeedbackOf(const StageState& s) { return {s.left, s.phase, s.readout, s.segment, s.cueColour}; }

bool OscLink::Apply(const settings::OscSettings& osc, QString& error) {
  if (!osc.enabled) {
    server_.reset();
    return true;
  }
  // An existing server is kept and listens again with the new port and reach.
  if (!server_)
    server_ = std::make_unique<OscServer>(
        OscServer::Hooks{[this](const QString& command, const QString& argument, OscServer::Reply reply) {
                           run_(command, std::move(reply), argument);
                         },
                         [this] { return FeedbackOf(state_()); }, [this] { return clock_.Now().steadyMs; }},
        std::move(tick_));
  if (!server_->Listen(static_cast<quint16>(osc.port), osc.lan, osc.allowed, error)) {
    // A failed Listen leaves OSC off, so a later Apply builds the server anew.
    server_.reset();
    return false;
  }
  return true;
}
