#pragma once

// Maps the Windows faces the settings name to the Debian faces that stand in
// for them; the settings keep the Windows names. Reads no font files.
void InstallFontSubstitutions();

// Chinese in the default font (menus, tooltips, standard dialogs) comes from
// 宋体 too, not from a third Chinese face loaded for it alone. Reads the font
// database (half of the program's start): called once the first window is
// on the screen.
void AddChineseFaceToDefaultFont();
