/*
 * Holds a contest in progress and stores it as JSON. Run has the format in use, a waiting format
 * that takes over at the next Choose, the current segment, snapshots of the turn timers, and the
 * record file with its heading. It also keeps marks by segment and the preparation seconds used in
 * each pool. ToJson writes all of this under a version number. FromJson checks every field through
 * Number, Flag, ReadTurn and ReadSides; each of them throws a Fault, and the one catch turns the
 * first fault into the error. ReadRunFile, SaveRunFile and KeepRunFileAside deal with the file: no
 * file means no run, and saving an inactive run deletes the file.
 */
#include "contest/contest_run.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "settings/whole_file.h"

using namespace Qt::StringLiterals;

namespace contest {

namespace {

// FromJson rejects any other version; a missing one reads as 0.
constexpr int kVersion = 1;
// ReadRunFile reads at most one byte more than this, so a longer file reaches FromJson cut short.
constexpr qint64 kMostBytes = 8 * 1024 * 1024;
// Upper bound for the stored record row.
constexpr long long kMostRows = 1000 * 1000;  // far beyond a day of contests
// ReadTurn tries the phase names for the values 0 to 6.
constexpr int kPhases = 7;                    // TurnController::Phase's values

// A run's file that is not one: the first fault found.
struct Fault {
  QString text;
};

// The format goes through WriteFormat and is parsed back, so the run file embeds it as an object
// rather than as a string.
QJsonObject FormatObject(const Format& format) { return QJsonDocument::fromJson(WriteFormat(format)).object(); }

Format ReadFormat(const QJsonValue& value, const QString& what) {
  // Parsing goes through ParseFormat, so the same checks apply as for a format file. A non-object
  // value is rejected as well.
  ReadResult read = ParseFormat(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact), what);
  if (!value.isObject() || !read.format) throw Fault{read.error};
  return std::move(*read.format);
}

// A whole number from `low` to `high`, as JSON writes it.
long long Number(const QJsonObject& object, const QString& key, long long low, long long high) {
  const QJsonValue v = object.value(key);
  // A missing key fails through isDouble. Only a JSON number whose value is whole and inside the
  // range passes, so 3.5 fails, and so does the string "3".
  const double d = v.toDouble(-1);
  if (!v.isDouble() || d != static_cast<double>(static_cast<long long>(d)) || d < static_cast<double>(low) ||
      d > static_cast<double>(high))
    throw Fault{QCoreApplication::translate("contest", "%1 应是 %2 到 %3 的整数").arg(key).arg(low).arg(high)};
  return static_cast<long long>(d);
}

bool Flag(const QJsonObject& object, const QString& key) {
  const QJsonValue v = object.value(key);
  // Only a JSON true or false passes; 0 or "true" fail.
  if (!v.isBool()) throw Fault{QCoreApplication::translate("contest", "%1 应是 true 或 false").arg(key)};
  return v.toBool();
}

// Seconds in a day: the bound for every stored time and for the preparation used.
constexpr long long kDay = 24 * 3600;

QJsonObject WriteTurn(const TurnController::Snapshot& t) {
  // The phase is stored by its name, not by its number in the enum.
  return {{u"phase"_s, QString::fromLatin1(TurnController::PhaseName(t.phase))},
          {u"elapsed"_s, t.elapsed},
          {u"overtime"_s, t.overtime},
          {u"reached"_s, static_cast<qint64>(t.reached)},
          {u"warned"_s, t.warned},
          {u"prompt"_s, t.promptText},
          {u"promptVisible"_s, t.promptVisible},
          {u"overtimeVisible"_s, t.overtimeVisible}};
}

TurnController::Snapshot ReadTurn(const QJsonObject& o, size_t cues) {
  TurnController::Snapshot t;
  const QString phase = o.value(u"phase"_s).toString();
  int found = 0;
  // Finds the phase whose name matches; no match after all seven is a fault.
  while (found < kPhases &&
         phase != QLatin1String(TurnController::PhaseName(static_cast<TurnController::Phase>(found))))
    ++found;
  if (found == kPhases) throw Fault{QCoreApplication::translate("contest", "phase 不是计时的状态")};
  t.phase = static_cast<TurnController::Phase>(found);
  t.elapsed = static_cast<int>(Number(o, u"elapsed"_s, 0, kDay));
  t.overtime = static_cast<int>(Number(o, u"overtime"_s, 0, kDay));
  // reached may equal the number of cues, when every cue has been reached.
  t.reached = static_cast<size_t>(Number(o, u"reached"_s, 0, static_cast<long long>(cues)));
  t.warned = Flag(o, u"warned"_s);
  if (!o.value(u"prompt"_s).isString()) throw Fault{QCoreApplication::translate("contest", "prompt 应是文字")};
  t.promptText = o.value(u"prompt"_s).toString();
  t.promptVisible = Flag(o, u"promptVisible"_s);
  t.overtimeVisible = Flag(o, u"overtimeVisible"_s);
  return t;
}

QJsonObject WriteSides(const TwoSideTurn::Snapshot& s) {
  // Each array holds side 0 first, then side 1.
  return {{u"current"_s, s.current},
          {u"speaking"_s, s.speaking},
          {u"used"_s, QJsonArray{s.used[0], s.used[1]}},
          {u"speeches"_s, QJsonArray{s.speeches[0], s.speeches[1]}},
          {u"reached"_s, QJsonArray{static_cast<qint64>(s.reached[0]), static_cast<qint64>(s.reached[1])}},
          {u"speech"_s, s.speech}};
}

TwoSideTurn::Snapshot ReadSides(const QJsonObject& o, size_t cues) {
  TwoSideTurn::Snapshot s;
  s.current = static_cast<int>(Number(o, u"current"_s, 0, 1));
  // speaking may be -1, 0 or 1; current only 0 or 1.
  s.speaking = static_cast<int>(Number(o, u"speaking"_s, -1, 1));
  s.speech = Number(o, u"speech"_s, 0, kDay);
  for (const QString& key : {u"used"_s, u"speeches"_s, u"reached"_s}) {
    const QJsonArray pair = o.value(key).toArray();
    if (pair.size() != 2) throw Fault{QCoreApplication::translate("contest", "%1 应有两方的值").arg(key)};
    for (int side : {0, 1}) {
      // Each array element is wrapped in a one-key object, so that Number checks it and its
      // message names the key.
      const QJsonObject one{{key, pair[side]}};
      if (key == u"used"_s) s.used[side] = static_cast<int>(Number(one, key, 0, kDay));
      if (key == u"speeches"_s) s.speeches[side] = static_cast<int>(Number(one, key, 0, kDay));
      if (key == u"reached"_s) s.reached[side] = static_cast<size_t>(Number(one, key, 0, static_cast<long long>(cues)));
    }
  }
  return s;
}

}  // namespace

