/*
 * Keeps one process-wide record of device facts and answers questions about it. Configure fills
 * the record; otherwise the first call of Info reads it from the system, and the getters that need
 * a fact go through Info, so they never meet an unset record. The time zone offset and the
 * advertising id are worked out here when the record holds none. Two tables tie language values to
 * their names and to locale codes. The shared state has no lock.
 */
#include "engine/platform/Device.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/Identity.h"

namespace Engine {

namespace {

struct DeviceState {
  std::optional<DeviceInfo> info;
  bool keepAwake = false;
  // Empty means that no id has been generated since the last Configure.
  std::string generatedAdvertisingId;
};

DeviceState& DeviceData() {
  static DeviceState state;
  return state;
}

// Indexed by the enumerator's value, so the order must match SystemLanguage exactly. Unknown stays
// last because the lookup falls back to the last element.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Unknown",
};

struct LocaleCode {
  std::string_view code;  // ISO 639-1 (and a few older or sibling codes)
  SystemLanguage language;
};

// Chinese has no row, since the lookup settles "zh" by region before it gets here. Several codes
// may share one language, as "no", "nb" and "nn" do.
constexpr LocaleCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, so each byte goes through
  // unsigned char.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  const auto index = static_cast<size_t>(language);
  // A value outside the enumeration gets the name of Unknown instead of reading past the table.
  return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // The views below point into this string, so it has to outlive them.
  const std::string lower = Lower(locale);
  // "pt_BR.UTF-8" is cut at index 2 and leaves "pt". Without a separator end is npos, and substr
  // keeps the whole text.
  const size_t end = lower.find_first_of("_-.@");
  const std::string_view code = std::string_view(lower).substr(0, end);
  if (code == "zh") {
    const std::string_view region =
        end == std::string::npos ? std::string_view() : std::string_view(lower).substr(end + 1);
    // Prefixes are compared because more may follow the region: "zh_TW.UTF-8" gives "tw.utf-8" and
    // "zh-Hant-HK" gives "hant-hk". Plain "zh" has an empty region and counts as simplified.
    const bool traditional = region.starts_with("tw") || region.starts_with("hk") ||
                             region.starts_with("mo") || region.starts_with("hant");
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const auto& entry : kCodes)
    if (entry.code == code)
      return entry.language;
  return SystemLanguage::Unknown;
}

void Device::Configure(DeviceInfo info) {
  DeviceState& s = DeviceData();
  s.info = std::move(info);
  // A generated id belongs to the old configuration; the next request draws a new one. The
  // keep-awake flag is left alone.
  s.generatedAdvertisingId.clear();
}

const DeviceInfo& Device::Info() {
  DeviceState& s = DeviceData();
  if (!s.info)
    s.info = DeviceInfo::FromSystem();
  return *s.info;
}

int32_t Device::UtcOffsetMinutes() {
  // This tests whether a value is present, so a configured offset of 0 is honoured.
  if (const auto& configured = Info().utcOffsetMinutes)
    return *configured;
  const std::time_t now = static_cast<std::time_t>(Time::UtcNowMs() / 1000);
  ::tzset();  // the zone may have changed since the last reading
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr)
    return 0;
  // tm_gmtoff is in seconds east of UTC and includes daylight saving: 19800 becomes 330, and
  // -12600 becomes -210.
  return static_cast<int32_t>(local.tm_gmtoff / 60);
}

void Device::SetKeepAwake(bool on) {
  DeviceData().keepAwake = on;
}

bool Device::KeepAwake() {
  return DeviceData().keepAwake;
}

const std::string& Device::AdvertisingIdOrGenerated() {
  const DeviceInfo& info = Info();
  if (info.advertisingId)
    return *info.advertisingId;
  DeviceState& s = DeviceData();
  // Generated only on demand and then kept, so repeated calls agree. TryGetAdvertisingId still
  // reports nullopt meanwhile.
  if (s.generatedAdvertisingId.empty())
    s.generatedAdvertisingId = GenerateId();
  return s.generatedAdvertisingId;
}

std::string Device::GenerateId() {
  return Identity::NewUuid();
}

}  // namespace Engine
