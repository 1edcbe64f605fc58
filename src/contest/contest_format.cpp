#include "contest/contest_format.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace contest {

namespace {

constexpr long long kDay = 86400;
// A format file is a few kilobytes; far more is not one.
constexpr qsizetype kMostBytes = 4 * 1024 * 1024;
constexpr size_t kMostSegments = 500, kMostCues = 100;

// Line and column (from 1) of a byte offset, as an editor counts them.
QString Place(const QByteArray& bytes, int offset) {
  const QByteArray before = bytes.left(offset);
  const int line = static_cast<int>(before.count('\n')) + 1;
  const int column = static_cast<int>(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
  return u"第 %1 行第 %2 列"_s.arg(line).arg(column);
}

struct Fault {
  QString text;
};

// What a segment's field holds, or a fault naming it.
class Fields {
 public:
  Fields(const QJsonObject& object, QString where) : object_(object), where_(std::move(where)) {}

  QString Text(const QString& key, const QString& fallback) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isString()) throw Fault{u"%1的“%2”应是文字"_s.arg(where_, key)};
    return v.toString();
  }
  bool Flag(const QString& key, bool fallback) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isBool()) throw Fault{u"%1的“%2”应是 true 或 false"_s.arg(where_, key)};
    return v.toBool();
  }
  std::optional<long long> Time(const QString& key) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return std::nullopt;
    std::optional<long long> seconds;
    if (v.isString()) seconds = ParseTime(v.toString());
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()) && v.toDouble() >= 0 && v.toDouble() < kDay)
      seconds = static_cast<long long>(v.toDouble());
    if (!seconds) throw Fault{u"%1的“%2”不是一个时间（分:秒，或时:分:秒）"_s.arg(where_, key)};
    return seconds;
  }

 private:
  const QJsonObject& object_;
  QString where_;
};

// A cue's "speak": a text of its own, or true for the cue's text; none when absent or false.
QString SpokenText(const QJsonObject& cue, const QString& text, const QString& where) {
  const QJsonValue speak = cue.value(u"speak"_s);
  if (speak.isUndefined() || speak == QJsonValue(false)) return {};
  if (speak.isBool()) return text;
  if (speak.isString()) return speak.toString();
  throw Fault{where + u"的“speak”应是要朗读的文字或 true"_s};
}

QJsonValue SpokenValue(const TurnCue& cue) { return cue.speak == cue.text ? QJsonValue(true) : QJsonValue(cue.speak); }

bool ValidColour(const QString& colour) {
  return colour.isEmpty() || colour == u"green"_s || colour == u"amber"_s || colour == u"red"_s ||
         (colour.startsWith(u'#') && colour.size() == 7 && QColor::isValidColorName(colour));
}

