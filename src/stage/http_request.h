#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

// One HTTP/1.1 request read from a connection, bounded: a request whose head
// and body together pass kMaxRequestBytes is refused before it is read whole.
struct HttpRequest {
  static constexpr qsizetype kMaxRequestBytes = 8 * 1024;

  QByteArray method, path;
  QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
  QByteArray body;

  QByteArray Header(const QByteArray& lowerName) const;

  enum class Parse { Incomplete, Complete, TooLarge, Malformed };
  // Reads a request from the start of `buffer` (all that arrived so far).
  static Parse From(const QByteArray& buffer, HttpRequest& request);
};
