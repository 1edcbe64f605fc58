#pragma once

#include <QString>

// The font files' pages the program has mapped, let go. Reading one glyph
// maps the 64 KiB of the file around it (the kernel's fault-around), so a
// Chinese face, whose glyphs lie scattered over 20 MB, ends up with megabytes
// mapped for the few hundred glyphs drawn, which Qt keeps in its own glyph
// cache. The pages stay in the system's file cache, and a glyph read later
// maps its part again. Returns how many font mappings were let go.
namespace font_pages {

int LetGo();

// Whether `path`, a mapping's file, is a font file.
bool IsFontFile(const QString& path);

}  // namespace font_pages
