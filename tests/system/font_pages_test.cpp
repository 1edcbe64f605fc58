/*
 * Checks that font_pages::LetGo drops the resident pages of a mapped font file while another
 * mapped file stays resident, and that font_pages::IsFontFile sorts paths by their ending. The
 * first test writes the same bytes to both files, maps both read-only and touches every page. It
 * then counts resident pages through /proc/self/pagemap before and after LetGo.
 */
#include "system/font_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace {

constexpr qsizetype kPage = 4096;
constexpr qsizetype kPages = 64;

// How many of the pages of [start, start + pages) are mapped into this process.
int PresentPages(const char* start, qsizetype pages) {
  QFile pagemap(QStringLiteral("/proc/self/pagemap"));
  if (!pagemap.open(QIODevice::ReadOnly)) return -1;
  // Each pagemap entry is 8 bytes, one per virtual page, so the read starts at the page number
  // times 8; -1 on a failed open fails every count comparison.
  pagemap.seek(reinterpret_cast<quintptr>(start) / kPage * 8);
  const QByteArray entries = pagemap.read(pages * 8);
  int present = 0;
  for (qsizetype i = 0; i + 8 <= entries.size(); i += 8) {
    quint64 entry = 0;
    std::memcpy(&entry, entries.constData() + i, 8);
    // Bit 63 of a pagemap entry is the kernel's page-present flag, so the shift adds 0 or 1 per
    // page.
    present += static_cast<int>(entry >> 63);
  }
  return present;
}

// A file mapped read-only, as a font library maps a font, every page read.
struct Mapped {
  explicit Mapped(const QString& path) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    data = static_cast<const char*>(mmap(nullptr, kPages * kPage, PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
    // Reading one byte of each page faults it in, so all kPages pages are resident before LetGo;
    // the sum gives those reads a use.
    for (qsizetype i = 0; i < kPages * kPage; i += kPage) sum += data[i];
  }
  ~Mapped() { munmap(const_cast<char*>(data), kPages * kPage); }
  const char* data = nullptr;
  int sum = 0;
};

}  // namespace

TEST(FontPagesTest, a_fonts_pages_are_let_go_and_read_back_as_they_were_other_files_stay) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("中文 字体")));  // a space and Chinese in the path
  QByteArray content(kPages * kPage, Qt::Uninitialized);
  // Byte i is the low byte of i * 7 plus its page index, so no two pages are alike; for i = 4097
  // that is 28679 + 1 = 28680, whose low byte is 8.
  for (qsizetype i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / kPage);
  const QString font = dir.filePath(QStringLiteral("中文 字体/uming.TTC")),
                other = dir.filePath(QStringLiteral("notes.txt"));
  for (const QString& path : {font, other}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
  }
  const Mapped fontMap(font), otherMap(other);
  ASSERT_NE(fontMap.data, MAP_FAILED);
  ASSERT_NE(otherMap.data, MAP_FAILED);
  ASSERT_EQ(PresentPages(fontMap.data, kPages), kPages);

  EXPECT_GE(font_pages::LetGo(), 1);
  EXPECT_EQ(PresentPages(fontMap.data, kPages), 0);
  EXPECT_EQ(PresentPages(otherMap.data, kPages), kPages);
  // Touching the dropped pages brings them back from the file, so the bytes must match what was
  // written.
  EXPECT_EQ(QByteArray(fontMap.data, content.size()), content);  // read again from the file
}

TEST(FontPagesTest, font_files_are_told_by_their_ending) {
  const struct {
    const char* path;
    bool font;
  } cases[] = {
      {"/usr/share/fonts/truetype/arphic/uming.ttc", true},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true},
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.OTC", true},
      {"/usr/share/fonts/X11/misc/6x13.pcf.gz", true},
      {"/usr/lib/x86_64-linux-gnu/libQt6Gui.so.6", false},
      {"/var/cache/fontconfig/abc-le64.cache-8", false},
      {"/tmp/uming.ttc (deleted)", false},
      {"", false},
  };
  // The cases expect an ending to match whatever its case (.OTC) and a compressed .pcf.gz to
  // count. A " (deleted)" suffix, a cache file and an empty path must not.
  for (const auto& c : cases) EXPECT_EQ(font_pages::IsFontFile(QString::fromUtf8(c.path)), c.font) << c.path;
}
