/*
 * Reads and writes a contest format kept as JSON, checking every field and turning each problem
 * into a message that says where it is. ParseFormat parses the bytes and reads the name, note and
 * pools. It then reads each segment through ReadSegment, which uses Fields for typed access and
 * ReadSides for a two-side block. Any check deep inside throws a Fault, which ParseFormat catches
 * and returns as its error. Texts given in several languages are recorded in Format::languages
 * under the text shown, and WriteFormat and InLanguage look them up there; WriteFormat leaves out
 * values equal to the defaults.
 */
#include "contest/contest_format.h"

#include <QColor>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace contest {

namespace {

// Seconds in a day; ParseTime, Fields::Time and the two-side budget sum all refuse a time that
// reaches it.
constexpr long long kDay = 86400;
// A format file is a few kilobytes; far more is not one.
constexpr qsizetype kMostBytes = 4 * 1024 * 1024;
// Caps on list lengths and pool count; a file past any of them is refused with a message rather
// than read.
constexpr size_t kMostSegments = 500, kMostCues = 100, kMostPools = 20, kMostSpans = 20;
// The most times one cue's sound may be played through "bells".
constexpr int kMostBells = 10;
// ReadSegment sets this on a two-side segment before reading "timeUpText", so it acts as that
// field's fallback. WriteFormat compares against it so it is not written back as a choice.
const QString kSidesTimeUpText = u"双方时间到"_s;

// Line and column (from 1) of a byte offset, as an editor counts them.
QString Place(const QByteArray& bytes, int offset) {
  const QByteArray before = bytes.left(offset);
  const int line = static_cast<int>(before.count('\n')) + 1;
  const int column = static_cast<int>(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
  return QCoreApplication::translate("contest", "第 %1 行第 %2 列").arg(line).arg(column);
}

// Thrown by the readers below on the first bad field. ParseFormat is the only place that catches
// it, turning its text into the ReadResult error.
struct Fault {
  QString text;
};

// The text shown of one given in several languages: the Chinese, or the first.
const QString kShownLanguage = u"zh"_s;

// What a segment's field holds, or a fault naming it. Texts in several
// languages leave the others in `languages`.
class Fields {
 public:
  // `object` is held by reference, so the JSON object must outlive this Fields, and `where` starts
  // every message. Without `languages`, an object given for a text is refused as not text.
  Fields(const QJsonObject& object, QString where, std::map<QString, Languages>* languages = nullptr)
      : object_(object), where_(std::move(where)), languages_(languages) {}

  // An absent key gives `fallback`. An object is read as several languages only when a languages
  // map was given; otherwise it falls through to the not-text fault.
  QString Text(const QString& key, const QString& fallback) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return fallback;
    if (v.isObject() && languages_) return Several(v.toObject(), key);
    if (!v.isString()) throw Fault{QCoreApplication::translate("contest", "%1的“%2”应是文字").arg(where_, key)};
    return v.toString();
  }
  bool Flag(const QString& key, bool fallback) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isBool()) throw Fault{QCoreApplication::translate("contest", "%1的“%2”应是 true 或 false").arg(where_, key)};
    return v.toBool();
  }
  // Takes either a string through ParseTime or a whole non-negative number of seconds below a day:
  // "1:30" and 90 both give 90, while 90.5, -1 or true throw. It returns nullopt only when the key
  // is absent, so a caller whose key is present can dereference the result.
  std::optional<long long> Time(const QString& key) const {
    const QJsonValue v = object_.value(key);
    if (v.isUndefined()) return std::nullopt;
    std::optional<long long> seconds;
    if (v.isString()) seconds = ParseTime(v.toString());
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()) && v.toDouble() >= 0 && v.toDouble() < kDay)
      seconds = static_cast<long long>(v.toDouble());
    if (!seconds)
      throw Fault{QCoreApplication::translate("contest", "%1的“%2”不是一个时间（分:秒，或时:分:秒）").arg(where_, key)};
    return seconds;
  }
  // A list of spans "m:ss-m:ss", each in order.
  std::vector<std::pair<long long, long long>> Spans(const QString& key) const {
    const QJsonValue v = object_.value(key);
    std::vector<std::pair<long long, long long>> spans;
    if (v.isUndefined()) return spans;
    const QJsonArray list = v.toArray();
    // toArray gives an empty list for a non-array, so the isArray test is what refuses one.
    if (!v.isArray() || static_cast<size_t>(list.size()) > kMostSpans)
      throw Fault{QCoreApplication::translate("contest", "%1的“%2”应是一列时段 [\"0:00-1:00\", …]").arg(where_, key)};
    for (const QJsonValue& span : list) {
      // Each item must split on '-' into exactly two times with the start before the end:
      // "0:00-1:00" gives (0, 60). "1:00-1:00", "1:00" or a non-string item, which reads as empty
      // text, throws.
      const QStringList ends = span.toString().split(u'-');
      const auto from = ends.size() == 2 ? ParseTime(ends[0]) : std::nullopt;
      const auto to = ends.size() == 2 ? ParseTime(ends[1]) : std::nullopt;
      if (!from || !to || *from >= *to)
        throw Fault{QCoreApplication::translate("contest", "%1的“%2”中的“%3”不是一个时段（开始-结束）")
                        .arg(where_, key, span.toString())};
      spans.emplace_back(*from, *to);
    }
    return spans;
  }

 private:
  // Collects every code's string and refuses a non-string value or an empty object. The shown text
  // is the "zh" entry, or else the value under the first key in QJsonObject's order, which is
  // sorted by key.
  QString Several(const QJsonObject& given, const QString& key) const {
    Languages all;
    for (auto i = given.begin(); i != given.end(); ++i) {
      if (!i.value().isString())
        throw Fault{QCoreApplication::translate("contest", "%1的“%2”的“%3”应是文字").arg(where_, key, i.key())};
      all[i.key()] = i.value().toString();
    }
    if (all.empty()) throw Fault{QCoreApplication::translate("contest", "%1的“%2”没有文字").arg(where_, key)};
    const auto zh = all.find(kShownLanguage);
    const QString shown = zh != all.end() ? zh->second : given.begin().value().toString();
    (*languages_)[shown].insert(all.begin(), all.end());
    return shown;
  }

  // A reference, not a copy: ReadSides wraps values in short-lived local objects and uses a Fields
  // only while that object lives.
  const QJsonObject& object_;
  QString where_;
  std::map<QString, Languages>* languages_;
};

