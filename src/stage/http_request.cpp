/*
 * Parses one HTTP/1.x request from the bytes received so far and tells a head still arriving from
 * one that is too large or malformed. From finds the blank line that ends the head and splits the
 * request line and headers. It refuses any Transfer-Encoding, then waits until the Content-Length
 * body is all there. Header returns the first value stored under a lower-case name.
 */
#include "stage/http_request.h"

QByteArray HttpRequest::Header(const QByteArray& lowerName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerName) return value;
  return {};
}

HttpRequest::Parse HttpRequest::From(const QByteArray& buffer, HttpRequest& request) {
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  // Without the blank line more may still come, unless the buffer already passes the bound.
  if (headEnd < 0) return buffer.size() > kMaxRequestBytes ? Parse::TooLarge : Parse::Incomplete;
  if (headEnd + 4 > kMaxRequestBytes) return Parse::TooLarge;
  // Splitting on '\n' leaves each '\r' in place; the trimmed() calls remove it.
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
  if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) return Parse::Malformed;
  request = {};
  request.method = requestLine[0];
  request.path = requestLine[1];
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) return Parse::Malformed;
    request.headers.append({lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
  }
  if (!request.Header("transfer-encoding").isEmpty()) return Parse::Malformed;  // only sized bodies
  bool ok = true;
  const QByteArray length = request.Header("content-length");
  // A missing Content-Length counts as no body, while a value like "12x" fails toLongLong and is
  // Malformed.
  const qint64 bodyBytes = length.isEmpty() ? 0 : length.toLongLong(&ok);
  if (!ok || bodyBytes < 0) return Parse::Malformed;
  // Compared with what is left of the bound: a huge length must not wrap a sum.
  if (bodyBytes > kMaxRequestBytes - (headEnd + 4)) return Parse::TooLarge;
  if (buffer.size() < headEnd + 4 + bodyBytes) return Parse::Incomplete;
  request.body = buffer.mid(headEnd + 4, bodyBytes);
  return Parse::Complete;
}
