/*
 * Serves the compiled-in stage, remote and overview files by path from two maps built once. One
 * map holds the pages as written. The other holds the same pages with each HTML file's lang
 * attribute switched to English. Pages reads every resource through QFile, and a resource that
 * cannot be opened is served with an empty body. PageLanguageNamed turns a query's code into the
 * language that picks the map.
 */
#include "stage/stage_page.h"

#include <QFile>
#include <map>

namespace {

QByteArray Resource(const char* name) {
  QFile file(QString::fromLatin1(name));
  // An empty QByteArray stands for a resource that could not be opened; it is still listed and
  // served.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Files = std::map<QByteArray, StageFile>;

Files Pages(PageLanguage language) {
  static constexpr char kHtml[] = "text/html; charset=utf-8";
  Files files = {
      {"/", {kHtml, Resource(":/stage/stage.html")}},
      {"/stage.css", {"text/css; charset=utf-8", Resource(":/stage/stage.css")}},
      {"/stage.js", {"text/javascript; charset=utf-8", Resource(":/stage/stage.js")}},
      {"/format.js", {"text/javascript; charset=utf-8", Resource(":/stage/format.js")}},
      {"/words.js", {"text/javascript; charset=utf-8", Resource(":/stage/words.js")}},
      {"/remote", {kHtml, Resource(":/stage/remote.html")}},
      {"/remote.css", {"text/css; charset=utf-8", Resource(":/stage/remote.css")}},
      {"/remote.js", {"text/javascript; charset=utf-8", Resource(":/stage/remote.js")}},
      {"/overview", {kHtml, Resource(":/stage/overview.html")}},
      {"/overview.css", {"text/css; charset=utf-8", Resource(":/stage/overview.css")}},
      {"/overview.js", {"text/javascript; charset=utf-8", Resource(":/stage/overview.js")}},
  };
  // The pages are written in Chinese; their words come from words.js by this.
  if (language == PageLanguage::English)
    for (auto& [path, file] : files)
      if (QByteArray(file.type).startsWith("text/html"))
        file.content.replace(R"(<html lang="zh-CN">)", R"(<html lang="en">)");
  return files;
}

}  // namespace

std::optional<PageLanguage> PageLanguageNamed(const QByteArray& code) {
  if (code == "zh") return PageLanguage::Chinese;
  if (code == "en") return PageLanguage::English;
  // Codes are matched exactly, so "EN" or "zh-CN" yields none.
  return std::nullopt;
}

const StageFile* StageFileAt(const QByteArray& path, PageLanguage language) {
  // Function-local statics are built on the first call and live until the program exits. This
  // keeps the returned pointers valid.
  static const Files chinese = Pages(PageLanguage::Chinese), english = Pages(PageLanguage::English);
  const Files& files = language == PageLanguage::English ? english : chinese;
  const auto found = files.find(path);
  // Lookup is exact: "/stage.css/" or "/Stage.css" finds nothing and gives null.
  return found == files.end() ? nullptr : &found->second;
}
