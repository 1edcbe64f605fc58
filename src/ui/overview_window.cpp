/*
 * Shows the followed halls as a grid of tiles, with a summary of the round above and the hall
 * list, countdown and notice controls below. The director owns the model, and each Changed signal
 * runs Refresh. Refresh refills only the tiles the model reports as changed, drops the tiles of
 * halls the model no longer has, places the tiles again when the sorted order differs, and updates
 * the summary and whether sending is allowed. Applying the list parses it, shows its errors, tells
 * the director which halls to follow and passes the raw text to listChanged_. Tiles live in
 * tiles_, keyed by the hall key, and are made on first need.
 */
#include "ui/overview_window.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "halls/director.h"
#include "tournament/hall_list.h"

using namespace Qt::StringLiterals;
using tournament::OverviewModel;

namespace {

// Tile i goes to row i/4 and column i%4, so the fifth hall (index 4) starts the second row.
constexpr int kColumns = 4;

// The phase's colours as the stage page shows them.
QString PhaseStyle(const tournament::HallState& s, bool silent) {
  if (silent) return u"background:#555;color:#ddd"_s;
  if (s.phase == u"timeup"_s || s.phase == u"overtime"_s || s.phase == u"overtimeEnd"_s)
    return u"background:#b71c1c;color:#fff"_s;
  if (s.cueColour == u"red"_s) return u"background:#b71c1c;color:#fff"_s;
  if (s.phase == u"warning"_s || s.cueColour == u"amber"_s) return u"background:#ffb300;color:#111"_s;
  if (s.cueColour == u"green"_s) return u"background:#2e7d32;color:#fff"_s;
  if (s.phase == u"running"_s) return u"background:#1b5e20;color:#fff"_s;
  return u"background:#222;color:#fff"_s;
}

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // a hall's texts are never markup
  label->setWordWrap(true);
  return label;
}

}  // namespace

OverviewWindow::OverviewWindow(Director& director, std::function<qint64()> now,
                               std::function<void(const QString&)> listChanged, QWidget* parent)
    : QWidget(parent, Qt::Window), director_(director), now_(std::move(now)), listChanged_(std::move(listChanged)) {
  setObjectName(u"Foverview"_s);
  setWindowTitle(tr("赛事总览"));
  summary_ = PlainLabel(this);
  summary_->setObjectName(u"summary"_s);
  QFont big = summary_->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  summary_->setFont(big);
  discovery_ = PlainLabel(this);
  list_ = new QPlainTextEdit(this);
  list_->setObjectName(u"hallList"_s);
  list_->setPlaceholderText(tr("赛场地址，每行一个，如 192.168.1.20:8380"));
  // The list box is capped at the height of six lines.
  list_->setMaximumHeight(list_->fontMetrics().lineSpacing() * 6);
  auto* apply = new QPushButton(tr("应用列表(&A)"), this);
  connect(apply, &QPushButton::clicked, this, &OverviewWindow::ApplyList);
  listErrors_ = PlainLabel(this);
  listErrors_->setObjectName(u"listErrors"_s);

  countdownText_ = new QLineEdit(tr("准备时间"), this);
  countdownText_->setMaxLength(tournament::kMaxNoticeText);
  minutes_ = new QSpinBox(this);
  // The countdown length runs from 1 to 240 minutes and is sent in seconds, so the default of 15
  // becomes 900; the 60LL makes the product a long long.
  minutes_->setRange(1, 240);
  minutes_->setValue(15);
  minutes_->setSuffix(tr(" 分钟"));
  auto* start = new QPushButton(tr("开始倒计时(&S)"), this);
  connect(start, &QPushButton::clicked, this,
          [this] { director_.SendCountdown(countdownText_->text(), minutes_->value() * 60LL); });
  auto* cancel = new QPushButton(tr("取消倒计时和通知(&C)"), this);
  connect(cancel, &QPushButton::clicked, this, [this] { director_.Cancel(); });
  message_ = new QLineEdit(tr("请各场地准备开始"), this);
  message_->setMaxLength(tournament::kMaxNoticeText);
  auto* send = new QPushButton(tr("发送通知(&M)"), this);
  connect(send, &QPushButton::clicked, this, [this] { director_.SendMessage(message_->text()); });
  // Refresh enables these three buttons only while the director holds the event key.
  sending_ = {start, cancel, send};
  keyNote_ = PlainLabel(this);

  auto* countdownRow = new QHBoxLayout;
  countdownRow->addWidget(countdownText_, 1);
  countdownRow->addWidget(minutes_);
  countdownRow->addWidget(start);
  countdownRow->addWidget(cancel);
  auto* messageRow = new QHBoxLayout;
  messageRow->addWidget(message_, 1);
  messageRow->addWidget(send);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(list_, 1);
  listRow->addWidget(apply, 0, Qt::AlignTop);
  auto* form = new QFormLayout;
  form->addRow(tr("赛场(&L):"), listRow);
  form->addRow(QString(), listErrors_);
  form->addRow(tr("倒计时(&T):"), countdownRow);
  form->addRow(tr("通知(&N):"), messageRow);
  form->addRow(QString(), keyNote_);

  auto* tiles = new QWidget(this);
  grid_ = new QGridLayout(tiles);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setWidget(tiles);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(discovery_);
  layout->addWidget(scroll, 1);
  layout->addLayout(form);
  resize(1100, 760);
  // Refresh runs once here as well, so the tiles, summary and key note reflect the current state
  // before the first signal arrives.
  connect(&director_, &Director::Changed, this, &OverviewWindow::Refresh);
  Refresh();
}

