#pragma once
// LocalizationManager: the text of a text id in the current language, and the
// UI's small formatted texts (times, progress, inline icons, numbers).
//
// - Init(default) keeps the default code, then makes current the code saved
//   under "AppLangugage" in the key-value storage, or the default when none
//   is saved (or no storage is installed).
// - SetLanguageCode(code): current and saved under "AppLangugage", with its
//   culture (else invariant); the package reads it at once only when it holds
//   it (or none yet), else after its import (LocalizationEvents.h).
// - GetText(id): "" for an empty id; else the package's translation (right-
//   to-left fixed, digits kept in order); a missing or empty translation
//   gives the id itself and warns "LocalizationManager haven't text_key: '<id>'"
//   once per id for the life of the process.
// - IsHaveText(id): the package knows the term (its translation may be empty).
// - Translations are data: they are only ever formats for CoreGame's
//   CompositeFormatter, which never throws; a malformed placeholder in a
//   translation stays in the text as written.
// Static, main thread only; the package and storage are installed non-owning.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/IKeyValueStorage.h"
#include "core/logging/ILog.h"
#include "core/text/TextValue.h"
#include "core/timing/TimeData.h"
#include "shell/localization/CultureInfo.h"

namespace Kelvra::Game {

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  static constexpr std::string_view cAppLanguageCodeKey = "AppLangugage";
  static constexpr std::array<std::string_view, 3> PauseTextKeys{"[pause]", "[Pause]", "[PAUSE]"};

  static constexpr std::string_view cSmileText = "<sprite name=\"{0}\">";
  static constexpr std::string_view cSmileTextTint = "<sprite name=\"{0}\" tint=1>";
  static constexpr std::string_view cTimerWithClock = "<sprite name=\"wait_time\" tint=1>{0}";
  static constexpr std::string_view cTimeText_Common_Days = "TIME_COMMON_DAYS";
  static constexpr std::string_view cTimeText_Common_Days_Hours = "TIME_COMMON_DAYS_HOURS";
  static constexpr std::string_view cTimeText_Common_Hours = "TIME_COMMON_HOURS";
  static constexpr std::string_view cTimeText_Common_Hours_Minutes = "TIME_COMMON_HOURS_MINUTES";
  static constexpr std::string_view cTimeText_Common_Minutes = "TIME_COMMON_MINUTES";
  static constexpr std::string_view cTimeText_Common_Minutes_Seconds =
      "TIME_COMMON_MINUTES_SECONDS";
  static constexpr std::string_view cTimeText_Common_Seconds = "TIME_COMMON_SECONDS";
  static constexpr std::string_view cCommon_Progress = "m_common_progress";
  static constexpr std::string_view cSmallCaps = "<smallcaps>{0}</smallcaps>";
  static constexpr std::string_view cColor = "<color=#{0}>{1}</color>";

  // The "Localization" logger; the localisation loading step logs to it too.
  static CoreGame::ILog& LocalizationLog();

  // Empty until Init.
  static const std::string& DefaultLanguageCode();
  static const std::string& CurrentLanguageCode();
  static const CultureInfo& CurrentCultureInfo();

  static void Init(std::string_view defaultLanguageCode);
  static void SetLanguageCode(std::string_view languageCode);

  static std::string GetText(std::string_view textId);
  // The same text written into `into`, whose storage is kept (a text shown
  // again and again copies nothing); `textId` must not view `into`.
  static void GetText(std::string_view textId, std::string& into);
  static bool IsHaveText(std::string_view textId);

  static std::string GetSmile(std::string_view smileName, bool tint);
  static std::string GetProgressString(const CoreGame::TextValue& value1,
                                       const CoreGame::TextValue& value2);
  static std::string GetTimeString(CoreGame::Duration time);
  static std::string GetTimeString_WithClock(CoreGame::Duration time);
  // The same texts written over `out`, reusing its storage: a countdown
  // written every frame allocates nothing once its text has been as long.
  static void FormatTimeString(std::string& out, CoreGame::Duration time);
  static void FormatTimeString_WithClock(std::string& out, CoreGame::Duration time);
  static std::string GetPercentString(float percentNormalized);
  static std::string GetNumericText(int32_t value);

  // The local key-value store (the shell's AppStorage); none by default.
  static void SetStorage(IKeyValueStorage* storage);

  // The text id a time span is shown with.
  static std::string_view TimeTextId(CoreGame::Duration time);
};

}  // namespace Kelvra::Game