// A cue's "speak": a text of its own, or true for the cue's text; none when absent or false.
QString SpokenText(const QJsonObject& cue, const QString& text, const QString& where) {
  // Absent or false gives no speech, and true gives the cue's own text. Any other string is spoken
  // as it stands; null, a number or an object throws.
  const QJsonValue speak = cue.value(u"speak"_s);
  if (speak.isUndefined() || speak == QJsonValue(false)) return {};
  if (speak.isBool()) return text;
  if (speak.isString()) return speak.toString();
  throw Fault{QCoreApplication::translate("contest", "%1的“speak”应是要朗读的文字或 true").arg(where)};
}

// The inverse of SpokenText for writing: a speak equal to the text goes back as true, so reading
// it again gives the same speak.
QJsonValue SpokenValue(const TurnCue& cue) { return cue.speak == cue.text ? QJsonValue(true) : QJsonValue(cue.speak); }

// Empty means no colour. Otherwise the colour is one of the three names, or exactly '#' plus six
// characters QColor accepts, so "#f00" and "#12345g" are refused.
bool ValidColour(const QString& colour) {
  return colour.isEmpty() || colour == u"green"_s || colour == u"amber"_s || colour == u"red"_s ||
         (colour.startsWith(u'#') && colour.size() == 7 && QColor::isValidColorName(colour));
}

