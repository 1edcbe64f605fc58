/*
 * Builds the tables that carry each key of the "info" and "form" sections between the settings
 * file and TimingOptions or FormSettings, and reads and writes the "remote" section by hand. Each
 * table entry pairs a key with a read closure and a write closure, made by small helpers that
 * capture the key, a pointer to member, and bounds or defaults. Both tables are function statics
 * built on first use, so every reader and writer walks one list in one order. Readers apply
 * defaults and clamps, so a damaged value comes back in range. Writers stop at the first failing
 * key and call Save only when every key was written.
 */
#include "settings/settings_schema.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace settings {
namespace {

// Bounds that make std::clamp leave a value as it is, for the hour fields, which have no range.
constexpr int kNoLow = std::numeric_limits<int>::min();
constexpr int kNoHigh = std::numeric_limits<int>::max();

// Reads an integer and clamps it into low..high, while writing stores the field unclamped; e.g.
// "bjjsf" stored as 75 reads back as 59. Every call here keeps low <= high, which std::clamp
// requires.
InfoKey Number(const QString& key, int TimingOptions::*field, int low, int high, int fallback) {
  return {key,
          [=](const IniFile& ini, TimingOptions& o) {
            // The fallback passes through the clamp too, so an absent key gives the fallback
            // limited to the bounds.
            o.*field = std::clamp(ini.ReadInteger(kInfo, key, fallback), low, high);
          },
          [=](IniFile& ini, const TimingOptions& o) { return ini.WriteInteger(kInfo, key, o.*field); }};
}

// An absent key reads as false.
InfoKey Flag(const QString& key, bool TimingOptions::*field) {
  return {key, [=](const IniFile& ini, TimingOptions& o) { o.*field = ini.ReadBool(kInfo, key, false); },
          [=](IniFile& ini, const TimingOptions& o) { return ini.WriteBool(kInfo, key, o.*field); }};
}

InfoKey Text(const QString& key, QString TimingOptions::*field, const QString& fallback) {
  return {key, [=](const IniFile& ini, TimingOptions& o) { o.*field = ini.ReadString(kInfo, key, fallback); },
          [=](IniFile& ini, const TimingOptions& o) { return ini.WriteString(kInfo, key, o.*field); }};
}

// A prompt text whose default is the program's: in the interface's language
// while the file holds none, and then left out of the file unless changed, so
// that another language still shows its own.
InfoKey Prompt(const QString& key, QString TimingOptions::*field, const char* fallback) {
  // Translated at each call rather than once, so the language in effect when the key is read or
  // written decides the text.
  const auto shown = [=] { return QCoreApplication::translate("settings", fallback); };
  return {key, [=](const IniFile& ini, TimingOptions& o) { o.*field = ini.ReadString(kInfo, key, shown()); },
          [=](IniFile& ini, const TimingOptions& o) {
            // True only when the text is the translated default and a translation exists; in the
            // source language shown() equals fallback, so the text is always written.
            const bool programs = o.*field == shown() && shown() != QString::fromUtf8(fallback);
            // The || skips the write, and still succeeds, only when the key is absent; a key
            // already in the file is overwritten even with the default.
            return (programs && !ini.Holds(kInfo, key)) || ini.WriteString(kInfo, key, o.*field);
          }};
}

// A pair of radio buttons stored as the string "1" (first) or "2" (second);
// any other text leaves the selection as it is.
template <typename E>
InfoKey Choice(const QString& key, E TimingOptions::*field, E first, E second) {
  return {key,
          [=](const IniFile& ini, TimingOptions& o) {
            // The default "3" matches neither choice, so an absent key keeps whatever the field
            // held before the read.
            const QString v = ini.ReadString(kInfo, key, u"3"_s);
            if (v == u"1"_s) o.*field = first;
            if (v == u"2"_s) o.*field = second;
          },
          [=](IniFile& ini, const TimingOptions& o) {
            // Every value but `first` is written as "2"; for "bk", true is "1" and false is "2".
            return ini.WriteString(kInfo, key, o.*field == first ? u"1"_s : u"2"_s);
          }};
}

// The read-out format is the one choice stored as an integer, so "01" and
// "0x1" select it too.
InfoKey ReadoutFormat() {
  const QString key = u"timeformat"_s;
  return {key,
          [=](const IniFile& ini, TimingOptions& o) {
            // As with Choice, the default 3 selects neither format and leaves the field as it was.
            const int v = ini.ReadInteger(kInfo, key, 3);
            if (v == 1) o.timeformat = TimingOptions::LiquidCrystal;
            if (v == 2) o.timeformat = TimingOptions::PlainText;
          },
          [=](IniFile& ini, const TimingOptions& o) {
            return ini.WriteInteger(kInfo, key, o.timeformat == TimingOptions::LiquidCrystal ? 1 : 2);
          }};
}

// clampAtZero acts only on writing: a negative left edge is written as 0 but read back unchanged.
FormKey FormConstant(const QString& key, int FormSettings::*field, int fallback, bool clampAtZero = false) {
  return {key, [=](const IniFile& ini, FormSettings& f) { f.*field = ini.ReadInteger(kForm, key, fallback); },
          [=](IniFile& ini, const FormSettings& f) {
            return ini.WriteInteger(kForm, key, clampAtZero ? std::max(0, f.*field) : f.*field);
          }};
}

// A window's position, or none when the key gives no number.
FormKey FormPlace(const QString& key, std::optional<int> FormSettings::*field) {
  return {key,
          [=](const IniFile& ini, FormSettings& f) {
            // Two different defaults tell a stored number from an absent one.
            const int value = ini.ReadInteger(kForm, key, 0);
            // Traced: a stored "5" gives 5; a stored "0" reads 0 both times and gives 0; an absent
            // key reads 0, then 1, and gives nullopt. Writing stores nullopt as 0, which the next
            // read returns as 0.
            f.*field = value != 0 || ini.ReadInteger(kForm, key, 1) == 0 ? std::optional(value) : std::nullopt;
          },
          [=](IniFile& ini, const FormSettings& f) { return ini.WriteInteger(kForm, key, (f.*field).value_or(0)); }};
}

// Makes the face key and the size key for one element; element 0 gives "dxfclock_font" and
// "dxfclock_size". `element` indexes both kFontElements and FormSettings::fonts, so it must be
// below kFontElementCount.
std::vector<FormKey> FontKeys(size_t element) {
  const QString prefix = QString::fromUtf16(kFontElements[element].keyPrefix);
  const QString faceKey = prefix + u"_font"_s, sizeKey = prefix + u"_size"_s;
  return {
      {faceKey,
       [=](const IniFile& ini, FormSettings& f) { f.fonts[element].face = ini.ReadString(kForm, faceKey, u"宋体"_s); },
       [=](IniFile& ini, const FormSettings& f) { return ini.WriteString(kForm, faceKey, f.fonts[element].face); }},
      {sizeKey,
       [=](const IniFile& ini, FormSettings& f) { f.fonts[element].size = ini.ReadInteger(kForm, sizeKey, 9); },
       [=](IniFile& ini, const FormSettings& f) { return ini.WriteInteger(kForm, sizeKey, f.fonts[element].size); }}};
}

}  // namespace

