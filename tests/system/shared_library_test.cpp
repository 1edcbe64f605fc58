/*
 * Exercises SharedLibrary, which opens a list of library files under a name meant for the user and
 * looks functions up into typed pointers. It also covers OpenedOnUse, which opens a set of
 * functions once and hands back the same object afterwards. Failures leave messages that begin
 * with that user-facing name.
 */
#include "system/shared_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

TEST(SharedLibraryTest, a_function_is_found_in_an_opened_library_and_called) {
  SharedLibrary library;
  const std::array<const char*, 1> libc{"libc.so.6"};
  ASSERT_TRUE(library.Open(libc, QStringLiteral("C 库"))) << library.Error().toStdString();
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(library.Find(length, "strlen"));
  EXPECT_EQ(length("计时"), std::strlen("计时"));
  EXPECT_TRUE(library.Error().isEmpty());
}

TEST(SharedLibraryTest, what_is_missing_is_said_in_the_users_words) {
  SharedLibrary absent;
  // libc opens but the second file does not, so the whole Open fails and the message names the
  // file that failed.
  const std::array<const char*, 2> files{"libc.so.6", "libnosuchlibrary.so.9"};
  EXPECT_FALSE(absent.Open(files, QStringLiteral("网页服务库")));
  EXPECT_TRUE(absent.Error().startsWith(QStringLiteral("网页服务库无法加载："))) << absent.Error().toStdString();
  EXPECT_TRUE(absent.Error().contains(QStringLiteral("libnosuchlibrary.so.9")));

  SharedLibrary partial;
  ASSERT_TRUE(partial.Open(std::array<const char*, 1>{"libc.so.6"}, QStringLiteral("声音库")));
  void (*missing)() = nullptr;
  // A missing symbol leaves the pointer null, and the error gives the library's given name
  // followed by the symbol.
  EXPECT_FALSE(partial.Find(missing, "no_such_function_here"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(partial.Error(), QStringLiteral("声音库缺少 no_such_function_here"));
}

namespace {

// A set of one function from a file given by the test.
template <const char* File>
struct LengthFunctions : OpenedOnUse<LengthFunctions<File>> {
  decltype(&std::strlen) strlen = nullptr;
  // OpenedOnUse reads kFiles, What and FindIn; What gives the name that begins the error text when
  // opening fails.
  static constexpr std::array<const char*, 1> kFiles{File};
  static QString What() { return QStringLiteral("测试库"); }
  // The expression starts from true so that each JSQ_FIND_IN term after it extends one boolean
  // result.
  bool FindIn(SharedLibrary& library) { return true JSQ_FIND_IN(strlen); }
};
// Arrays with linkage can be template arguments; each gives its own LengthFunctions type and with
// it its own opened-or-not state.
constexpr char kLibc[] = "libc.so.6";
constexpr char kAbsent[] = "libnosuchlibrary.so.9";

}  // namespace

TEST(SharedLibraryTest, a_set_is_opened_once_on_first_use_and_only_then_given_without_opening) {
  using Libc = LengthFunctions<kLibc>;
  EXPECT_EQ(Libc::IfOpen(), nullptr) << "nothing opened before the first use";
  QString error;
  const Libc* opened = Libc::Open(error);
  ASSERT_NE(opened, nullptr) << error.toStdString();
  EXPECT_EQ(opened->strlen("abc"), 3u);
  EXPECT_EQ(Libc::IfOpen(), opened);
  EXPECT_EQ(Libc::Open(error), opened) << "the same functions every time";

  using Absent = LengthFunctions<kAbsent>;
  EXPECT_EQ(Absent::Open(error), nullptr);
  EXPECT_TRUE(error.startsWith(QStringLiteral("测试库无法加载："))) << error.toStdString();
  // A failed open leaves IfOpen null, so a later caller does not get a half-filled set.
  EXPECT_EQ(Absent::IfOpen(), nullptr) << "a set that could not be opened is not given";
}
