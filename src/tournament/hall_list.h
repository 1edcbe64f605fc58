#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tournament {

// A hall's stage view: a host (an address or a name) and its port.
struct HallAddress {
  QString host;
  quint16 port = 0;
  // "host:port", with an IPv6 address in brackets: the hall's key everywhere.
  QString Text() const;
  bool operator==(const HallAddress&) const = default;
};

// The halls typed by hand, one "host:port" a line; blank lines and lines
// starting with # are skipped. A line that is not an address is left out
// and said in `errors` with its number and the reason.
struct HallList {
  std::vector<HallAddress> halls;
  QStringList errors;
};
HallList ParseHallList(const QString& text);

}  // namespace tournament