// Unlike a segment's cues, a side's cue keeps "before" as its `at`, the time left on that side's
// clock. Its Fields get no languages map, so these texts must be plain strings.
TwoSides ReadSides(const QJsonValue& value, const QString& named) {
  if (!value.isObject()) throw Fault{QCoreApplication::translate("contest", "%1的“sides”应是一个对象 {…}").arg(named)};
  const QJsonObject object = value.toObject();
  const QString where = QCoreApplication::translate("contest", "%1的双方").arg(named);
  const Fields f(object, where);
  TwoSides sides;
  const QJsonValue names = object.value(u"names"_s);
  if (!names.isUndefined()) {
    const QJsonArray list = names.toArray();
    if (list.size() != 2 || !list[0].isString() || !list[1].isString())
      throw Fault{QCoreApplication::translate("contest", "%1的“names”应是两个名称").arg(where)};
    sides.names = {list[0].toString(), list[1].toString()};
  }
  const QJsonValue budget = object.value(u"budget"_s);
  if (budget.isArray()) {
    const QJsonArray list = budget.toArray();
    if (list.size() != 2)
      throw Fault{QCoreApplication::translate("contest", "%1的“budget”应是一个时间或两个时间").arg(where)};
    for (int side : {0, 1}) {
      const QJsonObject one{{u"budget"_s, list[side]}};
      // The key was just put in `one`, so Time either returns a value or throws; wrapping each
      // element reuses Time's checks and messages.
      sides.budgets[side] = *Fields(one, where).Time(u"budget"_s);
    }
  } else if (const std::optional<long long> both = f.Time(u"budget"_s)) {
    sides.budgets = {*both, *both};
  } else {
    throw Fault{QCoreApplication::translate("contest", "%1没有时间（budget）").arg(where)};
  }
  // Each budget is already below a day, but their sum becomes the segment's standard time and must
  // be too. Two budgets of 12:00:00 reach 86400 and are refused.
  if (sides.budgets[0] + sides.budgets[1] >= kDay)
    throw Fault{QCoreApplication::translate("contest", "%1的时间合计超过一天").arg(where)};
  // A string naming the second side gives 1, and 0 or 1 is taken as given. A string naming the
  // first side, or no "first" at all, leaves the TwoSides default; anything else throws.
  const QJsonValue first = object.value(u"first"_s);
  if (first.isString() && sides.names[1] == first.toString())
    sides.first = 1;
  else if (first.isDouble() && (first.toInt() == 0 || first.toInt() == 1))
    sides.first = first.toInt();
  else if (!first.isUndefined() && !(first.isString() && sides.names[0] == first.toString()))
    throw Fault{QCoreApplication::translate("contest", "%1的“first”应是 0、1 或一方的名称").arg(where)};
  sides.cap = f.Time(u"cap"_s).value_or(0);
  sides.endText = f.Text(u"endText"_s, sides.endText);
  sides.endSound = f.Text(u"endSound"_s, sides.endSound);
  sides.refusalSound = f.Text(u"refusalSound"_s, sides.refusalSound);
  const QJsonArray cues = object.value(u"cues"_s).toArray();
  if (static_cast<size_t>(cues.size()) > kMostCues)
    throw Fault{QCoreApplication::translate("contest", "%1的提示太多").arg(where)};
  for (int i = 0; i < cues.size(); ++i) {
    const QString cueWhere = QCoreApplication::translate("contest", "%1的第 %2 个提示").arg(where).arg(i + 1);
    if (!cues[i].isObject()) throw Fault{QCoreApplication::translate("contest", "%1应是一个对象 {…}").arg(cueWhere)};
    const QJsonObject c = cues[i].toObject();
    const Fields h(c, cueWhere);
    const std::optional<long long> before = h.Time(u"before"_s);
    if (!before) throw Fault{QCoreApplication::translate("contest", "%1应有 before（剩余时间）").arg(cueWhere)};
    // A side's cue must have "before"; "after" is not read here.
    TurnCue cue{*before, h.Text(u"text"_s, {}), h.Text(u"sound"_s, {}), false, h.Text(u"colour"_s, {})};
    if (!ValidColour(cue.colour))
      throw Fault{QCoreApplication::translate("contest", "%1的颜色应是 green、amber、red 或 #RRGGBB").arg(cueWhere)};
    cue.speak = SpokenText(c, cue.text, cueWhere);
    sides.cues.push_back(cue);
  }
  // Sorted with the most time left first, the order in which the cues fall as a side's time runs
  // down. stable_sort keeps the file's order among equal times.
  std::stable_sort(sides.cues.begin(), sides.cues.end(), [](auto& a, auto& b) { return a.at > b.at; });
  return sides;
}

