// The texts a format shows, given in several languages: the sides of a 自由辩论,
// the preparation pools' names, and every shipped format in English.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>
#include <vector>

#include "contest/contest_format.h"
#include "contest/contest_library.h"
#include "english_interface.h"

namespace {

using namespace Qt::StringLiterals;

// A pool is either a bare time or an object with a time and a zh/en name. A side's name is either
// a string or such an object. speak is either true, so the cue's own text is said, or a text of
// its own. first names a side by its English.
const char kBoth[] = R"({"name": "辩论",
  "pools": {"正方": {"time": "3:00", "name": {"zh": "正方", "en": "Affirmative"}}, "反方": "2:30",
            "丙": {"time": "1:00", "name": {"zh": "第三方", "en": "Third"}}},
  "segments": [
    {"name": "正方准备", "prep": "正方", "timeUpText": {"zh": "时间到了！", "en": "Time!"}},
    {"name": "自由辩论", "sides": {"names": [{"zh": "正方", "en": "Affirmative"}, "反方"], "budget": "4:00",
     "endText": {"zh": "%1时间到", "en": "%1: time is up"},
     "cues": [{"before": "0:30", "text": {"zh": "还剩三十秒", "en": "30 seconds left"}, "speak": true},
              {"before": "0:10", "text": "十秒", "speak": {"zh": "还剩十秒", "en": "Ten seconds"}}]}},
    {"name": "只有中文", "sides": {"names": [{"zh": "甲", "en": "A"}, {"zh": "乙", "en": "Negative"}],
     "budget": "1:00", "first": "Negative"}}]})";

TEST(FormatLanguages, the_sides_and_the_pools_names_read_in_both_languages_and_write_back_as_they_were) {
  const contest::ReadResult read = contest::ParseFormat(kBoth, u"both.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const contest::Format& f = *read.format;
  // Whatever form a pool took, pools keeps only its seconds: 3:00, 2:30 and 1:00 give 180, 150 and
  // 60.
  EXPECT_EQ(f.pools, (std::map<QString, long long>{{u"正方"_s, 180}, {u"反方"_s, 150}, {u"丙"_s, 60}}));
  // A pool with no name shows its key in both languages, as 反方 does.
  const struct {
    QString key, zh, en;
  } pools[] = {
      {u"正方"_s, u"正方"_s, u"Affirmative"_s}, {u"反方"_s, u"反方"_s, u"反方"_s}, {u"丙"_s, u"第三方"_s, u"Third"_s}};
  for (const auto& p : pools) {
    // PoolName gives the Chinese name, or the key when no name is given. InLanguage then maps that
    // shown text to its English.
    EXPECT_EQ(contest::PoolName(f, p.key), p.zh);
    EXPECT_EQ(contest::InLanguage(f, contest::PoolName(f, p.key), u"en"_s), p.en);
  }

  const contest::Segment& debate = f.segments[1];
  EXPECT_EQ(debate.sides->names, (std::array<QString, 2>{u"正方"_s, u"反方"_s}));  // the Chinese is shown
  // first is an index into names. Negative is the English of the second side, so first is 1.
  EXPECT_EQ(f.segments[2].sides->first, 1) << "named by its English";
  // Applied to a whole Segment, InLanguage returns a copy in which each text is replaced where an
  // English one exists and kept where not.
  const contest::Segment english = contest::InLanguage(f, debate, u"en"_s);
  EXPECT_EQ(english.sides->names, (std::array<QString, 2>{u"Affirmative"_s, u"反方"_s}));
  EXPECT_EQ(english.sides->endText, u"%1: time is up"_s);
  ASSERT_EQ(english.sides->cues.size(), 2u);
  EXPECT_EQ(english.sides->cues[0].text, u"30 seconds left"_s);
  EXPECT_EQ(english.sides->cues[0].speak, u"30 seconds left"_s);  // its own text, said
  // The text 十秒 has no English and stays as it is, while the speak of the same cue has English of
  // its own.
  EXPECT_EQ(english.sides->cues[1].text, u"十秒"_s);
  EXPECT_EQ(english.sides->cues[1].speak, u"Ten seconds"_s);
  // Asking for zh returns the segment unchanged.
  EXPECT_EQ(contest::InLanguage(f, debate, u"zh"_s), debate);

  // Written and read again: nothing lost; a pool without a name stays a time.
  const QByteArray written = contest::WriteFormat(f);
  const contest::ReadResult again = contest::ParseFormat(written, u"again.json"_s);
  ASSERT_TRUE(again.format) << again.error.toStdString();
  EXPECT_EQ(*again.format, f);
  // The written JSON is inspected directly. A pool without a name must go back to the bare "2:30"
  // string, and a named pool to an object carrying its name.
  const QJsonObject writtenPools = QJsonDocument::fromJson(written).object().value(u"pools"_s).toObject();
  EXPECT_EQ(writtenPools.value(u"反方"_s).toString(), u"2:30"_s);
  EXPECT_EQ(writtenPools.value(u"丙"_s).toObject().value(u"name"_s).toObject().value(u"en"_s).toString(), u"Third"_s);
}

TEST(FormatLanguages, a_faulty_pool_or_side_name_is_refused_and_named) {
  const struct {
    const char* pools;
    const char* sides;
    const char* says;
  } cases[] = {
      {R"({"正方": {"name": "正方"}})", R"({"budget": 60})", "准备时间“正方”没有时间（time）"},
      {R"({"正方": {"time": "3:0x"}})", R"({"budget": 60})", "“time”不是一个时间"},
      {R"({"正方": {"time": "3:00", "name": 1}})", R"({"budget": 60})", "准备时间“正方”的“name”应是文字"},
      {R"({"正方": {"time": "3:00", "name": {"en": 1}}})", R"({"budget": 60})", "的“name”的“en”应是文字"},
      {R"({})", R"({"budget": 60, "names": [{"zh": "甲"}, 2]})", "“names”应是两个名称"},
      {R"({})", R"({"budget": 60, "names": [{}, "乙"]})", "“names”没有文字"},
      {R"({})", R"({"budget": 60, "endText": {"en": 1}})", "“endText”的“en”应是文字"},
      {R"({})", R"({"budget": 60, "cues": [{"before": 5, "speak": 1}]})", "“speak”应是要朗读的文字或 true"},
  };
  // Each case supplies the pools and one sides segment. An empty pools object is used where the
  // fault lies in sides.
  for (const auto& c : cases) {
    const QByteArray bytes = QByteArray(R"({"name": "x", "pools": )") + c.pools +
                             R"(, "segments": [{"name": "a", "sides": )" + c.sides + "}]}";
    const contest::ReadResult read = contest::ParseFormat(bytes, u"bad.json"_s);
    EXPECT_FALSE(read.format) << bytes.constData();
    // Only the part of the message that names the faulty field is checked.
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
  }
}

// Each text a segment shows beside the same in English.
std::vector<std::pair<QString, QString>> Shown(const contest::Segment& zh, const contest::Segment& en) {
  // Texts are paired by position. The English segment is read at the Chinese segment's indices, so
  // both must come from the same segment.
  std::vector<std::pair<QString, QString>> texts{{zh.name, en.name},
                                                 {zh.speaker, en.speaker},
                                                 {zh.timeUpText, en.timeUpText},
                                                 {zh.overtimeEndText, en.overtimeEndText}};
  // Adds the text and the speak of each cue. b is indexed by a's size, so b must hold at least as
  // many cues as a.
  const auto cues = [&](const std::vector<TurnCue>& a, const std::vector<TurnCue>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
      texts.emplace_back(a[i].text, b[i].text);
      texts.emplace_back(a[i].speak, b[i].speak);
    }
  };
  cues(zh.cues, en.cues);
  if (zh.sides) {
    for (size_t side : {0u, 1u}) texts.emplace_back(zh.sides->names[side], en.sides->names[side]);
    texts.emplace_back(zh.sides->endText, en.sides->endText);
    cues(zh.sides->cues, en.sides->cues);
  }
  return texts;
}