Run::Run(Format format, QString file) : format_(std::move(format)), file_(std::move(file)) {
  // An empty format leaves segment_ at its default value.
  if (!format_.segments.empty()) segment_ = 0;
}

const Segment* Run::Current() const { return Active() ? &format_.segments[static_cast<size_t>(segment_)] : nullptr; }

const Segment* Run::Following() const {
  // The next segment is looked up in Next(), which Choose applies.
  return CanChoose(segment_ + 1) ? &Next().segments[static_cast<size_t>(segment_ + 1)] : nullptr;
}

bool Run::CanChoose(int index) const {
  return Active() && index >= 0 && static_cast<size_t>(index) < Next().segments.size();
}

bool Run::Choose(int index) {
  if (!CanChoose(index)) return false;
  // The waiting format takes over here, so `index` refers to its segments. The turn state and the
  // row start over.
  if (waiting_) {
    format_ = std::move(*waiting_);
    waiting_.reset();
  }
  segment_ = index;
  turn_ = {};
  row_.reset();
  return true;
}

void Run::Replace(Format format, QString file, Apply when) {
  if (!Active()) return;
  if (format.segments.empty()) {
    *this = {};
    return;
  }
  file_ = std::move(file);
  if (when == Apply::AfterSegment) {
    // The current format and segment stay until the next Choose; the file name changes at once.
    waiting_ = std::move(format);
    return;
  }
  waiting_.reset();
  format_ = std::move(format);
  // The segment is kept but clamped: at segment 7 of a new five-segment format, the run goes on at
  // segment 4.
  segment_ = std::min(segment_, static_cast<int>(format_.segments.size()) - 1);
}

