#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "settings/whole_file.h"

// An INI file with the semantics of the Windows profile functions in code
// page 936: section and key names match with ASCII letters folded and every
// other byte exact, scanned as whole characters; values are trimmed and lose
// one pair of quotes; at most 2047 bytes of a value are read; the first
// section of a name is the one read and written; a write replaces its line in
// place or adds it at the end of its section, and every other byte of the
// file stays as it was.
//
// The file is read once, when the object is made (a file that is not a
// regular file, or larger than kMaxFileBytes, is not read: every key gives
// its default and ReadError() says why). Writes change the copy in memory;
// Save() then replaces the file once, atomically: a temporary file in the same
// folder, synced, renamed over the file, and the folder synced. A save that
// fails leaves the file exactly as it was.
class IniFile {
 public:
  static constexpr qsizetype kMaxValueBytes = 2047;
  static constexpr qint64 kMaxFileBytes = 4 << 20;
  // The temporary files of a save are named <file><kTemporaryInfix><random>.
  static constexpr const char* kTemporaryInfix = whole_file::kTemporaryInfix;

  explicit IniFile(QString path);
  // The file as if read from `path` with this content (for checks that need
  // no disk).
  IniFile(QString path, QByteArray content);
  virtual ~IniFile() = default;

  // Why the file was not read; empty when it was, or when there is none.
  const QString& ReadError() const { return readError_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  // Whether the file gives `key` in `section` at all.
  bool Holds(const QString& section, const QString& key) const { return ReadRaw(section, key).has_value(); }

  // Each changes the copy in memory; false when the text has no form in code
  // page 936, and Error() then says so.
  [[nodiscard]] bool WriteString(const QString& section, const QString& key, const QString& value);
  [[nodiscard]] bool WriteInteger(const QString& section, const QString& key, int value);
  [[nodiscard]] bool WriteBool(const QString& section, const QString& key, bool value);

  // Writes the changes, if any, to the file. False when it cannot: Error()
  // then begins with "Unable to write to " and the file's full path.
  [[nodiscard]] bool Save();
  const QString& Error() const { return error_; }

  // The content as it stands in memory.
  const QByteArray& Content() const { return data_; }

  // Removes temporary files that a save of `path` left when it was killed.
  static void RemoveLeftovers(const QString& path);
  // The file a save of `path` replaces: the end of its links, if any.
  static QString SaveTarget(const QString& path);
  // Calls `observer` with the path of each file a save replaces (tests count
  // the writes); an empty observer stops it.
  static void ObserveSaves(std::function<void(const QString& path)> observer);
  // The same for each file read.
  static void ObserveReads(std::function<void(const QString& path)> observer);

  // The steps of a save, in order.
  using Step = whole_file::Step;

 protected:
  // Returning false at a step stands for the program being killed there
  // (tests use it): the save stops and nothing is cleaned up.
  virtual bool Continue(Step) { return true; }

 public:
  // One line of the file: its text runs from `start` to `end`; the line
  // break (CR LF, LF or a lone CR), if any, from `end` to `next`.
  struct Line {
    qsizetype start, end, next;
  };

 private:
  const std::vector<Line>& Lines() const;
  std::optional<QByteArray> ReadRaw(const QString& section, const QString& key) const;
  bool Fail(const QString& why = QString());
  void Load();

  QString path_;
  QByteArray data_;
  mutable std::vector<Line> lines_;  // of data_, made when first needed
  mutable bool indexed_ = false;
  bool dirty_ = false;
  QString readError_;
  QString error_;
};
