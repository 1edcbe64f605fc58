#include "app/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

void InstallFontSubstitutions() {
  QFont::insertSubstitution(u"宋体"_s, u"AR PL UMing CN"_s);
  QFont::insertSubstitution(u"楷体_GB2312"_s, u"AR PL UKai CN"_s);
  QFont::insertSubstitution(u"Tahoma"_s, u"DejaVu Sans"_s);
  QFont::insertSubstitution(u"MS Sans Serif"_s, u"DejaVu Sans"_s);
}

void AddChineseFaceToDefaultFont() {
  QFont ui = QGuiApplication::font();
  // A second call changes nothing.
  if (ui.families().contains(u"宋体"_s)) return;
  // QFontInfo reports the face actually matched, so Latin text keeps it.
  ui.setFamilies({QFontInfo(ui).family(), u"宋体"_s});  // the face the default resolves to, for the rest
  QGuiApplication::setFont(ui);
}
