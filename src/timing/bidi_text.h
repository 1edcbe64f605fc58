#pragma once

#include <QString>

// A name from a settings or format file, to be set among the program's own
// words ("正方：还剩三十秒"): one that could turn its neighbours around (a
// right-to-left letter, a direction mark such as U+202E) is closed in its
// own isolate, so it shows as typed and the words around it stay in order.
// Plain text is left as it is.
inline QString IsolatedText(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirPDF:
      case QChar::DirRLI:
      case QChar::DirLRI:
      case QChar::DirFSI:
      case QChar::DirPDI:
        return QChar(0x2068) + text + QChar(0x2069);  // first strong isolate … pop directional isolate
      default:
        break;
    }
  }
  return text;
}
