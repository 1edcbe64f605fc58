/*
 * Exercises IniFile, a reader and writer of profile-style settings files kept as code page 936
 * bytes, against files in a temporary folder. Reads trim values, unquote them and fold the case of
 * ASCII letters. Writes change only the line they touch and keep every other byte. Save replaces
 * the file through a temporary copy in steps that a subclass can stop, so a killed save leaves the
 * old or the new file whole, and RemoveLeftovers clears what it left behind. Files that are not
 * regular files, are too large, are read-only or cannot be encoded fail with an error naming the
 * full path.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/gbk_codec.h"

namespace {

using namespace Qt::StringLiterals;

// Encodes test text to code page 936 bytes; the result is dereferenced unchecked, so only text
// that has such a form may be passed.
QByteArray Gbk(const char* utf8) { return *gbk::Encode(QString::fromUtf8(utf8)); }

class IniFileTest : public testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // Put and Get work on vantorel.ini unless another name is given; Get returns empty bytes when
  // the file cannot be opened.
  void Put(const QByteArray& bytes, const char* name = "vantorel.ini") {
    QFile f(PathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Get(const char* name = "vantorel.ini") {
    QFile f(PathOf(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

// Each case rewrites the file and reads the info section afresh. Spaces around values are trimmed,
// and one matching pair of double or single quotes is stripped, but an unclosed quote is kept.
// Section and key names match in any case. A key that is present but empty gives empty rather than
// the fallback, and the first of duplicate keys wins. Comment lines and lines without = are
// skipped, only the first = splits a line, and code page 936 bytes are decoded.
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
  for (const Case& c : cases) {
    Put(c.file);
    IniFile ini(PathOf("vantorel.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QString::fromUtf8(c.key), QString::fromUtf8(c.fallback)),
              QString::fromUtf8(c.expected))
        << c.file.toStdString();
  }
}

// Integers accept decimal with leading zeros, hex after 0x or $, and one pair of quotes. $FFFFFFFF
// becomes -1 as a 32-bit pattern, while decimal 2147483648, a bare prefix, a fraction or text
// gives the fallback, 7 here; for example, 0x1F is 1×16+15 = 31.
TEST_F(IniFileTest, reads_integers_and_booleans) {
  struct Case {
    const char* value;
    int fallback;
    int expected;
  } cases[] = {
      {"42", 7, 42},
      {"-42", 7, -42},
      {"01", 7, 1},
      {"0x1F", 7, 31},
      {"0X1f", 7, 31},
      {"$ff", 7, 255},
      {"$FFFFFFFF", 7, -1},
      {"0x", 7, 7},
      {"$", 7, 7},
      {"x", 7, 7},
      {"", 7, 7},
      {"1.5", 7, 7},
      {"2147483647", 7, 2147483647},
      {"2147483648", 7, 7},
      {"-2147483648", 7, -2147483647 - 1},
      {"99999999999999999999999", 7, 7},
      {"\"12\"", 7, 12},
      {"yes", 0, 0},
  };
  for (const Case& c : cases) {
    Put(QByteArray("[info]\r\nbzm=") + c.value + "\r\n");
    IniFile ini(PathOf("vantorel.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("info"), QStringLiteral("bzm"), c.fallback), c.expected) << c.value;
  }

  // ReadBool takes 2 as true but the word yes as false, and an absent key gives the fallback.
  Put("[info]\r\ncs=2\r\ncsxz=yes\r\nbcbj=0\r\n");
  IniFile ini(PathOf("vantorel.ini"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("cs"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("csxz"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("bcbj"), true));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("info"), QStringLiteral("absent"), true));
}

TEST_F(IniFileTest, a_long_value_is_cut_to_2047_bytes_on_a_character_boundary) {
  IniFile ini(PathOf("vantorel.ini"));
  const QString ascii(3000, QLatin1Char('a'));
  ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("bjtsz"), ascii));
  ASSERT_TRUE(ini.Save());
  EXPECT_TRUE(Get().contains(ascii.toLatin1()));  // written whole
  // The file holds all 3000 characters, but a read returns at most 2047 bytes, so ascii comes back
  // as its first 2047 letters.
  EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("bjtsz"), {}), ascii.left(2047));

  // 2047 bytes would end inside a double-byte character: the character goes.
  const QString chinese(1500, QChar(0x65F6));
  ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("sjdtsz"), chinese));
  // Each of the 1500 characters is two bytes, 3000 in all; 2047 bytes hold 1023 whole characters,
  // or 2046 bytes, and the half character is dropped.
  EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("sjdtsz"), {}), chinese.left(1023));
}

// Each case starts from its before bytes, applies the writes and saves. A replaced line takes the
// file's spelling of the key without its spaces. A new key goes after the last key of its section
// and before blank lines, and a missing section is added at the end after a line break. Only the
// first section of a repeated name is written.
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
       "; settings\r\n[info]\r\nTimeFormat=1\r\nother=x\r\n\r\n[form]\r\nftimer_h=1\r\n"},  // the file's spelling
      {"append at the end of its section, before blank lines",
       "[info]\r\na=1\r\n\r\n[form]\r\nb=2\r\n",
       {{"INFO", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n\r\n[form]\r\nb=2\r\n"},
      {"append a section to a file without a final line break",
       "[form]\nb=2",
       {{"info", "c", "3"}},
       "[form]\nb=2\r\n[info]\r\nc=3\r\n"},
      {"append to a last section without a final line break",
       "[info]\r\na=1",
       {{"info", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n"},
      {"only the first section of a name",
       "[info]\r\na=1\r\n[info]\r\nc=9\r\n",
       {{"info", "c", "3"}},
       "[info]\r\na=1\r\nc=3\r\n[info]\r\nc=9\r\n"},
      {"lines of other tools are kept byte for byte",
       "[x]\n\tweird line\xff\n[info]\na=1\n",
       {{"info", "a", "2"}},
       "[x]\n\tweird line\xff\n[info]\na=2\r\n"},  // the written line ends in CR LF
      {"a line break in a value stays on one line", "", {{"info", "bjtsz", "a\r\nb\nc"}}, "[info]\r\nbjtsz=a b c\r\n"},
      {"GBK text", "", {{"info", "sjdtsz", "时间到了！"}}, "[info]\r\nsjdtsz=" + Gbk("时间到了！") + "\r\n"},
  };
  for (const Case& c : cases) {
    QFile::remove(PathOf("vantorel.ini"));
    // An empty before leaves no file at all, so the new-file case starts without one.
    if (!c.before.isEmpty()) Put(c.before);
    IniFile ini(PathOf("vantorel.ini"));
    for (const Op& op : c.ops)
      ASSERT_TRUE(
          ini.WriteString(QString::fromUtf8(op.section), QString::fromUtf8(op.key), QString::fromUtf8(op.value)))
          << c.what << ": " << ini.Error().toStdString();
    ASSERT_TRUE(ini.Save()) << c.what << ": " << ini.Error().toStdString();
    EXPECT_EQ(Get(), c.after) << c.what;
  }
}

TEST_F(IniFileTest, default_texts_survive_the_round_trip_through_code_page_936) {
  IniFile ini(PathOf("vantorel.ini"));
  for (const char* text : {"注意，计时即将结束！", "时间到了！", "已达到最长超时！", "宋体", "楷体_GB2312"}) {
    ASSERT_TRUE(ini.WriteString(QStringLiteral("info"), QStringLiteral("t"), QString::fromUtf8(text)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("info"), QStringLiteral("t"), {}), QString::fromUtf8(text));
  }
  // Each write to t replaces the previous value, so the saved file holds only the last text.
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(Get(), "[info]\r\nt=" + Gbk("楷体_GB2312") + "\r\n");
}

TEST_F(IniFileTest, text_without_a_code_page_936_form_is_refused_not_mangled) {
  Put("[info]\r\nbjtsz=old\r\n");
  IniFile ini(PathOf("vantorel.ini"));

  // The emoji has no code page 936 form, so the whole write is refused and the file keeps its old
  // value.
  EXPECT_FALSE(ini.WriteString(QStringLiteral("info"), QStringLiteral("bjtsz"), QStringLiteral("时间 \U0001F600")));

  EXPECT_EQ(ini.Error(), QStringLiteral("Unable to write to %1: \"\U0001F600\" has no form in code page 936")
                             .arg(QDir(dir.path()).absoluteFilePath(QStringLiteral("vantorel.ini"))));
  EXPECT_EQ(Get(), "[info]\r\nbjtsz=old\r\n");
}

// The write succeeds in memory and only Save fails, whether the file or its folder is read-only;
// the error names the absolute path.
TEST_F(IniFileTest, a_read_only_file_or_folder_fails_with_the_full_path_and_keeps_the_file) {
  Put("[info]\r\na=1\r\n");
  const QString path = QDir(dir.path()).absoluteFilePath(QStringLiteral("vantorel.ini"));
  struct Case {
    const char* what;
    QString target;
  } cases[] = {{"read-only file", path}, {"read-only folder", dir.path()}};
  for (const Case& c : cases) {
    const auto perms = QFile::permissions(c.target);
    QFile::setPermissions(c.target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("a"), 2)) << c.what;
    EXPECT_FALSE(ini.Save()) << c.what;
    EXPECT_EQ(ini.Error(), QStringLiteral("Unable to write to ") + path) << c.what;
    // Permissions come back before the file is read, and before the temporary folder has to be
    // deleted.
    QFile::setPermissions(c.target, perms);
    EXPECT_EQ(Get(), "[info]\r\na=1\r\n") << c.what;
  }
  // No temporary copy is left beside the file after either failed save.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vantorel.ini")});
}

// Stands for the program killed at one step of a save.
class KilledIniFile : public IniFile {
 public:
  KilledIniFile(const QString& path, Step at) : IniFile(path), at_(at) {}

 protected:
  // Returning false at the chosen step makes Save stop there and fail, as if the process had died
  // at that point; every other step goes on.
  bool Continue(Step step) override { return step != at_; }

 private:
  Step at_;
};

TEST_F(IniFileTest, a_save_killed_at_any_step_leaves_the_old_or_the_new_file_whole_and_no_leftover) {
  const QByteArray before = "[info]\r\n" + QByteArray(5000, 'k') + "=v\r\nbzh=1\r\n";
  const QByteArray after = "[info]\r\n" + QByteArray(5000, 'k') + "=v\r\nbzh=2\r\nbzm=3\r\n";
  // Stopping before the rename leaves the old bytes, and stopping from the rename on leaves the
  // new ones; newFile says which of the two Get must return.
  const struct {
    IniFile::Step at;
    bool newFile;
  } steps[] = {{IniFile::Step::TemporaryWritten, false},
               {IniFile::Step::TemporarySynced, false},
               {IniFile::Step::Renamed, true},
               {IniFile::Step::FolderSynced, true}};
  for (const auto& step : steps) {
    Put(before);
    KilledIniFile ini(PathOf("vantorel.ini"), step.at);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("bzh"), 2));
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("bzm"), 3));
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(Get(), step.newFile ? after : before) << int(step.at);

    IniFile::RemoveLeftovers(PathOf("vantorel.ini"));  // the next start
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vantorel.ini")}) << int(step.at);
  }
}

TEST_F(IniFileTest, a_save_through_links_replaces_only_a_regular_file_at_their_end) {
  // A chain of links to a file in another folder: the file is replaced, the
  // links stay, and a killed save's leftover is found beside the file.
  QDir(dir.path()).mkdir(QStringLiteral("real"));
  Put("[info]\r\na=1\r\n", "real/layout.ini");
  ASSERT_TRUE(QFile::link(PathOf("real/layout.ini"), PathOf("middle.ini")));
  ASSERT_TRUE(QFile::link(PathOf("middle.ini"), PathOf("postini.ini")));
  {
    KilledIniFile killed(PathOf("postini.ini"), IniFile::Step::TemporarySynced);
    ASSERT_TRUE(killed.WriteInteger(QStringLiteral("info"), QStringLiteral("a"), 3));
    EXPECT_FALSE(killed.Save());
  }
  // Killed after the temporary copy was synced, the save leaves that copy beside layout.ini in
  // real, which makes two files there. RemoveLeftovers, given the link's path, follows the chain
  // to find it.
  EXPECT_EQ(QDir(PathOf("real")).entryList(QDir::Files).size(), 2);
  IniFile::RemoveLeftovers(PathOf("postini.ini"));
  EXPECT_EQ(QDir(PathOf("real")).entryList(QDir::Files), QStringList{QStringLiteral("layout.ini")});
  IniFile ini(PathOf("postini.ini"));
  ASSERT_TRUE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("a"), 2));
  // A normal save through the chain rewrites layout.ini and keeps both links as links.
  EXPECT_TRUE(ini.Save());
  EXPECT_EQ(Get("real/layout.ini"), "[info]\r\na=2\r\n");
  EXPECT_TRUE(QFileInfo(PathOf("postini.ini")).isSymLink() && QFileInfo(PathOf("middle.ini")).isSymLink());

  // Whatever is not a regular file is left as it is, named in the error.
  ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("pipe")).constData(), 0600), 0);
  QDir(dir.path()).mkdir(QStringLiteral("folder"));
  QStringList targets = {PathOf("pipe"), PathOf("folder")};
  // Our own device node, the kind of file a save once turned into text.
  if (::geteuid() == 0 && ::mknod(QFile::encodeName(PathOf("zero")).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
    targets << PathOf("zero");
  for (const QString& target : targets) {
    const QString link = target + QStringLiteral(".ini");
    ASSERT_TRUE(QFile::link(target, link));
    // Both the link and its target are tried; each save fails, names the path it was given and
    // leaves the target unchanged.
    for (const QString& path : {link, target}) {
      IniFile bad(path);
      ASSERT_TRUE(bad.WriteInteger(QStringLiteral("info"), QStringLiteral("a"), 1));
      EXPECT_FALSE(bad.Save()) << path.toStdString();
      EXPECT_EQ(bad.Error(), QStringLiteral("Unable to write to %1: 它不是普通文件").arg(path));
    }
    const QFileInfo after(target);
    EXPECT_FALSE(after.isFile()) << target.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
  }
  // QDir::System also lists fifos and devices, so this checks that no temporary save file of any
  // kind is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.jsq-save-*")}, QDir::AllEntries | QDir::System),
            QStringList());
}

TEST_F(IniFileTest, a_save_replaces_the_file_once_and_only_when_something_changed) {
  Put("[info]\r\na=1\r\n");
  int saves = 0;
  IniFile::ObserveSaves([&](const QString&) { ++saves; });
  IniFile ini(PathOf("vantorel.ini"));
  // Nothing was written, so this Save succeeds without replacing the file and the observer is not
  // called.
  EXPECT_TRUE(ini.Save());
  EXPECT_EQ(saves, 0);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(ini.WriteInteger(QStringLiteral("info"), QStringLiteral("k%1").arg(i), i));
  // A hundred writes gather in memory and replace the file in one save.
  EXPECT_TRUE(ini.Save());
  IniFile::ObserveSaves({});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(IniFile(PathOf("vantorel.ini")).ReadInteger(QStringLiteral("info"), QStringLiteral("k99"), -1), 99);
}

TEST_F(IniFileTest, the_profile_rules_hold_in_code_page_936) {
  // 丄 is 0x81 0x41 and 乤 0x81 0x61: the same bytes but for the case of an
  // ASCII letter inside a character. 昡 ends in the byte of "]".
  const QByteArray up = Gbk("丄"), low = Gbk("乤"), bracket = Gbk("昡");
  ASSERT_EQ(up, QByteArray("\x81\x41"));
  ASSERT_EQ(low, QByteArray("\x81\x61"));
  ASSERT_EQ(bracket.back(), ']');
  struct Case {
    const char* what;
    QByteArray file;
    QString section, key;
    const char* read;  // nullptr: absent, the default
  } reads[] = {
      {"a repeated section: the first wins", "[info]\r\na=1\r\n[info]\r\nc=9\r\n", u"info"_qs, u"c"_qs, nullptr},
      {"a byte-order mark before the first section", "\xEF\xBB\xBF[info]\r\na=1\r\n", u"info"_qs, u"a"_qs, "1"},
      {"no case folding inside a character", "[info]\r\n" + up + "=1\r\n", u"info"_qs, u"乤"_qs, nullptr},
      {"ASCII letters fold", "[INFO]\r\nKey=1\r\n", u"info"_qs, u"kEY"_qs, "1"},
      {"a ] inside a character", "[" + bracket + "x]\r\na=1\r\n", u"昡x"_qs, u"a"_qs, "1"},
      {"[name without ] opens no section", "[info]\r\na=1\r\n[other\r\nb=2\r\n", u"info"_qs, u"b"_qs, "2"},
      {"lone CR ends a line", "[info]\ra=1\rb=2\r", u"info"_qs, u"b"_qs, "2"},
      {"a key without =", "[info]\r\nflag\r\n", u"info"_qs, u"flag"_qs, ""},
  };
  // Only ASCII bytes outside a double-byte character fold, and a ] byte inside a character does
  // not close the section name. An unclosed [ line opens no section, so b stays in info. A lone CR
  // ends a line, and a key without = reads as empty.
  for (const Case& c : reads) {
    // This constructor takes the file's bytes directly, so these reads need no file on disk.
    const IniFile ini(PathOf("vantorel.ini"), c.file);
    const QString got = ini.ReadString(c.section, c.key, u"<default>"_qs);
    EXPECT_EQ(got, c.read ? QString::fromUtf8(c.read) : u"<default>"_qs) << c.what;
  }
  // Leading zeros do not count toward overflow, so the long run of zeros before 42 still reads as
  // 42.
  EXPECT_EQ(IniFile(PathOf("x"), "[info]\r\nbzh=000000000000000000000000042\r\n")
                .ReadInteger(QStringLiteral("info"), QStringLiteral("bzh"), -1),
            42);

  struct Write {
    const char* what;
    QByteArray before;
    QString section, key;
    QByteArray after;
  } writes[] = {
      {"a repeated section: the first is written", "[info]\r\na=1\r\n[info]\r\nc=9\r\n", u"info"_qs, u"c"_qs,
       "[info]\r\na=1\r\nc=5\r\n[info]\r\nc=9\r\n"},
      {"the byte-order mark is kept", "\xEF\xBB\xBF[info]\r\na=1\r\n", u"info"_qs, u"a"_qs,
       "\xEF\xBB\xBF[info]\r\na=5\r\n"},
      {"乤 does not overwrite 丄", "[info]\r\n" + up + "=1\r\n", u"info"_qs, u"乤"_qs,
       "[info]\r\n" + up + "=1\r\n" + low + "=5\r\n"},
      {"no second [昡x]", "[" + bracket + "x]\r\na=1\r\n", u"昡x"_qs, u"a"_qs, "[" + bracket + "x]\r\na=5\r\n"},
      {"the last line without a break", "[info]\r\na=1", u"info"_qs, u"a"_qs, "[info]\r\na=5\r\n"},
      {"the file's spelling of the key", "[info]\r\n  TimeFormat = 2\r\n", u"info"_qs, u"timeformat"_qs,
       "[info]\r\nTimeFormat=5\r\n"},
      {"a key without =", "[info]\r\nflag\r\nz=0\r\n", u"info"_qs, u"flag"_qs, "[info]\r\nflag=5\r\nz=0\r\n"},
      {"lone CR line ends", "[info]\ra=1\rb=2\r", u"info"_qs, u"a"_qs, "[info]\ra=5\r\nb=2\r"},
  };
  for (const Write& w : writes) {
    IniFile ini(PathOf("vantorel.ini"), w.before);
    ASSERT_TRUE(ini.WriteInteger(w.section, w.key, 5)) << w.what;
    // Content returns the bytes as they would be saved, so each write is checked without a save;
    // the rewritten line ends in CR LF even among lone-CR lines.
    EXPECT_EQ(ini.Content(), w.after) << w.what;
  }
}

// Each unreadable file makes every read give its fallback, 7 here, and makes ReadError name both
// the path and the reason; the binary file is read as plain bytes with no error.
TEST_F(IniFileTest, files_that_cannot_be_read_give_the_defaults_and_say_why) {
  QDir(dir.path()).mkdir(QStringLiteral("folder.ini"));
  // A link to an endless device must be refused by its type rather than read to its end.
  QFile::link(QStringLiteral("/dev/zero"), PathOf("endless.ini"));
  {
    QFile huge(PathOf("huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(IniFile::kMaxFileBytes + 1));  // sparse: no disk is used
  }
  // The length is passed explicitly because the bytes hold NULs that would end a C string.
  Put(QByteArray("\x00\x01[info]\x00bzh=\xff\xfe\x00\r\n", 18), "binary.ini");
  const struct {
    const char* name;
    const char* why;  // nullptr: read, as bytes
  } cases[] = {{"folder.ini", "不是普通文件"},
               {"endless.ini", "不是普通文件"},
               {"huge.ini", "大于 4 MiB"},
               {"binary.ini", nullptr}};
  for (const auto& c : cases) {
    const IniFile ini(PathOf(c.name));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("info"), QStringLiteral("bzh"), 7), 7) << c.name;
    if (c.why)
      EXPECT_TRUE(ini.ReadError().contains(QString::fromUtf8(c.why)) && ini.ReadError().contains(PathOf(c.name)))
          << ini.ReadError().toStdString();
    else
      EXPECT_TRUE(ini.ReadError().isEmpty()) << c.name;
  }
}

}  // namespace
