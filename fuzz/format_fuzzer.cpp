// Feeds arbitrary bytes to the 赛程 format reader: beyond crashes and
// sanitizer reports it checks that what reads as a format is written and
// read back the same, and that a refusal always says which file and why.
#include <cstdint>
#include <cstdlib>

#include "contest/contest_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const contest::ReadResult read = contest::ParseFormat(bytes, QStringLiteral("f.json"));
  if (!read.format) {
    if (!read.error.startsWith(QStringLiteral("赛程文件 f.json："))) std::abort();
    return 0;
  }
  const contest::ReadResult again = contest::ParseFormat(contest::WriteFormat(*read.format), QStringLiteral("f.json"));
  if (again.format != read.format) std::abort();
  return 0;
}
