#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>

// `expression` over the rows of the CSV file at `path` as Python's csv
// module reads them, as a spreadsheet's reader would.
inline QJsonArray ReadBySpreadsheet(const QString& path, const QString& expression) {
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, json, re, sys\n"
                               "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
                               "print(json.dumps(") +
                    expression + QStringLiteral("))"),
                path});
  if (!python.waitForFinished(10000)) return {};
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}
