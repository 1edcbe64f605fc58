/*
 * Reads a hall's JSON state reply into a HallState, checking each known field's type and range,
 * and derives the remaining time and finished segments from it.
 */
#include "tournament/hall_state.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tournament {

namespace {

QString CleanText(const QString& text) {
  QString clean;
  clean.reserve(std::min(text.size(), kMaxText));
  for (QChar c : text) {
    if (clean.size() >= kMaxText) break;
    // Control characters and line or paragraph separators are dropped, and at most kMaxText
    // characters are kept.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) continue;
    clean += c;
  }
  return clean;
}

// Reads one field when present; false when it has the wrong type.
struct Reader {
  const QJsonObject& object;
  QString& error;
  bool Text(const char* key, QString& into) {
    const QJsonValue v = object.value(QLatin1StringView(key));
    // An absent field leaves the target at its default and counts as read.
    if (v.isUndefined()) return true;
    if (!v.isString()) return Wrong(key);
    into = CleanText(v.toString());
    return true;
  }
  template <typename Number>
  bool Integer(const char* key, Number& into, double low, double high) {
    const QJsonValue v = object.value(QLatin1StringView(key));
    if (v.isUndefined()) return true;
    // The range is checked on the double before the cast, so the stored value fits. A fraction is
    // cut toward zero; for example, 2.7 becomes 2.
    if (!v.isDouble() || v.toDouble() < low || v.toDouble() > high) return Wrong(key);
    into = static_cast<Number>(v.toDouble());
    return true;
  }
  bool Flag(const char* key, bool& into) {
    const QJsonValue v = object.value(QLatin1StringView(key));
    if (v.isUndefined()) return true;
    if (!v.isBool()) return Wrong(key);
    into = v.toBool();
    return true;
  }
  bool Wrong(const char* key) {
    error = QCoreApplication::translate("tournament", "字段 %1 无效").arg(QLatin1StringView(key));
    return false;
  }
};

// This bound is 8,640,000 seconds and is used for the "left" and "plannedAfter" fields.
constexpr double kDay = 86400.0 * 100;  // seconds: far beyond any turn, within a long long

}  // namespace

std::optional<HallState> ParseHallState(const QByteArray& json, QString& error) {
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
  if (parse.error != QJsonParseError::NoError || !document.isObject()) {
    error = QCoreApplication::translate("tournament", "应答不是状态（JSON 对象）");
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  HallState s;
  Reader r{object, error};
  // The && chain stops at the first wrong field, so error names that field only.
  const bool read = r.Text("hall", s.hall) && r.Text("format", s.format) && r.Text("segment", s.segment) &&
                    r.Text("speaker", s.speaker) && r.Text("readout", s.readout) && r.Text("overtime", s.overtime) &&
                    r.Text("phase", s.phase) && r.Text("cueColour", s.cueColour) &&
                    r.Integer("segmentNumber", s.segmentNumber, 0, 10000) &&
                    r.Integer("segmentCount", s.segmentCount, 0, 10000) && r.Integer("left", s.left, -kDay, kDay) &&
                    r.Integer("plannedAfter", s.plannedAfter, 0, kDay) && r.Flag("paused", s.paused) &&
                    r.Flag("overtimeVisible", s.overtimeVisible) && r.Integer("currentSide", s.currentSide, -1, 1) &&
                    r.Integer("time", s.time, 1.0, 1e15);
  if (!read) return std::nullopt;
  // The reader lets an absent "time" through, and a present one is already at least 1. This step
  // therefore turns away a state whose time stayed at a non-positive default.
  if (s.time <= 0) {
    error = QCoreApplication::translate("tournament", "状态缺少时间");
    return std::nullopt;
  }
  if (s.segmentNumber > s.segmentCount) {
    error = QCoreApplication::translate("tournament", "环节序号超出环节数");
    return std::nullopt;
  }
  const QJsonValue sides = object.value(u"sides"_s);
  if (!sides.isUndefined()) {
    // At most two sides are accepted, and each must be an object. An empty array leaves sides
    // empty.
    const bool twoOrFewer = sides.isArray() && sides.toArray().size() <= 2;
    if (!twoOrFewer || !std::all_of(sides.toArray().begin(), sides.toArray().end(),
                                    [](const QJsonValue& side) { return side.isObject(); })) {
      r.Wrong("sides");
      return std::nullopt;
    }
    for (const QJsonValue& side : sides.toArray()) {
      const QJsonObject o = side.toObject();
      HallState::Side read;
      Reader sr{o, error};
      // Within a side, an absent name or left keeps the defaults of HallState::Side.
      if (!sr.Text("name", read.name) || !sr.Integer("left", read.left, -kDay, kDay)) return std::nullopt;
      s.sides.push_back(read);
    }
  }
  return s;
}

long long RemainingSeconds(const HallState& state) {
  long long turn = 0;
  // Only time still to run counts, so an overrun side adds nothing. For example, sides at 30 and
  // −5 plus 60 planned after give 90.
  if (state.sides.empty())
    turn = std::max(0LL, state.left);
  else
    for (const HallState::Side& side : state.sides) turn += std::max(0LL, side.left);
  return turn + state.plannedAfter;
}

int SegmentsDone(const HallState& state) {
  // Segment number 0 means no segment has begun.
  if (state.segmentNumber == 0) return 0;
  const bool ended = state.phase == u"timeup"_s || state.phase == u"overtime"_s || state.phase == u"overtimeEnd"_s;
  // Segments before the current one are done, plus the current one once its time is up. For
  // example, segment 3 in "timeup" gives 3, and segment 3 in "running" gives 2.
  return state.segmentNumber - 1 + (ended ? 1 : 0);
}

}  // namespace tournament