TwoSides ReadSides(const QJsonValue& value, const QString& named) {
  if (!value.isObject()) throw Fault{named + u"的“sides”应是一个对象 {…}"_s};
  const QJsonObject object = value.toObject();
  const QString where = named + u"的双方"_s;
  const Fields f(object, where);
  TwoSides sides;
  const QJsonValue names = object.value(u"names"_s);
  if (!names.isUndefined()) {
    const QJsonArray list = names.toArray();
    if (list.size() != 2 || !list[0].isString() || !list[1].isString()) throw Fault{where + u"的“names”应是两个名称"_s};
    sides.names = {list[0].toString(), list[1].toString()};
  }
  const QJsonValue budget = object.value(u"budget"_s);
  if (budget.isArray()) {
    const QJsonArray list = budget.toArray();
    if (list.size() != 2) throw Fault{where + u"的“budget”应是一个时间或两个时间"_s};
    for (int side : {0, 1}) {
      const QJsonObject one{{u"budget"_s, list[side]}};
      sides.budgets[side] = *Fields(one, where).Time(u"budget"_s);
    }
  } else if (const std::optional<long long> both = f.Time(u"budget"_s)) {
    sides.budgets = {*both, *both};
  } else {
    throw Fault{where + u"没有时间（budget）"_s};
  }
  if (sides.budgets[0] + sides.budgets[1] >= kDay) throw Fault{where + u"的时间合计超过一天"_s};
  const QJsonValue first = object.value(u"first"_s);
  if (first.isString() && sides.names[1] == first.toString())
    sides.first = 1;
  else if (first.isDouble() && (first.toInt() == 0 || first.toInt() == 1))
    sides.first = first.toInt();
  else if (!first.isUndefined() && !(first.isString() && sides.names[0] == first.toString()))
    throw Fault{where + u"的“first”应是 0、1 或一方的名称"_s};
  sides.cap = f.Time(u"cap"_s).value_or(0);
  sides.endText = f.Text(u"endText"_s, sides.endText);
  sides.endSound = f.Text(u"endSound"_s, sides.endSound);
  sides.refusalSound = f.Text(u"refusalSound"_s, sides.refusalSound);
  const QJsonArray cues = object.value(u"cues"_s).toArray();
  if (static_cast<size_t>(cues.size()) > kMostCues) throw Fault{where + u"的提示太多"_s};
  for (int i = 0; i < cues.size(); ++i) {
    const QString cueWhere = u"%1的第 %2 个提示"_s.arg(where).arg(i + 1);
    if (!cues[i].isObject()) throw Fault{cueWhere + u"应是一个对象 {…}"_s};
    const QJsonObject c = cues[i].toObject();
    const Fields h(c, cueWhere);
    const std::optional<long long> before = h.Time(u"before"_s);
    if (!before) throw Fault{cueWhere + u"应有 before（剩余时间）"_s};
    TurnCue cue{*before, h.Text(u"text"_s, {}), h.Text(u"sound"_s, {}), false, h.Text(u"colour"_s, {})};
    if (!ValidColour(cue.colour)) throw Fault{cueWhere + u"的颜色应是 green、amber、red 或 #RRGGBB"_s};
    cue.speak = SpokenText(c, cue.text, cueWhere);
    sides.cues.push_back(cue);
  }
  std::stable_sort(sides.cues.begin(), sides.cues.end(), [](auto& a, auto& b) { return a.at > b.at; });
  return sides;
}

Segment ReadSegment(const QJsonValue& value, int number) {
  if (!value.isObject()) throw Fault{u"第 %1 个环节应是一个对象 {…}"_s.arg(number)};
  const QJsonObject object = value.toObject();
  const QString where = u"第 %1 个环节"_s.arg(number);
  const Fields f(object, where);
  Segment s;
  s.name = f.Text(u"name"_s, {});
  if (s.name.trimmed().isEmpty()) throw Fault{where + u"没有名称（name）"_s};
  const QString named = u"第 %1 个环节（%2）"_s.arg(number).arg(s.name);
  const Fields g(object, named);
  s.speaker = g.Text(u"speaker"_s, {});
  if (object.contains(u"sides"_s)) {
    s.sides = ReadSides(object.value(u"sides"_s), named);
    s.standard = s.sides->budgets[0] + s.sides->budgets[1];
    s.timeUpText = u"双方时间到"_s;
  } else {
    const std::optional<long long> standard = g.Time(u"standard"_s);
    if (!standard) throw Fault{named + u"没有标准时间（standard）"_s};
    s.standard = *standard;
  }
  const QString count = g.Text(u"count"_s, u"down"_s);
  if (count != u"down"_s && count != u"up"_s) throw Fault{named + u"的“count”应是 down 或 up"_s};
  s.countUp = count == u"up"_s;
  s.overtime = g.Flag(u"overtime"_s, false);
  s.overtimeLimit = g.Time(u"overtimeLimit"_s).value_or(0);
  s.timeUpText = g.Text(u"timeUpText"_s, s.timeUpText);
  s.timeUpSound = g.Text(u"timeUpSound"_s, s.timeUpSound);
  s.overtimeEndText = g.Text(u"overtimeEndText"_s, s.overtimeEndText);
  s.overtimeEndSound = g.Text(u"overtimeEndSound"_s, s.overtimeEndSound);

  const QJsonValue cues = object.value(u"cues"_s);
  if (!cues.isUndefined() && !cues.isArray()) throw Fault{named + u"的“cues”应是一个列表 […]"_s};
  const QJsonArray list = cues.toArray();
  if (static_cast<size_t>(list.size()) > kMostCues) throw Fault{named + u"的提示太多"_s};
  for (int i = 0; i < list.size(); ++i) {
    const QString cueWhere = u"%1的第 %2 个提示"_s.arg(named).arg(i + 1);
    if (!list[i].isObject()) throw Fault{cueWhere + u"应是一个对象 {…}"_s};
    const QJsonObject c = list[i].toObject();
    const Fields h(c, cueWhere);
    const std::optional<long long> before = h.Time(u"before"_s), after = h.Time(u"after"_s);
    if (before.has_value() == after.has_value()) throw Fault{cueWhere + u"应有 before 或 after 中的一个"_s};
    if (before && *before > s.standard) throw Fault{cueWhere + u"在开始之前"_s};
    TurnCue cue;
    cue.at = before ? s.standard - *before : *after;
    cue.text = h.Text(u"text"_s, {});
    cue.sound = h.Text(u"sound"_s, {});
    cue.everySecond = h.Flag(u"repeat"_s, false);
    cue.colour = h.Text(u"colour"_s, {});
    if (!ValidColour(cue.colour)) throw Fault{cueWhere + u"的颜色应是 green、amber、red 或 #RRGGBB"_s};
    cue.speak = SpokenText(c, cue.text, cueWhere);
    // Past the end a cue needs the overtime counted.
    if (cue.at > s.standard) s.overtime = true;
    s.cues.push_back(cue);
  }
  std::stable_sort(s.cues.begin(), s.cues.end(), [](const TurnCue& a, const TurnCue& b) { return a.at < b.at; });
  return s;
}

}  // namespace