// The order here is the order the keys are written to the file.
const std::vector<InfoKey>& InfoKeys() {
  using O = TimingOptions;
  static const std::vector<InfoKey> keys = {
      ReadoutFormat(),
      Flag(u"cs"_s, &O::cs),
      Flag(u"csxz"_s, &O::csxz),
      Number(u"bjjsh"_s, &O::bjjsh, kNoLow, kNoHigh, 0),
      Number(u"bjjsf"_s, &O::bjjsf, 0, 59, 0),
      Number(u"bjjsm"_s, &O::bjjsm, 0, 59, 0),
      Choice(u"jsfs"_s, &O::jsfs, O::Countdown, O::CountUp),
      Choice(u"jsyfs"_s, &O::jsyfs, O::Continuous, O::Once),
      Text(u"sound1"_s, &O::sound1, u"sound/vantorel.wav"_s),
      Text(u"sound2"_s, &O::sound2, u"sound/tada.wav"_s),
      Text(u"sound3"_s, &O::sound3, u"sound/close.wav"_s),
      Prompt(u"bjtsz"_s, &O::bjtsz, QT_TRANSLATE_NOOP("settings", "注意，计时即将结束！")),
      Prompt(u"sjdtsz"_s, &O::sjdtsz, QT_TRANSLATE_NOOP("settings", "时间到了！")),
      Prompt(u"csjsz"_s, &O::csjsz, QT_TRANSLATE_NOOP("settings", "已达到最长超时！")),
      Number(u"tmd"_s, &O::tmd, 0, 255, 200),
      Choice(u"bk"_s, &O::bk, true, false),
      Number(u"bzh"_s, &O::bzh, kNoLow, kNoHigh, 0),
      Number(u"bzm"_s, &O::bzm, 0, 59, 0),
      Number(u"bzs"_s, &O::bzs, 0, 59, 0),
      Number(u"bjh"_s, &O::bjh, kNoLow, kNoHigh, 0),
      Number(u"bjm"_s, &O::bjm, 0, 59, 0),
      Number(u"bjs"_s, &O::bjs, 0, 59, 0),
      Flag(u"bcbj"_s, &O::bcbj),
  };
  return keys;
}

void ReadInfo(const IniFile& ini, TimingOptions& options) {
  // The flag is skipped by its key name, so renaming the key in the table would bring it back into
  // this read.
  for (const InfoKey& k : InfoKeys())
    if (k.key != u"bcbj"_s) k.read(ini, options);
}

bool WriteInfo(IniFile& ini, const TimingOptions& options) {
  // Both InfoKeys() calls return the same static vector, so begin and end belong to one range.
  // all_of stops at the first failed write, and Save runs only after every write succeeds.
  return std::all_of(InfoKeys().begin(), InfoKeys().end(), [&](const InfoKey& k) { return k.write(ini, options); }) &&
         ini.Save();
}

