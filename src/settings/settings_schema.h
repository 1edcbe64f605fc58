#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "settings/ini_file.h"
#include "settings/timing_options.h"

// The settings file "vantorel.ini": one table per section, in the order the
// writers write it, so every reader and writer goes through the same list.
namespace settings {

inline const QString kFileName = QStringLiteral("vantorel.ini");
inline const QString kInfo = QStringLiteral("info");
inline const QString kForm = QStringLiteral("form");
inline const QString kRemote = QStringLiteral("remote");

// The section "remote": the stage view's web server. The commands' token is
// kept only as its SHA-256, "sha256:<hex>": whoever reads the file cannot
// drive the timer with it.
struct RemoteSettings {
  static constexpr int kDefaultPort = 8380;
  // One rule for every place a port is given: the file, the dialog, --stage-port.
  static constexpr int kLowestPort = 1, kHighestPort = 65535;
  static constexpr bool ValidPort(long long port) { return port >= kLowestPort && port <= kHighestPort; }
  bool enabled = false;
  int port = kDefaultPort;
  bool lan = false;
  QByteArray tokenHash;  // hex, empty when none was made
  // The hall's name in a tournament (shown on its page and to the director),
  // at most kMaxHallName characters; empty for none.
  static constexpr qsizetype kMaxHallName = 40;
  QString hall{};
  // The tournament key's MAC key (hex of 32 bytes), "hmac:<hex>" in the file:
  // the key as entered is never stored. Empty: notices are refused.
  QByteArray tournamentMac{};
  // The director's list of halls, "host:port" a line (";"-joined in the file).
  QString halls{};
};
RemoteSettings ReadRemote(const IniFile& ini);
// Writes the section's keys and saves the file once.
bool WriteRemote(IniFile& ini, const RemoteSettings& remote);

// A key of "info" and how it moves between the file and the options. Reading
// applies the bounds of the option's field, as the setup dialog's field would.
struct InfoKey {
  QString key;
  std::function<void(const IniFile&, TimingOptions&)> read;
  std::function<bool(IniFile&, const TimingOptions&)> write;
};
const std::vector<InfoKey>& InfoKeys();

// Reads every "info" key but the keep-layout flag, which the start-up
// sequence reads on its own before the rest.
void ReadInfo(const IniFile& ini, TimingOptions& options);
// Writes all 23 keys in order (but a prompt left at the program's text in
// another language, which the file keeps out) and saves the file once; false when any key or
// the save fails, and then nothing of this save is in the file.
bool WriteInfo(IniFile& ini, const TimingOptions& options);

struct ElementFont {
  QString face;
  int size = 9;
};

// The display elements whose fonts are kept, in their order in the file:
// the keys' prefix ("dxfclock_font", "dxfclock_size") and the element's name
// in the timer window.
struct FontElement {
  const char16_t* keyPrefix;
  const char16_t* objectName;
};
inline constexpr FontElement kFontElements[] = {{u"dxfclock", u"dxfClock1"},
                                                {u"dxftimer1", u"dxfTimer1"},
                                                {u"dxftimer2", u"dxfTimer2"},
                                                {u"aalabel1", u"AALabel1"},
                                                {u"cxlabel1", u"cxlabel1"}};
inline constexpr size_t kFontElementCount = std::size(kFontElements);

// Window geometry and element fonts, as the "form" section keeps them.
struct FormSettings {
  int ftimer_h = 373, ftimer_w = 173, ftimer_l = 0, ftimer_t = 0;
  // Absent (or unparsable): the default place, which depends on the size of
  // the window's frame and so is worked out when the window is placed.
  std::optional<int> fmain_l, fmain_t, fsetup_l, fsetup_t;
  std::array<ElementFont, kFontElementCount> fonts;  // in the order of kFontElements
  int ftimer_max = 0;
  int ftimer_present = 0;  // 演示模式
};

struct FormKey {
  QString key;
  std::function<void(const IniFile&, FormSettings&)> read;
  std::function<bool(IniFile&, const FormSettings&)> write;
};
const std::vector<FormKey>& FormKeys();

FormSettings ReadForm(const IniFile& ini);
// As WriteInfo, for the section "form".
bool WriteForm(IniFile& ini, const FormSettings& form);

}  // namespace settings
