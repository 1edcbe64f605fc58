#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code page 936 (GBK, a superset of GB2312), the encoding of the settings
// and layout files, converted through iconv: Qt promises only UTF encodings.
namespace gbk {

// The text in GBK, or nothing when a character has no GBK form; then
// `unencodable` (when given) receives the first such character.
std::optional<QByteArray> Encode(const QString& text, QString* unencodable = nullptr);

// GBK bytes as text. Reading never fails: a byte that starts no valid
// character becomes U+FFFD.
QString Decode(const QByteArray& bytes);

// The length of the longest prefix of at most `limit` bytes that does not cut
// a double-byte character in two.
qsizetype PrefixLength(const QByteArray& bytes, qsizetype limit);

}  // namespace gbk
