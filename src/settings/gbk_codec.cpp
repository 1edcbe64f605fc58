#include "settings/gbk_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace gbk {
namespace {

// One conversion descriptor for the span of a call.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv lacks the GBK conversion");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false with `in` at the offending
  // input when it meets a character it cannot convert.
  bool Run(const char*& in, size_t& inLeft, QByteArray& out) {
    char buffer[1024];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<qsizetype>(dst - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<QByteArray> Encode(const QString& text, QString* unencodable) {
  // Names and numbers are ASCII, which code page 936 spells as it is: no
  // converter needs opening for them.
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) return text.toLatin1();
  const QByteArray utf8 = text.toUtf8();
  const char* in = utf8.constData();
  size_t left = static_cast<size_t>(utf8.size());
  QByteArray out;
  Converter converter("GBK", "UTF-8");
  if (converter.Run(in, left, out)) return out;
  if (unencodable) {
    const QString rest = QString::fromUtf8(in, static_cast<qsizetype>(left));
    *unencodable = rest.left(rest.at(0).isHighSurrogate() ? 2 : 1);
  }
  return std::nullopt;
}

QString Decode(const QByteArray& bytes) {
  if (IsAscii(bytes)) return QString::fromLatin1(bytes);
  const char* in = bytes.constData();
  size_t left = static_cast<size_t>(bytes.size());
  QByteArray utf8;
  Converter converter("UTF-8", "GBK");
  while (!converter.Run(in, left, utf8)) {
    utf8.append("\xEF\xBF\xBD");  // U+FFFD for the byte that starts nothing valid
    ++in;
    --left;
  }
  return QString::fromUtf8(utf8);
}

qsizetype PrefixLength(const QByteArray& bytes, qsizetype limit) {
  qsizetype i = 0;
  while (i < bytes.size()) {
    const qsizetype step = static_cast<unsigned char>(bytes[i]) >= 0x81 && i + 1 < bytes.size() ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

}  // namespace gbk
