#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An INI file with the semantics of the Windows profile functions: section
// and key names match without regard to letter case, values are trimmed and
// lose one pair of quotes, at most 2047 bytes of a value are read, a write
// replaces its line in place or adds it at the end of its section, and every
// other byte of the file stays as it was. Text is code page 936.
//
// Nothing is cached: each read looks at the file, and each write replaces the
// whole file atomically (a temporary file, then a rename), so the file always
// holds either the old or the new content.
class IniFile {
 public:
  static constexpr qsizetype kMaxValueBytes = 2047;

  explicit IniFile(QString path);
  virtual ~IniFile() = default;

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  // Each returns false when the file cannot be written; Error() then says why,
  // beginning with "Unable to write to " and the file's full path.
  [[nodiscard]] bool WriteString(const QString& section, const QString& key, const QString& value);
  [[nodiscard]] bool WriteInteger(const QString& section, const QString& key, int value);
  [[nodiscard]] bool WriteBool(const QString& section, const QString& key, bool value);
  const QString& Error() const { return error_; }

 protected:
  // Runs after the new content is written to the temporary file and before it
  // replaces the old one; returning false abandons the write. Tests use it to
  // stand for a crash at that moment.
  virtual bool BeforeReplace() { return true; }

 private:
  std::optional<QByteArray> ReadRaw(const QString& section, const QString& key) const;
  bool Fail(const QString& why = QString());

  QString path_;
  QString error_;
};
