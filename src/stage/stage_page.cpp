#include "stage/stage_page.h"

#include <QFile>
#include <map>

namespace {

QByteArray Resource(const char* name) {
  QFile file(QString::fromLatin1(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

const StageFile* StageFileAt(const QByteArray& path) {
  static const std::map<QByteArray, StageFile> files = {
      {"/", {"text/html; charset=utf-8", Resource(":/stage/stage.html")}},
      {"/stage.css", {"text/css; charset=utf-8", Resource(":/stage/stage.css")}},
      {"/stage.js", {"text/javascript; charset=utf-8", Resource(":/stage/stage.js")}},
      {"/format.js", {"text/javascript; charset=utf-8", Resource(":/stage/format.js")}},
      {"/remote", {"text/html; charset=utf-8", Resource(":/stage/remote.html")}},
      {"/remote.css", {"text/css; charset=utf-8", Resource(":/stage/remote.css")}},
      {"/remote.js", {"text/javascript; charset=utf-8", Resource(":/stage/remote.js")}},
      {"/overview", {"text/html; charset=utf-8", Resource(":/stage/overview.html")}},
      {"/overview.css", {"text/css; charset=utf-8", Resource(":/stage/overview.css")}},
      {"/overview.js", {"text/javascript; charset=utf-8", Resource(":/stage/overview.js")}},
  };
  const auto found = files.find(path);
  return found == files.end() ? nullptr : &found->second;
}
