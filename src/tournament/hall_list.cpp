/*
 * Parses typed hall lists line by line into addresses, checking each line's host and port and
 * collecting per-line errors.
 */
#include "tournament/hall_list.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tournament {

QString HallAddress::Text() const {
  const bool v6 = host.contains(u':');
  return (v6 ? u'[' + host + u']' : host) + u':' + QString::number(port);
}

namespace {

// A host name as DNS allows it: labels of letters, digits and hyphens.
bool ValidHostName(const QString& host) {
  static const QRegularExpression name(
      u"^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"_s);
  return name.match(host).hasMatch();
}

// The address on one line, or the reason it is none.
QString ReadLine(const QString& line, HallAddress& address) {
  QString host, port;
  if (line.startsWith(u'[')) {
    const qsizetype close = line.indexOf(u']');
    // The closing bracket must be followed directly by a colon; the rest of the line, possibly
    // empty, is the port.
    if (close < 0 || line.mid(close + 1, 1) != u":"_s)
      return QCoreApplication::translate("tournament", "IPv6 地址应写作 [地址]:端口");
    host = line.mid(1, close - 1);
    port = line.mid(close + 2);
    QHostAddress ip;
    if (!ip.setAddress(host) || ip.protocol() != QHostAddress::IPv6Protocol)
      return QCoreApplication::translate("tournament", "“%1”不是 IPv6 地址").arg(host);
  } else {
    // The last colon is the split point, so any colon left in the host means an unbracketed IPv6
    // address, which is refused.
    const qsizetype colon = line.lastIndexOf(u':');
    if (colon < 0) return QCoreApplication::translate("tournament", "缺少端口（应写作 地址:端口）");
    host = line.left(colon);
    port = line.mid(colon + 1);
    if (host.contains(u':')) return QCoreApplication::translate("tournament", "IPv6 地址应写作 [地址]:端口");
    QHostAddress ip;
    // Four numbers are an IPv4 address or nothing: "192.168.1.300" is a typo, not a name.
    static const QRegularExpression dotted(u"^[0-9.]+$"_s);
    if (dotted.match(host).hasMatch()) {
      // A host made only of digits and dots must also contain exactly three dots. For example,
      // "10.0.1" is rejected even if it would parse as an address.
      if (!ip.setAddress(host) || host.count(u'.') != 3)
        return QCoreApplication::translate("tournament", "“%1”不是有效的 IPv4 地址").arg(host);
    } else if (!ValidHostName(host)) {
      return QCoreApplication::translate("tournament", "“%1”不是有效的主机名").arg(host);
    }
  }
  bool ok = false;
  const uint number = port.toUInt(&ok);
  // An empty or non-numeric port fails `ok`. A leading '+' is refused separately.
  if (!ok || number < 1 || number > 65535 || port.startsWith(u'+'))
    return QCoreApplication::translate("tournament", "端口“%1”应为 1–65535").arg(port);
  // The host is lower-cased, so "Hall.local:80" and "hall.local:80" count as the same hall when
  // checking for duplicates.
  address = {host.toLower(), static_cast<quint16>(number)};
  return {};
}

}  // namespace

HallList ParseHallList(const QString& text) {
  HallList list;
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    HallAddress address;
    QString reason = ReadLine(line, address);
    // A repeated address is reported against the later line, and the first one is kept.
    if (reason.isEmpty() && std::find(list.halls.begin(), list.halls.end(), address) != list.halls.end())
      reason = QCoreApplication::translate("tournament", "%1 已在列表中").arg(address.Text());
    if (reason.isEmpty())
      list.halls.push_back(address);
    else
      list.errors << QCoreApplication::translate("tournament", "第 %1 行：%2").arg(i + 1).arg(reason);
  }
  return list;
}

}  // namespace tournament