// `number` counts from 1 and is used in messages. The standard time comes from "prep", else
// "sides", else "standard", checked in that order. "prep" needs its pool already in
// `format.pools`, so ParseFormat must read the pools first.
Segment ReadSegment(const QJsonValue& value, int number, Format& format) {
  if (!value.isObject())
    throw Fault{QCoreApplication::translate("contest", "第 %1 个环节应是一个对象 {…}").arg(number)};
  const QJsonObject object = value.toObject();
  const QString where = QCoreApplication::translate("contest", "第 %1 个环节").arg(number);
  const Fields f(object, where, &format.languages);
  Segment s;
  s.name = f.Text(u"name"_s, {});
  if (s.name.trimmed().isEmpty()) throw Fault{QCoreApplication::translate("contest", "%1没有名称（name）").arg(where)};
  // The name is known from here on, so later messages give it as well as the number; `g` differs
  // from `f` only in that prefix.
  const QString named = QCoreApplication::translate("contest", "第 %1 个环节（%2）").arg(number).arg(s.name);
  const Fields g(object, named, &format.languages);
  s.speaker = g.Text(u"speaker"_s, {});
  s.prep = g.Text(u"prep"_s, {});
  if (!s.prep.isEmpty()) {
    const auto pool = format.pools.find(s.prep);
    if (pool == format.pools.end())
      throw Fault{QCoreApplication::translate("contest", "%1的准备时间“%2”不在“pools”中").arg(named, s.prep)};
    if (object.contains(u"sides"_s) || object.contains(u"standard"_s))
      throw Fault{
          QCoreApplication::translate("contest", "%1是准备时间：时间取自“pools”，不应有 standard 或 sides").arg(named)};
    // Planned as the whole pool; a run of it lasts what is left.
    s.standard = pool->second;
  } else if (object.contains(u"sides"_s)) {
    s.sides = ReadSides(object.value(u"sides"_s), named);
    // Example: budgets of 4:00 and 3:30 give a standard of 450 seconds.
    s.standard = s.sides->budgets[0] + s.sides->budgets[1];
    // Set before "timeUpText" is read below, so a two-side segment that omits it keeps this text.
    s.timeUpText = kSidesTimeUpText;
  } else {
    const std::optional<long long> standard = g.Time(u"standard"_s);
    if (!standard) throw Fault{QCoreApplication::translate("contest", "%1没有标准时间（standard）").arg(named)};
    s.standard = *standard;
  }
  const QString count = g.Text(u"count"_s, u"down"_s);
  if (count != u"down"_s && count != u"up"_s)
    throw Fault{QCoreApplication::translate("contest", "%1的“count”应是 down 或 up").arg(named)};
  s.countUp = count == u"up"_s;
  s.overtime = g.Flag(u"overtime"_s, false);
  s.overtimeLimit = g.Time(u"overtimeLimit"_s).value_or(0);
  s.timeUpText = g.Text(u"timeUpText"_s, s.timeUpText);
  s.timeUpSound = g.Text(u"timeUpSound"_s, s.timeUpSound);
  s.overtimeEndText = g.Text(u"overtimeEndText"_s, s.overtimeEndText);
  s.overtimeEndSound = g.Text(u"overtimeEndSound"_s, s.overtimeEndSound);
  s.protectedSpans = g.Spans(u"protected"_s);
  if (object.contains(u"qualify"_s)) {
    const QString fault =
        QCoreApplication::translate("contest", "%1的“qualify”应是两个时间 [\"最短\", \"最长\"]").arg(named);
    // The two ends are rebuilt as an object so Time checks and names each one. Equal ends are
    // allowed; a start after the end is not.
    const QJsonArray window = object.value(u"qualify"_s).toArray();
    if (window.size() != 2) throw Fault{fault};
    const QJsonObject ends{{u"from"_s, window[0]}, {u"to"_s, window[1]}};
    const Fields w(ends, QCoreApplication::translate("contest", "%1的“qualify”").arg(named));
    const auto from = w.Time(u"from"_s), to = w.Time(u"to"_s);
    if (!from || !to || *from > *to) throw Fault{fault};
    s.qualify = {{*from, *to}};
  }

  const QJsonValue cues = object.value(u"cues"_s);
  // An absent "cues" reads as an empty list; a present non-array is refused.
  if (!cues.isUndefined() && !cues.isArray())
    throw Fault{QCoreApplication::translate("contest", "%1的“cues”应是一个列表 […]").arg(named)};
  const QJsonArray list = cues.toArray();
  if (static_cast<size_t>(list.size()) > kMostCues)
    throw Fault{QCoreApplication::translate("contest", "%1的提示太多").arg(named)};
  for (int i = 0; i < list.size(); ++i) {
    const QString cueWhere = QCoreApplication::translate("contest", "%1的第 %2 个提示").arg(named).arg(i + 1);
    if (!list[i].isObject()) throw Fault{QCoreApplication::translate("contest", "%1应是一个对象 {…}").arg(cueWhere)};
    const QJsonObject c = list[i].toObject();
    const Fields h(c, cueWhere, &format.languages);
    const std::optional<long long> before = h.Time(u"before"_s), after = h.Time(u"after"_s);
    // Exactly one of before and after must be given. With a standard of 300, before 60 gives at =
    // 240, and before 400 is refused as falling before the start.
    if (before.has_value() == after.has_value())
      throw Fault{QCoreApplication::translate("contest", "%1应有 before 或 after 中的一个").arg(cueWhere)};
    if (before && *before > s.standard)
      throw Fault{QCoreApplication::translate("contest", "%1在开始之前").arg(cueWhere)};
    TurnCue cue;
    cue.at = before ? s.standard - *before : *after;
    cue.text = h.Text(u"text"_s, {});
    cue.sound = h.Text(u"sound"_s, {});
    cue.everySecond = h.Flag(u"repeat"_s, false);
    cue.colour = h.Text(u"colour"_s, {});
    // Records which form the file used, so WriteFormat writes the cue back the same way.
    cue.fromStart = after.has_value();
    if (!ValidColour(cue.colour))
      throw Fault{QCoreApplication::translate("contest", "%1的颜色应是 green、amber、red 或 #RRGGBB").arg(cueWhere)};
    if (const QJsonValue bells = c.value(u"bells"_s); !bells.isUndefined()) {
      cue.bells = bells.toInt(0);
      // Absent leaves the TurnCue default. A present value must be a number equal to its own
      // integer (so 2.5 or "2" is refused) and lie between 1 and kMostBells.
      if (!bells.isDouble() || bells.toDouble() != cue.bells || cue.bells < 1 || cue.bells > kMostBells)
        throw Fault{QCoreApplication::translate("contest", "%1的“bells”应是 1 到 %2 的整数")
                        .arg(cueWhere, QString::number(kMostBells))};
    }
    cue.speak = SpokenText(c, cue.text, cueWhere);
    // Past the end a cue needs the overtime counted.
    if (cue.at > s.standard) s.overtime = true;
    s.cues.push_back(cue);
  }
  // Ascending by seconds from the start; stable_sort keeps the file's order among cues at the same
  // second.
  std::stable_sort(s.cues.begin(), s.cues.end(), [](const TurnCue& a, const TurnCue& b) { return a.at < b.at; });
  return s;
}

