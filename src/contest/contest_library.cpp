/*
 * Loads, saves, imports, names and deletes format files on disk, using ParseFormat and WriteFormat
 * for their contents. LoadLibrary reads the shipped formats from the resources and then the user
 * folder's, keeping each that parses and collecting the errors of the rest. Import and save both
 * write through WriteFormat, so a saved file is rewritten in the program's own layout.
 */
#include "contest/contest_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "contest/contest_record.h"

using namespace Qt::StringLiterals;

namespace contest {

ReadResult ReadFormatFile(const QString& path) {
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  // A file that cannot be opened is named by its full path, but contents that are wrong only by
  // file name. The read stops one byte past ParseFormat's 4 MiB limit, so a larger file is refused
  // there.
  if (!file.open(QIODevice::ReadOnly))
    return {std::nullopt,
            QCoreApplication::translate("contest", "无法读取赛程文件 %1：%2").arg(path, file.errorString())};
  // Read no further than a format can be: an endless file is no format.
  return ParseFormat(file.read(4 * 1024 * 1024 + 1), name);
}

Library LoadLibrary(const QString& userFolder) {
  Library library;
  auto load = [&library](const QString& path, bool shipped) {
    ReadResult read = ReadFormatFile(path);
    // A file that fails to parse is skipped and its message kept, so one bad file does not stop
    // the rest.
    if (read.format)
      library.formats.push_back({path, std::move(*read.format), shipped});
    else
      library.errors << read.error;
  };
  // The contests held in Chinese first, as the list has always begun; then
  // the world's debate formats; any other shipped file after them by name.
  static const QStringList kFirst = {u"debate.json"_s,
                                     u"speech.json"_s,
                                     u"toastmasters.json"_s,
                                     u"world-schools.json"_s,
                                     u"british-parliamentary.json"_s,
                                     u"asian-parliamentary.json"_s,
                                     u"australs.json"_s,
                                     u"lincoln-douglas.json"_s,
                                     u"public-forum.json"_s,
                                     u"policy.json"_s};
  QStringList shipped = QDir(u":/formats"_s).entryList({u"*.json"_s}, QDir::Files, QDir::Name);
  // Files listed in kFirst come in its order. Every other file gets kFirst.size() as its place and
  // follows, and stable_sort keeps those in the name order entryList gave.
  std::stable_sort(shipped.begin(), shipped.end(), [](const QString& a, const QString& b) {
    const auto place = [](const QString& name) {
      const qsizetype at = kFirst.indexOf(name);
      return at < 0 ? kFirst.size() : at;
    };
    return place(a) < place(b);
  });
  for (const QString& name : shipped) load(u":/formats/"_s + name, true);
  // User files come after every shipped one, in name order.
  for (const QString& name : QDir(userFolder).entryList({u"*.json"_s}, QDir::Files, QDir::Name))
    load(QDir(userFolder).filePath(name), false);
  return library;
}

bool SaveFormatFile(const QString& path, const Format& format, QString& error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
  // leaves any old file as it was.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(WriteFormat(format)) >= 0 && file.commit()) return true;
  error = QCoreApplication::translate("contest", "无法保存赛程文件 %1：%2").arg(path, file.errorString());
  return false;
}

bool ImportFormatFile(const QString& source, const QString& userFolder, QString& path, QString& error,
                      const std::vector<LoadedFormat>& existing) {
  const ReadResult read = ReadFormatFile(source);
  if (!read.format) {
    error = read.error;
    return false;
  }
  // A format equal field by field to one already loaded is refused rather than imported again.
  for (const LoadedFormat& f : existing)
    if (f.format == *read.format) {
      error = QCoreApplication::translate("contest", "%1 与已有的赛程“%2”（%3）相同，没有再导入一份")
                  .arg(QFileInfo(source).fileName(), f.format.name, QFileInfo(f.file).fileName());
      return false;
    }
  const QString base = QFileInfo(source).completeBaseName();
  path = QDir(userFolder).filePath(base + u".json"_s);
  // Takes the first free name: base.json, then base-2.json, base-3.json and so on.
  for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(userFolder).filePath(u"%1-%2.json"_s.arg(base).arg(n));
  // Saved through WriteFormat rather than copied, so the imported file is rewritten in the
  // program's layout.
  return SaveFormatFile(path, *read.format, error);
}

QString NewFormatPath(const QString& userFolder, const QString& name) {
  const QString base = FileNameFor(name);
  QString path = QDir(userFolder).filePath(base + u".json"_s);
  // The same free-name search as import, with the base taken from FileNameFor.
  for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(userFolder).filePath(u"%1-%2.json"_s.arg(base).arg(n));
  return path;
}

bool DeleteFormat(const LoadedFormat& format, QString& error) {
  // Shipped formats live in the resources and are refused; only files from the user folder are
  // removed.
  if (format.shipped) {
    error = QCoreApplication::translate("contest", "“%1”是随程序提供的赛程，不能删除；可以编辑它的副本。")
                .arg(format.format.name);
    return false;
  }
  if (QFile::remove(format.file)) return true;
  error = QCoreApplication::translate("contest", "无法删除赛程文件 %1").arg(format.file);
  return false;
}

}  // namespace contest