long long Run::PrepUsed(const QString& pool) const {
  const auto used = prepUsed_.find(pool);
  return used != prepUsed_.end() ? used->second : 0;
}

long long Run::PrepLeft(const QString& pool) const {
  const auto whole = format_.pools.find(pool);
  // A pool the format does not have has nothing left, and the result is never negative: a pool of
  // 300 with 320 used leaves 0.
  return whole == format_.pools.end() ? 0 : std::max(0LL, whole->second - PrepUsed(pool));
}

void Run::UsePrep(const QString& pool, long long seconds) {
  // Negative seconds give time back, but the total stays from 0 to kDay, the range FromJson
  // accepts.
  prepUsed_[pool] = std::clamp(PrepUsed(pool) + seconds, 0LL, kDay);
}

QByteArray Run::ToJson() const {
  QJsonObject root{{u"version"_s, kVersion}};
  // An inactive run writes only the version, and FromJson reads a root without a format back as an
  // empty Run.
  if (Active()) {
    root[u"file"_s] = file_;
    root[u"format"_s] = FormatObject(format_);
    if (waiting_) root[u"waiting"_s] = FormatObject(*waiting_);
    root[u"segment"_s] = segment_;
    root[u"turn"_s] = WriteTurn(turn_.turn);
    root[u"sides"_s] = WriteSides(turn_.sides);
    if (row_) root[u"row"_s] = static_cast<qint64>(*row_);
    if (started_.isValid()) root[u"started"_s] = started_.toString(u"HH:mm:ss"_s);
    if (!record_.path.isEmpty())
      root[u"record"_s] = QJsonObject{{u"file"_s, record_.path},
                                      {u"format"_s, record_.heading.format},
                                      {u"began"_s, record_.heading.began.toString(Qt::ISODate)}};
    QJsonObject marks;
    // JSON keys are text, so each segment number is written as a string; FromJson parses it back
    // with toInt.
    for (const auto& [segment, used] : marks_) marks[QString::number(segment)] = used;
    root[u"marks"_s] = marks;
    if (!prepUsed_.empty()) {
      QJsonObject prep;
      for (const auto& [pool, used] : prepUsed_) prep[pool] = used;
      root[u"prepUsed"_s] = prep;
    }
  }
  return QJsonDocument(root).toJson();
}

