#pragma once

#include <QByteArray>
#include <optional>

// The stage page (src/stage/page, compiled in): one page, its style and its
// script (files of their own: the page's policy allows nothing inline), with
// nothing from outside (no scripts, fonts or styles of other sites), that
// shows the turn as large as the screen allows and follows it through the
// server's event stream, reconnecting when the program restarts.
struct StageFile {
  const char* type;  // the Content-Type
  QByteArray content;
};

// The language of the pages' own words: words.js picks its table by the
// page's <html lang>, which the server sets as it serves the page.
enum class PageLanguage { Chinese, English };
// The language a page's "?lang=" names ("zh" or "en"); none for any other.
std::optional<PageLanguage> PageLanguageNamed(const QByteArray& code);

// The file served at `path` ("/", "/stage.css", "/stage.js"), or none; a
// page in `language`.
const StageFile* StageFileAt(const QByteArray& path, PageLanguage language = PageLanguage::Chinese);