// A text as the file gives it: in its several languages when it had them.
QJsonValue Said(const Format& format, const QString& text) {
  // The inverse of Fields::Several: a text recorded with languages is written back as an object of
  // code to wording; any other text stays a plain string.
  const auto all = format.languages.find(text);
  if (all == format.languages.end()) return text;
  QJsonObject object;
  for (const auto& [code, said] : all->second) object[code] = said;
  return object;
}

QString SpanText(const std::pair<long long, long long>& span) {
  return TimeText(span.first) + u'-' + TimeText(span.second);
}

}  // namespace

// Looks the text up by its shown form. A code that was not given, or a text never given in several
// languages, returns the text unchanged.
QString InLanguage(const Format& format, const QString& text, const QString& code) {
  const auto all = format.languages.find(text);
  if (all == format.languages.end()) return text;
  const auto said = all->second.find(code);
  return said != all->second.end() ? said->second : text;
}

Segment InLanguage(const Format& format, const Segment& segment, const QString& code) {
  // The texts a segment says when its file leaves them out.
  static constexpr const char* kDefaults[] = {QT_TRANSLATE_NOOP("contest", "时间到了！"),
                                              QT_TRANSLATE_NOOP("contest", "已达到最长超时！"),
                                              QT_TRANSLATE_NOOP("contest", "双方时间到")};
  // A text still equal to a program default, and not given in several languages, is translated
  // into the interface language rather than chosen by `code`. QT_TRANSLATE_NOOP only marks the
  // defaults for extraction.
  const auto said = [&](const QString& text) {
    for (const char* fallback : kDefaults)
      if (text == QString::fromUtf8(fallback) && !format.languages.contains(text))
        return QCoreApplication::translate("contest", fallback);
    return InLanguage(format, text, code);
  };
  Segment shown = segment;
  shown.name = said(segment.name);
  shown.speaker = said(segment.speaker);
  shown.timeUpText = said(segment.timeUpText);
  shown.overtimeEndText = said(segment.overtimeEndText);
  for (TurnCue& cue : shown.cues) {
    // A cue that speaks its text speaks it as shown.
    cue.speak = cue.speak == cue.text ? said(cue.text) : said(cue.speak);
    cue.text = said(cue.text);
  }
  return shown;
}