void OverviewWindow::SetList(const QString& list) {
  list_->setPlainText(list);
  ApplyList();
}

void OverviewWindow::SetDiscovery(const QString& text) {
  discovery_->setText(text);
  discovery_->setVisible(!text.isEmpty());
}

void OverviewWindow::ApplyList() {
  const tournament::HallList list = tournament::ParseHallList(list_->toPlainText());
  listErrors_->setText(list.errors.join(u'\n'));
  listErrors_->setVisible(!list.errors.isEmpty());
  // The halls that did parse are followed even when other lines have errors.
  director_.Follow(list.halls);
  // The callback is optional and receives the raw text, not the parsed list.
  if (listChanged_) listChanged_(list_->toPlainText());
}

OverviewWindow::Tile& OverviewWindow::TileFor(const QString& key) {
  const auto found = tiles_.find(key);
  if (found != tiles_.end()) return found->second;
  // The frame has no parent until Refresh adds it to the grid.
  auto* frame = new QFrame;
  frame->setObjectName(u"tile"_s);
  frame->setMinimumSize(240, 150);
  auto* box = new QVBoxLayout(frame);
  Tile tile{frame, PlainLabel(frame), PlainLabel(frame), PlainLabel(frame), PlainLabel(frame), PlainLabel(frame)};
  QFont bold = tile.name->font();
  bold.setBold(true);
  tile.name->setFont(bold);
  QFont digits = tile.readout->font();
  digits.setPointSizeF(digits.pointSizeF() * 2.4);
  digits.setBold(true);
  tile.readout->setFont(digits);
  for (QLabel* label : {tile.name, tile.segment, tile.readout, tile.state, tile.end}) box->addWidget(label);
  box->addStretch();
  return tiles_.emplace(key, tile).first->second;
}

