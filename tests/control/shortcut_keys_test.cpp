/*
 * Checks that one key combination parsed from text is named the same way on each binding path: the
 * X keysym and modifier mask, the portal trigger string, and the text it round-trips through. It
 * also checks which path ChooseShortcutPath picks from the session flags, and that
 * BindInDesktopText names the command lines for binding by hand.
 */
#include "control/shortcut_keys.h"

#include <gtest/gtest.h>

#include "control/shortcut_backends.h"

using namespace Qt::StringLiterals;

namespace {

struct KeyCase {
  const char* text;
  uint32_t keysym;
  uint16_t modifiers;
  const char* trigger;
};

TEST(ShortcutKeys, EachPathNamesTheSameCombination) {
  using namespace shortcut_keys;
  // Meta maps to Mod4 on X and to LOGO for the portal; named keys such as period or Page_Down use
  // their keysym names.
  const KeyCase cases[] = {
      {"Ctrl+Alt+S", 0x73, kControl | kMod1, "CTRL+ALT+s"},
      {"Shift+F5", 0xffc2, kShift, "SHIFT+F5"},
      {"Meta+PgDown", 0xff56, kMod4, "LOGO+Page_Down"},
      {"Ctrl+.", 0x2e, kControl, "CTRL+period"},
      {"Alt+7", 0x37, kMod1, "ALT+7"},
      {"Media Play", 0x1008ff14, 0, "XF86AudioPlay"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto keys = FromText(QString::fromLatin1(c.text));
    ASSERT_TRUE(keys);
    EXPECT_EQ(Keysym(keys->key()), c.keysym);
    EXPECT_EQ(X11Modifiers(keys->keyboardModifiers()), c.modifiers);
    EXPECT_EQ(PortalTrigger(*keys), QLatin1String(c.trigger));
    // Printing and parsing again must give the same combination.
    EXPECT_EQ(FromText(ToText(*keys)), keys);
  }
}

TEST(ShortcutKeys, CombinationsNoPathCanBindAreRefused) {
  // Refused: empty text, two combinations, a non-ASCII letter, a modifier with no key, and
  // unparsable text.
  for (const QString& text : {u""_s, u"Ctrl+Alt+S, Ctrl+B"_s, u"Ctrl+\u00c4"_s, u"Ctrl"_s, u"nonsense"_s})
    EXPECT_FALSE(shortcut_keys::FromText(text)) << text.toStdString();
}

TEST(ShortcutPaths, TheSessionChoosesTheWay) {
  struct Case {
    bool kde, wayland, x11;
    ShortcutPath path;
  };
  const Case cases[] = {
      {true, true, true, ShortcutPath::Kde},     {true, false, true, ShortcutPath::Kde},
      {false, true, true, ShortcutPath::Portal}, {false, true, false, ShortcutPath::Portal},
      {false, false, true, ShortcutPath::X11},   {false, false, false, ShortcutPath::None},
  };
  // KDE wins whenever present, then the portal under Wayland, then X11; with none there is no
  // path.
  for (const Case& c : cases) EXPECT_EQ(ChooseShortcutPath(c.kde, c.wayland, c.x11), c.path);
}

TEST(ShortcutPaths, WithoutAWayTheDesktopsOwnSettingsAreNamed) {
  const QString text = BindInDesktopText(u"/usr/bin/jsq"_s);
  EXPECT_TRUE(text.contains(u"/usr/bin/jsq --start"_s));
  EXPECT_TRUE(text.contains(u"/usr/bin/jsq --switch"_s));
}

}  // namespace
