#include "contest/contest_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace contest {

ReadResult ReadFormatFile(const QString& path) {
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  if (!file.open(QIODevice::ReadOnly))
    return {std::nullopt, u"无法读取赛程文件 %1：%2"_s.arg(path, file.errorString())};
  // Read no further than a format can be: an endless file is no format.
  return ParseFormat(file.read(4 * 1024 * 1024 + 1), name);
}

Library LoadLibrary(const QString& userFolder) {
  Library library;
  auto load = [&library](const QString& path, bool shipped) {
    ReadResult read = ReadFormatFile(path);
    if (read.format)
      library.formats.push_back({path, std::move(*read.format), shipped});
    else
      library.errors << read.error;
  };
  for (const QString& name : QDir(u":/formats"_s).entryList({u"*.json"_s}, QDir::Files, QDir::Name))
    load(u":/formats/"_s + name, true);
  for (const QString& name : QDir(userFolder).entryList({u"*.json"_s}, QDir::Files, QDir::Name))
    load(QDir(userFolder).filePath(name), false);
  return library;
}

bool SaveFormatFile(const QString& path, const Format& format, QString& error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(WriteFormat(format)) >= 0 && file.commit()) return true;
  error = u"无法保存赛程文件 %1：%2"_s.arg(path, file.errorString());
  return false;
}

bool ImportFormatFile(const QString& source, const QString& userFolder, QString& path, QString& error) {
  const ReadResult read = ReadFormatFile(source);
  if (!read.format) {
    error = read.error;
    return false;
  }
  const QString base = QFileInfo(source).completeBaseName();
  path = QDir(userFolder).filePath(base + u".json"_s);
  for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(userFolder).filePath(u"%1-%2.json"_s.arg(base).arg(n));
  return SaveFormatFile(path, *read.format, error);
}

}  // namespace contest