void ApplyToOptions(const Segment& segment, TimingOptions& options) {
  TimingOptions set;
  set.bzh = static_cast<int>(segment.standard / 3600);
  set.bzm = static_cast<int>(segment.standard / 60 % 60);
  set.bzs = static_cast<int>(segment.standard % 60);
  set.jsfs = segment.countUp ? TimingOptions::CountUp : TimingOptions::Countdown;
  set.cs = segment.overtime;
  set.csxz = segment.overtimeLimit > 0;
  set.bjjsh = static_cast<int>(segment.overtimeLimit / 3600);
  set.bjjsf = static_cast<int>(segment.overtimeLimit / 60 % 60);
  set.bjjsm = static_cast<int>(segment.overtimeLimit % 60);
  set.sjdtsz = segment.timeUpText;
  set.sound2 = segment.timeUpSound;
  set.csjsz = segment.overtimeEndText;
  set.sound3 = segment.overtimeEndSound;
  CopySegmentOptions(set, options);
}

void CopySegmentOptions(const TimingOptions& from, TimingOptions& to) {
  to.bzh = from.bzh;
  to.bzm = from.bzm;
  to.bzs = from.bzs;
  // The cues replace the single warning.
  to.bjh = from.bjh;
  to.bjm = from.bjm;
  to.bjs = from.bjs;
  to.jsfs = from.jsfs;
  to.cs = from.cs;
  to.csxz = from.csxz;
  to.bjjsh = from.bjjsh;
  to.bjjsf = from.bjjsf;
  to.bjjsm = from.bjjsm;
  to.sjdtsz = from.sjdtsz;
  to.sound2 = from.sound2;
  to.csjsz = from.csjsz;
  to.sound3 = from.sound3;
}

