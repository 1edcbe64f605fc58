#pragma once

// Maps the Windows faces the settings name to the Debian faces that stand in
// for them; the settings keep the Windows names.
void InstallFontSubstitutions();