std::optional<Run> Run::FromJson(const QByteArray& bytes, QString& error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    error = QCoreApplication::translate("contest", "不是 JSON 对象");
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  try {
    if (root.value(u"version"_s).toInt() != kVersion)
      throw Fault{QCoreApplication::translate("contest", "版本不是 %1").arg(kVersion)};
    Run run;
    // No format means an empty Run, not a fault.
    if (!root.contains(u"format"_s)) return run;
    run.format_ = ReadFormat(root.value(u"format"_s), QCoreApplication::translate("contest", "使用中的赛程"));
    if (!root.value(u"file"_s).isString()) throw Fault{QCoreApplication::translate("contest", "file 应是文字")};
    run.file_ = root.value(u"file"_s).toString();
    if (root.contains(u"waiting"_s))
      run.waiting_ = ReadFormat(root.value(u"waiting"_s), QCoreApplication::translate("contest", "待应用的赛程"));
    // With an empty format the upper bound is -1, so every value throws before Current() is
    // dereferenced below.
    run.segment_ =
        static_cast<int>(Number(root, u"segment"_s, 0, static_cast<long long>(run.format_.segments.size()) - 1));
    const contest::Segment& segment = *run.Current();
    const size_t sideCues = segment.sides ? segment.sides->cues.size() : 0;
    // The reached indexes are bounded by the cue counts of the segment chosen above, so ReadTurn
    // and ReadSides come after segment_ is set.
    run.turn_.turn = ReadTurn(root.value(u"turn"_s).toObject(), segment.cues.size());
    run.turn_.sides = ReadSides(root.value(u"sides"_s).toObject(), sideCues);
    if (root.contains(u"row"_s)) run.row_ = static_cast<size_t>(Number(root, u"row"_s, 0, kMostRows));
    if (root.contains(u"started"_s)) {
      run.started_ = QTime::fromString(root.value(u"started"_s).toString(), u"HH:mm:ss"_s);
      if (!run.started_.isValid()) throw Fault{QCoreApplication::translate("contest", "started 应是 HH:mm:ss")};
    }
    // A file of a version without it leaves the record to the history.
    if (root.contains(u"record"_s)) {
      // Once present, the record needs all three: its file, its format name and a valid ISO began.
      const QJsonObject record = root.value(u"record"_s).toObject();
      const QDateTime began = QDateTime::fromString(record.value(u"began"_s).toString(), Qt::ISODate);
      if (!record.value(u"file"_s).isString() || !record.value(u"format"_s).isString() || !began.isValid())
        throw Fault{QCoreApplication::translate("contest", "record 已损坏")};
      run.record_ = {record.value(u"file"_s).toString(), {record.value(u"format"_s).toString(), began}};
    }
    // Missing marks read as none. Each key must be an integer and each value text; a repeated
    // segment keeps the last.
    const QJsonObject marks = root.value(u"marks"_s).toObject();
    for (auto i = marks.begin(); i != marks.end(); ++i) {
      bool number = false;
      const int at = i.key().toInt(&number);
      if (!number || !i.value().isString()) throw Fault{QCoreApplication::translate("contest", "marks 已损坏")};
      run.marks_[at] = i.value().toString();
    }
    // A file of a version without preparation pools has none used.
    const QJsonObject prep = root.value(u"prepUsed"_s).toObject();
    // Each pool's value must be a whole number from 0 to kDay, as UsePrep keeps it.
    for (auto i = prep.begin(); i != prep.end(); ++i) run.prepUsed_[i.key()] = Number(prep, i.key(), 0, kDay);
    return run;
  } catch (const Fault& fault) {
    error = fault.text;
    return std::nullopt;
  }
}

LoadedRun ReadRunFile(const QString& path) {
  QFile file(path);
  // No file gives an empty result and no error. An unreadable or damaged file gives the error text
  // instead.
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly))
    return {{}, QCoreApplication::translate("contest", "无法读取赛程进度 %1：%2").arg(path, file.errorString())};
  QString error;
  std::optional<Run> run = Run::FromJson(file.read(kMostBytes + 1), error);
  if (!run) return {{}, QCoreApplication::translate("contest", "赛程进度 %1 已损坏：%2").arg(path, error)};
  return {std::move(*run), {}};
}

bool SaveRunFile(const QString& path, const Run& run, QString& error) {
  if (!run.Active()) {
    // An inactive run leaves no file; deleting a missing file counts as success.
    if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
    error = QCoreApplication::translate("contest", "无法删除赛程进度 %1").arg(path);
    return false;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  const whole_file::Outcome saved =
      whole_file::Replace(path, run.ToJson(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!saved.done) error = QCoreApplication::translate("contest", "无法保存赛程进度 %1：%2").arg(path, saved.error);
  return saved.done;
}

bool KeepRunFileAside(const QString& path, QString& keptAs) {
  const QFileInfo info(path);
  // The file's base name, 无法读取 and the current time, with -2, -3 and so on added while the name is
  // taken. The result is whether the rename succeeded.
  const QString base =
      u"%1-无法读取-%2"_s.arg(info.completeBaseName(), QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s));
  keptAs = info.dir().filePath(base + u".json"_s);
  for (int n = 2; QFileInfo::exists(keptAs); ++n) keptAs = info.dir().filePath(u"%1-%2.json"_s.arg(base).arg(n));
  return QFile::rename(path, keptAs);
}

}  // namespace contest
