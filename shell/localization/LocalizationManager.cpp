/*
 * Keeps the language choice in one process-wide state and turns text ids into shown text through
 * the current localization package. Init settles which code to use and passes it to
 * SetLanguageCode, which brings the state, package, storage and culture into line before it raises
 * the change event. GetText is the lookup beneath the progress and time texts, which use the
 * translation as a format and fill in the numbers.
 */
#include "shell/localization/LocalizationManager.h"

#include <memory>
#include <set>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationPackage.h"

namespace Kelvra::Game {

namespace {

struct State {
  std::string defaultLanguageCode;
  // The requested code; it can differ from the package's own current code while the package still
  // lacks that language.
  std::string currentLanguageCode;
  CultureInfo currentCultureInfo = CultureInfo::Invariant();
  // Ids already warned about; only grows, so each is warned once.
  std::set<std::string, std::less<>> errorKeys;
  IKeyValueStorage* storage = nullptr;
};

State& S() {
  static State state;
  return state;
}

void ReportMissing(std::string_view textId) {
  auto& keys = S().errorKeys;
  // The set's transparent comparison looks the view up without building a string, so a repeated
  // miss costs only the search.
  if (keys.find(textId) != keys.end())
    return;
  keys.emplace(textId);
  std::string message = "LocalizationManager haven't text_key: '";
  message += textId;
  message += "'";
  LocalizationManager::LocalizationLog().Warn(message);
}

// Whether the package can show `code`'s texts now: a source holds that
// language, or nothing is imported yet (the loading step imports it).
bool PackageHolds(std::string_view code) {
  bool anyLanguage = false;
  for (const auto& source : Localization::LocalizationPackage::Current().Sources()) {
    if (source->GetLanguageIndex(code) >= 0)
      return true;
    anyLanguage = anyLanguage || !source->Languages().empty();
  }
  // With no language in any source, as in a new package with its one empty source, the answer is
  // true, so the package gets the code before the import.
  return !anyLanguage;
}

}  // namespace

CoreGame::ILog& LocalizationManager::LocalizationLog() {
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("Localization");
  return *log;
}

const std::string& LocalizationManager::DefaultLanguageCode() {
  return S().defaultLanguageCode;
}

// The reference is to the live state: a later SetLanguageCode changes what the caller sees, so
// copy the code to compare old with new.
const std::string& LocalizationManager::CurrentLanguageCode() {
  return S().currentLanguageCode;
}

const CultureInfo& LocalizationManager::CurrentCultureInfo() {
  return S().currentCultureInfo;
}

void LocalizationManager::SetStorage(IKeyValueStorage* storage) {
  S().storage = storage;
}

// SetStorage has to come before this call, or a saved code is not read. SetLanguageCode also
// writes the code back, so a first run with storage saves the default.
void LocalizationManager::Init(std::string_view defaultLanguageCode) {
  S().defaultLanguageCode = defaultLanguageCode;
  if (S().storage != nullptr) {
    SetLanguageCode(S().storage->Get(cAppLanguageCodeKey, defaultLanguageCode));
  } else {
    SetLanguageCode(defaultLanguageCode);
  }
}

void LocalizationManager::SetLanguageCode(std::string_view languageCode) {
  S().currentLanguageCode = languageCode;
  // A language the package lacks keeps the table held until the loading
  // step imports the new one: until then its texts, never bare ids.
  Localization::LocalizationPackage& package = Localization::LocalizationPackage::Current();
  const bool reads = PackageHolds(languageCode);
  // Worked out before the package's code is overwritten below. With the package at "en", setting
  // "en" again gives false and raises no event.
  const bool switched = reads && package.CurrentLanguageCode() != languageCode;
  if (reads)
    package.SetCurrentLanguageCode(languageCode);
  if (S().storage != nullptr)
    S().storage->Add(cAppLanguageCodeKey, languageCode);
  auto culture = CultureInfo::GetCultureInfo(languageCode);
  S().currentCultureInfo = culture ? std::move(*culture) : CultureInfo::Invariant();
  // Raised last, so a listener that reads texts, the code or the culture from here finds the new
  // ones.
  if (switched)
    LanguageTextsChangedEvent().Invoke();
}

std::string LocalizationManager::GetText(std::string_view textId) {
  std::string text;
  GetText(textId, text);
  return text;
}

void LocalizationManager::GetText(std::string_view textId, std::string& into) {
  if (textId.empty()) {
    into.clear();
    return;
  }
  // An unknown term and an empty translation both leave `into` empty, so the one test below covers
  // both.
  Localization::LocalizationPackage::Current().GetTranslation(textId, true, into);
  if (!into.empty())
    return;
  ReportMissing(textId);
  into.assign(textId);
}

bool LocalizationManager::IsHaveText(std::string_view textId) {
  if (textId.empty())
    return false;
  return Localization::LocalizationPackage::Current().HasTerm(textId);
}

std::string LocalizationManager::GetSmile(std::string_view smileName, bool tint) {
  return CoreGame::CompositeFormatter::Format(tint ? cSmileTextTint : cSmileText, {smileName});
}

std::string LocalizationManager::GetProgressString(const CoreGame::TextValue& value1,
                                                   const CoreGame::TextValue& value2) {
  const CoreGame::TextValue args[] = {value1, value2};
  // When the translation is missing, GetText returns the id, which has no placeholders, so the two
  // values do not appear in the result.
  return CoreGame::CompositeFormatter::Format(GetText(cCommon_Progress), args);
}

// Picks the id by the largest nonzero unit and the one just below it; smaller units are dropped.
// For example, 3605000 ms is 1 hour, 0 minutes and 5 seconds, which gives the hours id alone. Zero
// and negative times fall through to the seconds id.
std::string_view LocalizationManager::TimeTextId(CoreGame::Duration time) {
  const int64_t ms = time.count();
  const int64_t days = ms / 86400000;
  const int64_t hours = (ms / 3600000) % 24;
  const int64_t minutes = (ms / 60000) % 60;
  const int64_t seconds = (ms / 1000) % 60;
  if (days >= 1)
    return hours >= 1 ? cTimeText_Common_Days_Hours : cTimeText_Common_Days;
  if (hours >= 1)
    return minutes >= 1 ? cTimeText_Common_Hours_Minutes : cTimeText_Common_Hours;
  if (minutes >= 1)
    return seconds >= 1 ? cTimeText_Common_Minutes_Seconds : cTimeText_Common_Minutes;
  return cTimeText_Common_Seconds;
}

std::string LocalizationManager::GetTimeString(CoreGame::Duration time) {
  std::string out;
  FormatTimeString(out, time);
  return out;
}

std::string LocalizationManager::GetTimeString_WithClock(CoreGame::Duration time) {
  std::string out;
  FormatTimeString_WithClock(out, time);
  return out;
}

void LocalizationManager::FormatTimeString(std::string& out, CoreGame::Duration time) {
  const int64_t ms = time.count();
  // The order is fixed as days {0}, hours {1}, minutes {2}, seconds {3}, whichever id is chosen;
  // translations refer to the parts by these numbers.
  const CoreGame::TextValue parts[] = {ms / 86400000, (ms / 3600000) % 24, (ms / 60000) % 60,
                                       (ms / 1000) % 60};
  // The translation is a format of its own, filled with the parts.
  static std::string format;
  // The static buffer still holds the previous call's format, and AppendFormat adds to what is
  // there.
  format.clear();
  const CoreGame::TextValue translation[] = {GetText(TimeTextId(time))};
  // Two passes: the translation is first wrapped as a plain value, so its own placeholders survive
  // for the second. With the translation "{2}m {3}s", 90000 ms gives "<smallcaps>{2}m
  // {3}s</smallcaps>" and then "<smallcaps>1m 30s</smallcaps>".
  CoreGame::CompositeFormatter::AppendFormat(format, cSmallCaps, translation);
  out.clear();
  CoreGame::CompositeFormatter::AppendFormat(out, format, parts);
}

void LocalizationManager::FormatTimeString_WithClock(std::string& out, CoreGame::Duration time) {
  // The clock's format is its icon followed by the time alone.
  constexpr std::string_view cPlaceholder = "{0}";
  // The code below cuts off the placeholder and appends the time instead of formatting, which
  // works only while "{0}" ends the constant and is its only brace; another shape stops the build.
  static_assert(cTimerWithClock.ends_with(cPlaceholder) &&
                cTimerWithClock.find_first_of("{}") ==
                    cTimerWithClock.size() - cPlaceholder.size());
  static std::string timeText;
  FormatTimeString(timeText, time);
  out.assign(cTimerWithClock.substr(0, cTimerWithClock.size() - cPlaceholder.size()));
  out.append(timeText);
}

std::string LocalizationManager::GetPercentString(float percentNormalized) {
  const float percent = percentNormalized * 100.0f;
  std::string out;
  // Shows at most one decimal and no trailing zero: 0.256 gives "25.6%" and 0.5 gives "50%". The
  // input is not clamped, so 1.5 gives "150%".
  CoreGame::CompositeFormatter::AppendValue(out, static_cast<double>(percent), "0.#");
  out.push_back('%');
  return out;
}

// Integer division cuts rather than rounds: 1999 gives "1K" and 999999 gives "999K". Negative
// values take the first branch and are written in full.
std::string LocalizationManager::GetNumericText(int32_t value) {
  if (value < 1000)
    return std::to_string(value);
  if (value < 1000000)
    return std::to_string(value / 1000) + "K";
  return std::to_string(value / 1000000) + "M";
}

}  // namespace Kelvra::Game