// Spans are half-open: with (0, 60), second 59 is protected and second 60 is not.
bool Protected(const Segment& segment, long long seconds) {
  for (const auto& [from, to] : segment.protectedSpans)
    if (seconds >= from && seconds < to) return true;
  return false;
}

void ApplyToOptions(const Segment& segment, TimingOptions& options) {
  // Fills a fresh TimingOptions and copies only the segment's fields, so the rest of `options`
  // stays as it was. Example: a standard of 3723 gives bzh 1, bzm 2 and bzs 3, and an
  // overtimeLimit of 0 sets csxz false.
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
  // Copies field by field: a field added to what a segment sets must be added here too, or it
  // never reaches `to`.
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
  // Example: 3723 gives "1:02:03", 65 gives "1:05" and 5 gives "0:05"; minutes are padded only
  // when hours are shown.
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return u"%1:%2:%3"_s.arg(h).arg(m, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
  return u"%1:%2"_s.arg(m).arg(s, 2, 10, QChar(u'0'));
}

std::optional<long long> ParseTime(const QString& text) {
  // An optional group of up to two digits, an optional group of up to five, then the seconds. With
  // one colon either optional group may match ("5:00" fills the first, "123:00" the second), so
  // each is read as minutes below.
  static const QRegularExpression pattern(u"^\\s*(?:(\\d{1,2}):)?(?:(\\d{1,5}):)?(\\d{1,5})\\s*$"_s);
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  long long h = 0, min = 0;
  const long long s = m.captured(3).toLongLong();
  // h:mm:ss: minutes and seconds must be below 60, and "1:02:03" gives 3723.
  if (m.hasCaptured(1) && m.hasCaptured(2)) {
    h = m.captured(1).toLongLong();
    min = m.captured(2).toLongLong();
    if (min > 59 || s > 59) return std::nullopt;
  } else if (m.hasCaptured(1) || m.hasCaptured(2)) {
    min = (m.hasCaptured(1) ? m.captured(1) : m.captured(2)).toLongLong();
    if (s > 59) return std::nullopt;
  }
  const long long total = h * 3600 + min * 60 + s;
  // A bare number is seconds. Any form totalling a day or more, such as "24:00:00" or "99999", is
  // refused.
  if (total >= kDay) return std::nullopt;
  return total;
}

ReadResult ParseFormat(const QByteArray& bytes, const QString& fileName) {
  // Every failure, from a check here or a Fault thrown by the readers, comes back as no format and
  // a message starting with the file name. On success the error is empty.
  auto failed = [&](const QString& text) {
    return ReadResult{std::nullopt, QCoreApplication::translate("contest", "赛程文件 %1：%2").arg(fileName, text)};
  };
  // Checked before parsing. ReadFormatFile reads one byte past this limit, so a larger file lands
  // here.
  if (bytes.size() > kMostBytes) return failed(QCoreApplication::translate("contest", "文件太大，不是赛程文件"));
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return failed(u"%1，%2"_s.arg(Place(bytes, parseError.offset), parseError.errorString()));
  if (!document.isObject()) return failed(QCoreApplication::translate("contest", "应是一个对象 {…}"));
  const QJsonObject root = document.object();
  try {
    Format format;
    // Texts read through `f` and through the segments' Fields record their languages in
    // `format.languages` as they go.
    const Fields f(root, QCoreApplication::translate("contest", "赛程"), &format.languages);
    format.name = f.Text(u"name"_s, {});
    if (format.name.trimmed().isEmpty()) return failed(QCoreApplication::translate("contest", "没有名称（name）"));
    format.note = f.Text(u"note"_s, {});
    // Pools are read before segments because ReadSegment looks up each "prep" in them. Their
    // Fields have no languages map, and each key is present, so Time returns a value or throws.
    if (const QJsonValue pools = root.value(u"pools"_s); !pools.isUndefined()) {
      const QJsonObject list = pools.toObject();
      if (!pools.isObject() || static_cast<size_t>(list.size()) > kMostPools)
        return failed(QCoreApplication::translate("contest", "“pools”应是一个对象 {\"名称\": \"时间\", …}"));
      const Fields p(list, QCoreApplication::translate("contest", "准备时间"));
      for (auto i = list.begin(); i != list.end(); ++i) format.pools[i.key()] = *p.Time(i.key());
    }
    const QJsonValue segments = root.value(u"segments"_s);
    // An absent, non-array or empty list is the same fault.
    if (!segments.isArray() || segments.toArray().isEmpty())
      return failed(QCoreApplication::translate("contest", "没有环节（segments）"));
    const QJsonArray list = segments.toArray();
    if (static_cast<size_t>(list.size()) > kMostSegments)
      return failed(QCoreApplication::translate("contest", "环节太多"));
    for (int i = 0; i < list.size(); ++i) format.segments.push_back(ReadSegment(list[i], i + 1, format));
    return {format, {}};
  } catch (const Fault& fault) {
    return failed(fault.text);
  }
}

// Writes in the shape ParseFormat reads: multilingual texts through Said, times through TimeText,
// defaults left out. "count" and "overtime" are always written, as are both budgets and "first"
// for a two-side segment.
QByteArray WriteFormat(const Format& format) {
  QJsonArray segments;
  for (const Segment& s : format.segments) {
    QJsonObject o;
    o[u"name"_s] = Said(format, s.name);
    if (!s.speaker.isEmpty()) o[u"speaker"_s] = Said(format, s.speaker);
    if (!s.prep.isEmpty()) {
      o[u"prep"_s] = s.prep;
    } else if (s.sides) {
      QJsonObject sides;
      sides[u"names"_s] = QJsonArray{s.sides->names[0], s.sides->names[1]};
      // Written as a pair even when both budgets are equal, which reads back to the same two
      // values.
      sides[u"budget"_s] = QJsonArray{TimeText(s.sides->budgets[0]), TimeText(s.sides->budgets[1])};
      sides[u"first"_s] = s.sides->first;
      if (s.sides->cap > 0) sides[u"cap"_s] = TimeText(s.sides->cap);
      // What the file left out stays out: a default is never written as a choice.
      const TwoSides defaults;
      if (s.sides->endText != defaults.endText) sides[u"endText"_s] = s.sides->endText;
      if (s.sides->endSound != defaults.endSound) sides[u"endSound"_s] = s.sides->endSound;
      if (s.sides->refusalSound != defaults.refusalSound) sides[u"refusalSound"_s] = s.sides->refusalSound;
      QJsonArray cues;
      // A side's cue `at` is already the time left, so it goes out as "before" unchanged.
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
    const Segment defaults;
    // The fallback depends on the kind: a two-side segment started from kSidesTimeUpText, any
    // other from Segment's default.
    if (s.timeUpText != (s.sides ? kSidesTimeUpText : defaults.timeUpText))
      o[u"timeUpText"_s] = Said(format, s.timeUpText);
    if (s.timeUpSound != defaults.timeUpSound) o[u"timeUpSound"_s] = s.timeUpSound;
    if (s.overtimeEndText != defaults.overtimeEndText) o[u"overtimeEndText"_s] = Said(format, s.overtimeEndText);
    if (s.overtimeEndSound != defaults.overtimeEndSound) o[u"overtimeEndSound"_s] = s.overtimeEndSound;
    QJsonArray cues;
    for (const TurnCue& c : s.cues) {
      QJsonObject cue;
      // A before cue always has at within the standard time, so it goes back as before: at 240 in
      // a 300-second segment writes "before": "1:00". An after cue, or any cue past the end,
      // writes "after".
      if (!c.fromStart && c.at <= s.standard)
        cue[u"before"_s] = TimeText(s.standard - c.at);
      else
        cue[u"after"_s] = TimeText(c.at);
      if (!c.text.isEmpty()) cue[u"text"_s] = Said(format, c.text);
      if (!c.sound.isEmpty()) cue[u"sound"_s] = c.sound;
      if (c.everySecond) cue[u"repeat"_s] = true;
      if (c.bells > 1) cue[u"bells"_s] = c.bells;
      if (!c.colour.isEmpty()) cue[u"colour"_s] = c.colour;
      if (!c.speak.isEmpty()) cue[u"speak"_s] = SpokenValue(c);
      cues.append(cue);
    }
    o[u"cues"_s] = cues;
    if (!s.protectedSpans.empty()) {
      QJsonArray spans;
      for (const auto& span : s.protectedSpans) spans.append(SpanText(span));
      o[u"protected"_s] = spans;
    }
    if (s.qualify) o[u"qualify"_s] = QJsonArray{TimeText(s.qualify->first), TimeText(s.qualify->second)};
    segments.append(o);
  }
  QJsonObject root;
  root[u"name"_s] = Said(format, format.name);
  if (!format.note.isEmpty()) root[u"note"_s] = Said(format, format.note);
  if (!format.pools.empty()) {
    QJsonObject pools;
    for (const auto& [name, seconds] : format.pools) pools[name] = TimeText(seconds);
    root[u"pools"_s] = pools;
  }
  root[u"segments"_s] = segments;
  // toJson produces UTF-8, indented.
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace contest