const std::vector<FormKey>& FormKeys() {
  using F = FormSettings;
  // Built by an immediately invoked lambda so that the font keys can be appended in a loop,
  // between the positions and the two trailing constants, in file order.
  static const std::vector<FormKey> keys = [] {
    std::vector<FormKey> k = {
        FormConstant(u"ftimer_h"_s, &F::ftimer_h, 373),
        FormConstant(u"ftimer_w"_s, &F::ftimer_w, 173),
        FormConstant(u"ftimer_l"_s, &F::ftimer_l, 0, true),
        FormConstant(u"ftimer_t"_s, &F::ftimer_t, 0, true),
        FormPlace(u"fmain_l"_s, &F::fmain_l),
        FormPlace(u"fmain_t"_s, &F::fmain_t),
        FormPlace(u"fsetup_l"_s, &F::fsetup_l),
        FormPlace(u"fsetup_t"_s, &F::fsetup_t),
    };
    for (size_t element = 0; element < kFontElementCount; ++element)
      for (FormKey& fk : FontKeys(element)) k.push_back(std::move(fk));
    k.push_back(FormConstant(u"ftimer_max"_s, &F::ftimer_max, 0));
    k.push_back(FormConstant(u"ftimer_present"_s, &F::ftimer_present, 0));
    return k;
  }();
  return keys;
}

// Starts from the struct's defaults, which the fallbacks in FormKeys repeat (373 and 173 for the
// timer window).
FormSettings ReadForm(const IniFile& ini) {
  FormSettings form;
  for (const FormKey& k : FormKeys()) k.read(ini, form);
  return form;
}

bool WriteForm(IniFile& ini, const FormSettings& form) {
  return std::all_of(FormKeys().begin(), FormKeys().end(), [&](const FormKey& k) { return k.write(ini, form); }) &&
         ini.Save();
}

RemoteSettings ReadRemote(const IniFile& ini) {
  RemoteSettings r;
  // Only an exact 1 turns the server on; 2 or text reads as off.
  r.enabled = ini.ReadInteger(kRemote, u"enabled"_s, 0) == 1;
  const int port = ini.ReadInteger(kRemote, u"port"_s, RemoteSettings::kDefaultPort);
  // A port outside 1..65535, e.g. 0 or 70000, falls back to kDefaultPort.
  r.port = RemoteSettings::ValidPort(port) ? port : RemoteSettings::kDefaultPort;
  r.lan = ini.ReadInteger(kRemote, u"lan"_s, 0) == 1;
  const QString token = ini.ReadString(kRemote, u"token"_s, QString());
  // Anything but a well-formed hash is no token: the commands stay refused.
  static const QRegularExpression hash(u"^sha256:[0-9a-f]{64}$"_s);
  // mid(7) drops the seven characters of "sha256:" and keeps the 64 hex digits; upper-case hex
  // fails the pattern and leaves no token.
  if (hash.match(token).hasMatch()) r.tokenHash = token.mid(7).toLatin1();
  QString hall;
  // The name is trimmed and control characters are dropped, and what remains is cut at
  // kMaxHallName QChars.
  for (QChar c : ini.ReadString(kRemote, u"hall"_s, QString()).trimmed())
    if (c.category() != QChar::Other_Control && hall.size() < RemoteSettings::kMaxHallName) hall += c;
  r.hall = hall;
  static const QRegularExpression mac(u"^hmac:[0-9a-f]{64}$"_s);
  // mid(5) drops "hmac:"; a value that fails the pattern leaves tournamentMac empty.
  if (const QString key = ini.ReadString(kRemote, u"tournamentKey"_s, QString()); mac.match(key).hasMatch())
    r.tournamentMac = key.mid(5).toLatin1();
  // The file keeps the list on one line with ';' between hosts, and WriteRemote turns the newlines
  // back into ';'.
  r.halls = ini.ReadString(kRemote, u"halls"_s, QString()).replace(u';', u'\n');
  return r;
}

// An empty hash or MAC is written as an empty string, which ReadRemote's patterns reject, so
// "none" survives a round trip. The && chain stops at the first failed write, and Save runs only
// after all of them succeed.
bool WriteRemote(IniFile& ini, const RemoteSettings& r) {
  return ini.WriteInteger(kRemote, u"enabled"_s, r.enabled ? 1 : 0) && ini.WriteInteger(kRemote, u"port"_s, r.port) &&
         ini.WriteInteger(kRemote, u"lan"_s, r.lan ? 1 : 0) &&
         ini.WriteString(kRemote, u"token"_s,
                         r.tokenHash.isEmpty() ? QString() : u"sha256:"_s + QString::fromLatin1(r.tokenHash)) &&
         ini.WriteString(kRemote, u"hall"_s, r.hall) &&
         ini.WriteString(kRemote, u"tournamentKey"_s,
                         r.tournamentMac.isEmpty() ? QString() : u"hmac:"_s + QString::fromLatin1(r.tournamentMac)) &&
         ini.WriteString(kRemote, u"halls"_s, QString(r.halls).replace(u'\n', u';')) && ini.Save();
}

}  // namespace settings
