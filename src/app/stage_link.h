#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/translations.h"
#include "control/commands.h"
#include "settings/settings_schema.h"
#include "stage/stage_server.h"
#include "stage/stage_state.h"

class TFtimer;
class TurnController;
class ClockSource;
class ContestLink;
class HallLink;
class MessageBoard;

// Joins the stage view's server to the program: the state it serves is what
// the windows show, and its commands are the program's, carried out as the
// command line's are. The server exists only while the stage view is on.
class StageLink {
 public:
  // `run` queues a command by its name, and answers when it has been carried
  // out or refused; `available` tells whether it would be carried out now.
  using Run = std::function<void(const QString& command, StageServer::Reply answer, const QString& argument)>;
  using Available = std::function<bool(RemoteCommand command)>;
  StageLink(Run run, Available available, TFtimer& timer, TurnController& controller, const ClockSource& clock);

  // On, on its port and reach, with the token's hash; or off. False when the
  // port cannot be had, with `error` saying why (the view is then off).
  bool Apply(const settings::RemoteSettings& remote, QString& error);
  StageServer* Server() const { return server_.get(); }
  // Tells open pages that the turn changed.
  void Push() {
    if (server_) server_->Push();
  }

  StageState Current() const;
  // The language of the pages' own words and of the names the view gives
  // where the 赛程 has them in several.
  void SetLanguage(InterfaceLanguage language);
  // The 赛程 whose segments the view names.
  void SetContest(ContestLink* contest) { contest_ = contest; }
  // The hall's side of a tournament: its notices are taken through the server.
  void SetHall(HallLink* hall) { hall_ = hall; }
  // The director's overview, served as "/overview" while set.
  using Direct = std::function<bool(const QByteArray& what, const QByteArray& body, QString& error)>;
  void SetOverview(std::function<QByteArray()> overview, Direct direct);
  // The wall clock in ms since the epoch, stamped on every state.
  void SetEpochClock(std::function<qint64()> now) { epochMs_ = std::move(now); }
  // The operator's message the view shows.
  void SetMessages(const MessageBoard* messages) { messages_ = messages; }

 private:
  void Press(StageServer::Command command, const QString& argument, StageServer::Reply answer);

  Run run_;
  Available available_;
  TFtimer& timer_;
  TurnController& controller_;
  const ClockSource& clock_;
  ContestLink* contest_ = nullptr;
  HallLink* hall_ = nullptr;
  QString hallName_;
  std::function<QByteArray()> overview_;
  Direct direct_;
  std::function<qint64()> epochMs_;
  const MessageBoard* messages_ = nullptr;
  std::unique_ptr<StageServer> server_;
  InterfaceLanguage language_ = InterfaceLanguage::Chinese;
  int port_ = 0;  // as asked for: 0 is any free port
  bool lan_ = false;
};