void OverviewWindow::Fill(Tile& tile, const QString& key) {
  // A key the model does not hold leaves the tile as it was.
  const OverviewModel::Tile* t = director_.Model().Find(key);
  if (!t) return;
  const std::optional<tournament::HallState>& s = t->state;
  // The name reads "hall  (key)" when the state carries a hall name, and just the key otherwise.
  tile.name->setText(s && !s->hall.isEmpty() ? s->hall + u"  ("_s + key + u')' : key);
  QStringList state;
  if (s) {
    QStringList segment;
    if (!s->format.isEmpty()) segment << s->format;
    // The segment position appears only when the hall reports a positive segment count.
    if (s->segmentCount > 0) segment << tr("环节 %1/%2").arg(s->segmentNumber).arg(s->segmentCount);
    if (!s->segment.isEmpty()) segment << s->segment;
    tile.segment->setText(segment.join(u" · "_s));
    QString readout = s->readout;
    // With exactly two sides, the readout is replaced by each side's remaining time in minutes and
    // zero-padded seconds, with an arrow before the side now speaking: 125 seconds left shows as
    // 2:05.
    if (s->sides.size() == 2)
      readout = u"%1%2 %3:%4  %5%6 %7:%8"_s.arg(s->currentSide == 0 ? u"▶"_s : QString(), s->sides[0].name)
                    .arg(s->sides[0].left / 60)
                    .arg(std::abs(s->sides[0].left % 60), 2, 10, QChar(u'0'))
                    .arg(s->currentSide == 1 ? u"▶"_s : QString(), s->sides[1].name)
                    .arg(s->sides[1].left / 60)
                    .arg(std::abs(s->sides[1].left % 60), 2, 10, QChar(u'0'));
    if (s->overtimeVisible) readout += u"  +"_s + s->overtime;
    tile.readout->setText(readout);
    if (s->paused) state << tr("已暂停");
    if (s->overtimeVisible) state << tr("超时");
    // The expected end is followed by the notice, after a dot, when there is one.
    tile.end->setText(tr("预计结束 %1").arg(tournament::ClockText(*OverviewModel::EstimatedEnd(*t))) +
                      (t->notice.isEmpty() ? QString() : u" · "_s + t->notice));
  } else {
    // Without a state, the tile shows only the notice.
    tile.end->setText(t->notice);
  }
  // A silent hall shows its problem text, or connection lost when the problem text is empty.
  if (t->silent) state << (t->problem.isEmpty() ? tr("连接中断") : t->problem);
  // The clock offset is shown only when it exceeds the threshold in either direction.
  if (const std::optional<qint64> offset = t->clock.Offset();
      offset && std::abs(*offset) > tournament::ClockOffset::kShownFromMs)
    state << tr("时钟偏差 %1 ms（请开启系统的时间同步）").arg(*offset);
  tile.state->setText(state.join(u" · "_s));
  // The frame and its labels get the same colours so that the labels' background matches the tile;
  // a hall with no state gets the silent style.
  tile.frame->setStyleSheet(u"QFrame#tile{%1;border-radius:6px} QLabel{%1}"_s.arg(
      s ? PhaseStyle(*s, t->silent) : PhaseStyle(tournament::HallState{}, true)));
}

void OverviewWindow::Refresh() {
  OverviewModel& model = director_.Model();
  // Only the keys the model reports as changed are refilled, and only while the model still has
  // them.
  for (const QString& key : model.TakeChanged())
    if (model.Find(key)) Fill(TileFor(key), key);
  // Tiles of halls no longer followed go.
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (model.Find(it->first)) {
      ++it;
      continue;
    }
    // Deleting the frame also deletes its labels, which are its children.
    delete it->second.frame;
    it = tiles_.erase(it);
  }
  QStringList order;
  for (const OverviewModel::Tile* t : model.Sorted()) order << t->key;
  // The grid is laid out again only when the sorted order differs from the one last placed.
  if (order != order_) {
    order_ = order;
    for (qsizetype i = 0; i < order.size(); ++i)
      grid_->addWidget(TileFor(order[i]).frame, static_cast<int>(i / kColumns), static_cast<int>(i % kColumns));
  }
  // The summary counts halls and finished segments and shows the latest expected end, or a dash
  // when there is none, e.g. 3 halls, 5/12 segments done.
  const auto [done, all] = model.Progress();
  const std::optional<qint64> end = model.LatestEnd();
  summary_->setText(tr("%1 个赛场 · 已完成环节 %2/%3 · 本轮预计结束 %4")
                        .arg(model.Size())
                        .arg(done)
                        .arg(all)
                        .arg(end ? tournament::ClockText(*end) : u"—"_s));
  // Without the event key, the send buttons are disabled and the note explains where to enter the
  // key.
  const bool key = director_.HasKey();
  for (QPushButton* button : sending_) button->setEnabled(key);
  keyNote_->setText(key ? QString() : tr("未设置赛事密钥：在“远程显示…”中输入后才能发送倒计时和通知。"));
  keyNote_->setVisible(!key);
}