QString TimeText(long long seconds) {
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return u"%1:%2:%3"_s.arg(h).arg(m, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
  return u"%1:%2"_s.arg(m).arg(s, 2, 10, QChar(u'0'));
}

std::optional<long long> ParseTime(const QString& text) {
  static const QRegularExpression pattern(u"^\\s*(?:(\\d{1,2}):)?(?:(\\d{1,5}):)?(\\d{1,5})\\s*$"_s);
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  long long h = 0, min = 0;
  const long long s = m.captured(3).toLongLong();
  if (m.hasCaptured(1) && m.hasCaptured(2)) {
    h = m.captured(1).toLongLong();
    min = m.captured(2).toLongLong();
    if (min > 59 || s > 59) return std::nullopt;
  } else if (m.hasCaptured(1) || m.hasCaptured(2)) {
    min = (m.hasCaptured(1) ? m.captured(1) : m.captured(2)).toLongLong();
    if (s > 59) return std::nullopt;
  }
  const long long total = h * 3600 + min * 60 + s;
  if (total >= kDay) return std::nullopt;
  return total;
}

ReadResult ParseFormat(const QByteArray& bytes, const QString& fileName) {
  auto failed = [&](const QString& text) { return ReadResult{std::nullopt, u"赛程文件 %1：%2"_s.arg(fileName, text)}; };
  if (bytes.size() > kMostBytes) return failed(u"文件太大，不是赛程文件"_s);
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return failed(u"%1，%2"_s.arg(Place(bytes, parseError.offset), parseError.errorString()));
  if (!document.isObject()) return failed(u"应是一个对象 {…}"_s);
  const QJsonObject root = document.object();
  try {
    Format format;
    format.name = Fields(root, u"赛程"_s).Text(u"name"_s, {});
    if (format.name.trimmed().isEmpty()) return failed(u"没有名称（name）"_s);
    const QJsonValue segments = root.value(u"segments"_s);
    if (!segments.isArray() || segments.toArray().isEmpty()) return failed(u"没有环节（segments）"_s);
    const QJsonArray list = segments.toArray();
    if (static_cast<size_t>(list.size()) > kMostSegments) return failed(u"环节太多"_s);
    for (int i = 0; i < list.size(); ++i) format.segments.push_back(ReadSegment(list[i], i + 1));
    return {format, {}};
  } catch (const Fault& fault) {
    return failed(fault.text);
  }
}

QByteArray WriteFormat(const Format& format) {
  QJsonArray segments;
  for (const Segment& s : format.segments) {
    QJsonObject o;
    o[u"name"_s] = s.name;
    if (!s.speaker.isEmpty()) o[u"speaker"_s] = s.speaker;
    if (s.sides) {
      QJsonObject sides;
      sides[u"names"_s] = QJsonArray{s.sides->names[0], s.sides->names[1]};
      sides[u"budget"_s] = QJsonArray{TimeText(s.sides->budgets[0]), TimeText(s.sides->budgets[1])};
      sides[u"first"_s] = s.sides->first;
      if (s.sides->cap > 0) sides[u"cap"_s] = TimeText(s.sides->cap);
      sides[u"endText"_s] = s.sides->endText;
      sides[u"endSound"_s] = s.sides->endSound;
      sides[u"refusalSound"_s] = s.sides->refusalSound;
      QJsonArray cues;
      for (const TurnCue& c : s.sides->cues) {
        QJsonObject cue{{u"before"_s, TimeText(c.at)}};
        if (!c.text.isEmpty()) cue[u"text"_s] = c.text;
        if (!c.sound.isEmpty()) cue[u"sound"_s] = c.sound;
        if (!c.colour.isEmpty()) cue[u"colour"_s] = c.colour;
        if (!c.speak.isEmpty()) cue[u"speak"_s] = SpokenValue(c);
        cues.append(cue);
      }
      sides[u"cues"_s] = cues;
      o[u"sides"_s] = sides;
    } else {
      o[u"standard"_s] = TimeText(s.standard);
    }
    o[u"count"_s] = s.countUp ? u"up"_s : u"down"_s;
    o[u"overtime"_s] = s.overtime;
    if (s.overtimeLimit > 0) o[u"overtimeLimit"_s] = TimeText(s.overtimeLimit);
    o[u"timeUpText"_s] = s.timeUpText;
    o[u"timeUpSound"_s] = s.timeUpSound;
    o[u"overtimeEndText"_s] = s.overtimeEndText;
    o[u"overtimeEndSound"_s] = s.overtimeEndSound;
    QJsonArray cues;
    for (const TurnCue& c : s.cues) {
      QJsonObject cue;
      if (c.at <= s.standard)
        cue[u"before"_s] = TimeText(s.standard - c.at);
      else
        cue[u"after"_s] = TimeText(c.at);
      if (!c.text.isEmpty()) cue[u"text"_s] = c.text;
      if (!c.sound.isEmpty()) cue[u"sound"_s] = c.sound;
      if (c.everySecond) cue[u"repeat"_s] = true;
      if (!c.colour.isEmpty()) cue[u"colour"_s] = c.colour;
      if (!c.speak.isEmpty()) cue[u"speak"_s] = SpokenValue(c);
      cues.append(cue);
    }
    o[u"cues"_s] = cues;
    segments.append(o);
  }
  QJsonObject root;
  root[u"name"_s] = format.name;
  root[u"segments"_s] = segments;
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace contest
