#include "stage/stage_page.h"

#include <QFile>

namespace {

QByteArray Resource(const char* name) {
  QFile file(QString::fromLatin1(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

const QByteArray& StagePage() {
  static const QByteArray page = Resource(":/stage/stage.html");
  return page;
}

const QByteArray& StageStyle() {
  static const QByteArray style = Resource(":/stage/stage.css");
  return style;
}

const QByteArray& StageScript() {
  static const QByteArray script = Resource(":/stage/stage.js");
  return script;
}
