/*
 * Checks IniFile's profile-style reading and writing of files stored in code page 936 (GBK). Reads
 * trim spaces, strip one pair of quotes, match sections and keys case-insensitively, take the
 * first match, and fall back when a key is absent. Writes change only the key's line and append
 * missing keys at the end of their section, or a new section at the end of the file. Text without
 * a GBK form is refused. On failure the old file stays whole and no stray file is left. The
 * fixture puts and gets raw bytes in a temporary folder.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gbk_codec.h"

namespace {

// Gives the GBK bytes of a UTF-8 literal, so cases can state exactly what is on disk.
QByteArray Gbk(const char* utf8) { return *gbk::Encode(QString::fromUtf8(utf8)); }

class IniFileTest : public testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // Opening WriteOnly truncates, so each Put replaces the whole file. The default name is the file
  // the tests open with IniFile.
  void Put(const QByteArray& bytes, const char* name = "vantorel.ini") {
    QFile f(PathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Returns empty bytes when the file is missing or cannot be read.
  QByteArray Get(const char* name = "vantorel.ini") {
    QFile f(PathOf(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(IniFileTest, reads_strings_with_the_profile_rules) {
  struct Case {
    QByteArray file;
    const char* key;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {"[info]\r\nbjtsz=  abc  \r\n", "bjtsz", "d", "abc"},
      {"[info]\r\nbjtsz=\"quoted\"\r\n", "bjtsz", "d", "quoted"},
      {"[info]\r\nbjtsz='single'\r\n", "bjtsz", "d", "single"},
      {"[info]\r\nbjtsz=\"\"twice\"\"\r\n", "bjtsz", "d", "\"twice\""},  // one pair only
      {"[info]\r\nbjtsz=\"open\r\n", "bjtsz", "d", "\"open"},
      {"[INFO]\r\nBJTSZ=upper\r\n", "bjtsz", "d", "upper"},
      {"[info]\r\nsound1=\r\n", "sound1", "sound/vantorel.wav", ""},  // present and empty
      {"[info]\r\n", "sound1", "sound/vantorel.wav", "sound/vantorel.wav"},
      {"[form]\r\nsound1=x\r\n", "sound1", "d", "d"},  // other section
      {"", "sound1", "d", "d"},
      {"[info]\nbjtsz=lf only\n", "bjtsz", "d", "lf only"},
      {"  [ info ]  \r\n  bjtsz = spaced \r\n", "bjtsz", "d", "spaced"},
      {"[info]\r\n;bjtsz=comment\r\nbjtsz=real\r\n", "bjtsz", "d", "real"},
      {"[info]\r\nbjtsz=first\r\nbjtsz=second\r\n", "bjtsz", "d", "first"},
      {"[info]\r\nbjtsz=a=b\r\n", "bjtsz", "d", "a=b"},
      {"garbage line\r\n[info]\r\nnoequals\r\nbjtsz=ok", "bjtsz", "d", "ok"},
      {"[info]\r\nbjtsz=" + Gbk("时间到了！") + "\r\n", "bjtsz", "d", "时间到了！"},
      {"[info]\r\nbjtsz=\xff\xff\r\n", "bjtsz", "d", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // undecodable bytes
  };
  // Each case rewrites the file and builds a fresh IniFile, so no parsed state carries between
  // cases. Some outcomes to note: doubled quotes lose only the outer pair; an unmatched quote is
  // kept; a present empty value returns "" rather than the fallback; two undecodable bytes become
  // two replacement characters.
  for (const Case& c : cases) {
    Put(c.file);
    IniFile ini(PathOf("vantorel.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QString::fromUtf8(c.key), QString::fromUtf8(c.fallback)),
              QString::fromUtf8(c.expected))
        << c.file.toStdString();
  }
}

TEST_F(IniFileTest, reads_integers_and_booleans) {
  struct Case {
    const char* value;
    int fallback;
    int expected;
  } cases[] = {
      {"42", 7, 42},         {"-42", 7, -42},        {"01", 7, 1},          {"0x1F", 7, 31},
      {"0X1f", 7, 31},       {"$ff", 7, 255},        {"$FFFFFFFF", 7, -1},  {"0x", 7, 7},
      {"$", 7, 7},           {"x", 7, 7},            {"", 7, 7},            {"1.5", 7, 7},
      {"2147483647", 7, 2147483647}, {"2147483648", 7, 7}, {"-2147483648", 7, -2147483647 - 1},
      {"99999999999999999999999", 7, 7}, {"\"12\"", 7, 12}, {"yes", 0, 0},
  };
  // Hex is accepted after 0x, 0X or $, and $FFFFFFFF wraps to -1 as 32 bits. A decimal outside the
  // int range, such as 2147483648, gives the fallback instead. Quotes are stripped before parsing
  // ("12" reads as 12), while a bare prefix, a fraction or a word gives the fallback.
  for (const Case& c : cases) {
    Put(QByteArray("[info]\r\nbzm=") + c.value + "\r\n");
    IniFile ini(PathOf("vantorel.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("info"), QStringLiteral("bzm"), c.fallback), c.expected) << c.value;
  }

  // cs=2 reads true, so any nonzero integer counts as true. bcbj=0 overrides the fallback of true,
  // and an absent key gives the fallback.
  Put("[info]\r\ncs=2\r\ncsxz=yes\r\nbcbj=0\r\n");
  IniFile ini(PathOf("vantorel.ini"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("cs"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("csxz"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("bcbj"), true));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("absent"), true));
}

// Writing keeps all 3000 characters, but a read returns at most 2047 bytes.
TEST_F(IniFileTest, a_long_value_is_cut_to_2047_bytes_on_a_character_boundary) {
  IniFile ini(PathOf("vantorel.ini"));
  const QString ascii(3000, QLatin1Char('a'));
  ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("bjtsz"), ascii));
  EXPECT_TRUE(Get().contains(ascii.toLatin1()));  // written whole
  EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("bjtsz"), {}), ascii.left(2047));

  // 2047 bytes would end inside a double-byte character: the character goes.
  const QString chinese(1500, QChar(0x65F6));
  ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("sjdtsz"), chinese));
  EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("sjdtsz"), {}), chinese.left(1023));
}

TEST_F(IniFileTest, writes_keep_every_other_byte_of_the_file) {
  struct Op {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* what;
    QByteArray before;
    std::vector<Op> ops;
    QByteArray after;
  } cases[] = {
      {"new file", "", {{"info", "timeformat", "1"}, {"info", "cs", "0"}}, "[info]\r\ntimeformat=1\r\ncs=0\r\n"},
      {"replace in place, keep comments and other keys",
       "; settings\r\n[info]\r\n  TimeFormat = 2 \r\nother=x\r\n\r\n[form]\r\nftimer_h=1\r\n",
       {{"info", "timeformat", "1"}},
       "; settings\r\n[info]\r\ntimeformat=1\r\nother=x\r\n\r\n[form]\r\nftimer_h=1\r\n"},
      {"append at the end of its section, before blank lines",
       "[info]\r\na=1\r\n\r\n[form]\r\nb=2\r\n", {{"INFO", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n\r\n[form]\r\nb=2\r\n"},
      {"append a section to a file without a final line break", "[form]\nb=2", {{"info", "c", "3"}},
       "[form]\nb=2\r\n[info]\r\nc=3\r\n"},
      {"append to a last section without a final line break", "[info]\r\na=1", {{"info", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n"},
      {"only the first section of a name", "[info]\r\na=1\r\n[info]\r\nc=9\r\n", {{"info", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n[info]\r\nc=9\r\n"},
      {"lines of other tools are kept byte for byte", "[x]\n\tweird line\xff\n[info]\na=1\n",
       {{"info", "a", "2"}}, "[x]\n\tweird line\xff\n[info]\na=2\n"},
      {"a line break in a value stays on one line", "", {{"info", "bjtsz", "a\r\nb\nc"}},
       "[info]\r\nbjtsz=a b c\r\n"},
      {"GBK text", "", {{"info", "sjdtsz", "时间到了！"}}, "[info]\r\nsjdtsz=" + Gbk("时间到了！") + "\r\n"},
  };
  // The file is removed first and written only when the case has earlier content, so "new file"
  // starts with no file at all.
  for (const Case& c : cases) {
    QFile::remove(PathOf("vantorel.ini"));
    if (!c.before.isEmpty()) Put(c.before);
    IniFile ini(PathOf("vantorel.ini"));
    for (const Op& op : c.ops)
      ASSERT_TRUE(ini.WriteString(QString::fromUtf8(op.section), QString::fromUtf8(op.key),
                                  QString::fromUtf8(op.value)))
          << c.what << ": " << ini.Error().toStdString();
    // The whole file is compared byte for byte. A replaced line is rewritten as key=value with the
    // key as written and keeps its own line ending, while added lines end in CRLF. Line breaks
    // inside a value become spaces.
    EXPECT_EQ(Get(), c.after) << c.what;
  }
}

// Every write replaces the same key t, so afterwards the file holds only the last text.
TEST_F(IniFileTest, default_texts_survive_the_round_trip_through_code_page_936) {
  IniFile ini(PathOf("vantorel.ini"));
  for (const char* text : {"注意，计时即将结束！", "时间到了！", "已达到最长超时！", "宋体", "楷体_GB2312"}) {
    ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("t"), QString::fromUtf8(text)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("t"), {}), QString::fromUtf8(text));
  }
  EXPECT_EQ(Get(), "[info]\r\nt=" + Gbk("楷体_GB2312") + "\r\n");
}

// The emoji lies outside the BMP and has no GBK form. The whole write is refused rather than
// written with a substitute.
TEST_F(IniFileTest, text_without_a_code_page_936_form_is_refused_not_mangled) {
  Put("[info]\r\nbjtsz=old\r\n");
  IniFile ini(PathOf("vantorel.ini"));

  EXPECT_FALSE(ini.WriteString(QStringLiteral("info"), QStringLiteral("bjtsz"), QStringLiteral("时间 \U0001F600")));

  // The error names the full path and the offending character, and the file keeps its old bytes.
  EXPECT_EQ(ini.Error(), QStringLiteral("Unable to write to %1: \"\U0001F600\" has no form in code page 936")
                             .arg(QDir(dir.path()).absoluteFilePath(QStringLiteral("vantorel.ini"))));
  EXPECT_EQ(Get(), "[info]\r\nbjtsz=old\r\n");
}

TEST_F(IniFileTest, a_read_only_file_or_folder_fails_with_the_full_path_and_keeps_the_file) {
  Put("[info]\r\na=1\r\n");
  const QString path = QDir(dir.path()).absoluteFilePath(QStringLiteral("vantorel.ini"));
  struct Case {
    const char* what;
    QString target;
  } cases[] = {{"read-only file", path}, {"read-only folder", dir.path()}};
  for (const Case& c : cases) {
    const auto perms = QFile::permissions(c.target);
    // Leaves only owner read and execute. The write must fail both on a read-only file and in a
    // read-only folder, and the permissions are restored before the file is read back.
    QFile::setPermissions(c.target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    IniFile ini(path);
    EXPECT_FALSE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("a"), 2)) << c.what;
    EXPECT_EQ(ini.Error(), QStringLiteral("Unable to write to ") + path) << c.what;
    QFile::setPermissions(c.target, perms);
    EXPECT_EQ(Get(), "[info]\r\na=1\r\n") << c.what;
  }
  // No temporary or backup file is left beside the settings file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vantorel.ini")});
}

// Stands for a crash after the new content is written and before it replaces the file.
class CrashingIniFile : public IniFile {
 public:
  using IniFile::IniFile;

 protected:
  // Returning false stops the write after the new content exists but before it takes the file's
  // place.
  bool BeforeReplace() override { return false; }
};

TEST_F(IniFileTest, an_interrupted_write_leaves_the_old_file_whole) {
  const QByteArray before = "[info]\r\n" + QByteArray(5000, 'k') + "=v\r\nbzh=1\r\n";
  Put(before);
  CrashingIniFile ini(PathOf("vantorel.ini"));

  EXPECT_FALSE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("bzh"), 2));

  // The old bytes are untouched, and the partly finished new content left no file in the folder.
  EXPECT_EQ(Get(), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vantorel.ini")});
}

}  // namespace