// Every file under :/formats in the resources is read, and each text it shows is paired with its
// English.
TEST(FormatLanguages, every_text_a_shipped_format_shows_comes_in_english_with_the_english_interface) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  const QStringList shipped = QDir(u":/formats"_s).entryList();
  // At least ten formats must ship, so an empty or misplaced resource folder fails here instead of
  // passing with nothing checked.
  ASSERT_GE(shipped.size(), 10);
  for (const QString& file : shipped) {
    const contest::ReadResult read = contest::ReadFormatFile(u":/formats/"_s + file);
    ASSERT_TRUE(read.format) << read.error.toStdString();
    const contest::Format& f = *read.format;
    std::vector<std::pair<QString, QString>> texts{{f.name, contest::InLanguage(f, f.name, u"en"_s)},
                                                   {f.note, contest::InLanguage(f, f.note, u"en"_s)}};
    for (const auto& [key, seconds] : f.pools) {
      const QString name = contest::PoolName(f, key);
      texts.emplace_back(name, contest::InLanguage(f, name, u"en"_s));
    }
    for (const contest::Segment& s : f.segments) {
      // Reading a shipped segment in zh must give the segment back unchanged.
      EXPECT_EQ(contest::InLanguage(f, s, u"zh"_s), s) << file.toStdString() << ": the Chinese as it was";
      const auto shown = Shown(s, contest::InLanguage(f, s, u"en"_s));
      texts.insert(texts.end(), shown.begin(), shown.end());
    }
    for (const auto& [zh, en] : texts) {
      // An empty Chinese text, such as an absent note, needs no English.
      if (zh.isEmpty()) continue;
      const std::string where = file.toStdString() + ": " + zh.toStdString() + " → " + en.toStdString();
      EXPECT_FALSE(en.isEmpty()) << where;
      EXPECT_FALSE(HoldsChinese(en)) << where;
      // The English must hold no Chinese, and must keep %1 exactly when the Chinese has it, so
      // that a value filled in later is not lost.
      EXPECT_EQ(zh.contains(u"%1"_s), en.contains(u"%1"_s)) << where;
    }
  }
}

}  // namespace
