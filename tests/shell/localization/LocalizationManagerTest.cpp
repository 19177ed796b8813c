/*
 * Drives the static localization manager against an in-memory store and one package of
 * translations. The manager keeps its language between calls, so the fixture installs the store
 * and package, runs Init, and detaches both afterwards. Text requests are answered from the
 * package in the current language; progress and time strings then use that text as a format
 * pattern. Captured log events show which ids were reported, and allocation counts check the calls
 * that write into a caller's buffer.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/MemoryStorage.h"

namespace {

using Kelvra::Game::LocalizationManager;
using namespace std::chrono_literals;

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // Package, store and texts have to be in place before Init, which looks up the saved code and
  // passes the language on to the package. In the time patterns {0} is days, {1} hours, {2}
  // minutes and {3} seconds, and a pattern uses just the parts its id names.
  void SetUp() override {
    Localization::LocalizationPackage::SetCurrent(&package);
    LocalizationManager::SetStorage(&storage);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en],Russian [ru],ar\n"
        "hello,Text,,Hello,Привет,مرحبا\n"
        "only_en,Text,,Just English,,\n"
        "empty_everywhere,Text,,,,\n"
        "m_common_progress,Text,,{0}/{1},{0} из {1},\n"
        "TIME_COMMON_DAYS,,,{0}d,,\n"
        "TIME_COMMON_DAYS_HOURS,,,{0}d {1}h,,\n"
        "TIME_COMMON_HOURS,,,{1}h,,\n"
        "TIME_COMMON_HOURS_MINUTES,,,{1}h {2}m,,\n"
        "TIME_COMMON_MINUTES,,,{2}m,,\n"
        "TIME_COMMON_MINUTES_SECONDS,,,{2}m {3}s,,\n"
        "TIME_COMMON_SECONDS,,,{3}s,,\n"
        "broken_format,,,{0 of {1}},,\n"
        "long_line,Text,,A customer's line longer than a short text,,\n");
    // Nothing is saved yet, so this settles on "en" and writes it to the store. A test that counts
    // writes has to clear this one first.
    LocalizationManager::Init("en");
  }
  void TearDown() override {
    // Both calls were given addresses of fixture members, so they are reset before those members
    // are destroyed.
    LocalizationManager::SetStorage(nullptr);
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  // Collects the messages of the "Localization" logger whatever their level; a test that cares
  // about the level looks at the events themselves.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : capture.EventsOf("Localization"))
      out.push_back(e.Msg());
    return out;
  }

  Localization::LocalizationPackage package;
  NetTest::MemoryStorage storage;
  CoreGame::ScopedLogCapture capture;
};

TEST_F(LocalizationManagerTest, InitUsesTheSavedCodeAndSavesItAgain) {
  // The key has to be used exactly as it stands: a code stored under another spelling would not be
  // found, and the default would win.
  storage.values["AppLangugage"] = "ru";
  storage.writes.clear();
  LocalizationManager::Init("en");
  EXPECT_EQ(LocalizationManager::DefaultLanguageCode(), "en");
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "ru");
  EXPECT_EQ(package.CurrentLanguageCode(), "ru");
  // The code is written once even though the same value was already stored.
  ASSERT_EQ(storage.writes.size(), 1u);
  EXPECT_EQ(storage.writes[0], (std::pair<std::string, std::string>{"AppLangugage", "ru"}));
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Привет");
  // The culture follows the language, so Russian brings the decimal comma.
  EXPECT_EQ(LocalizationManager::CurrentCultureInfo().NumberDecimalSeparator, ",");
}

TEST_F(LocalizationManagerTest, InitWithNothingSavedUsesAndSavesTheDefault) {
  // The Init call in SetUp is the one under test here.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  EXPECT_EQ(storage.values.at("AppLangugage"), "en");
  EXPECT_EQ(LocalizationManager::CurrentCultureInfo().Name, "en");
}

TEST_F(LocalizationManagerTest, UnknownCultureFallsBackToTheProcessCulture) {
  LocalizationManager::SetLanguageCode("xx-not-a-culture");
  // A code without a known culture is not an error; number formatting falls back to the process
  // culture, which equals the invariant one here.
  EXPECT_EQ(LocalizationManager::CurrentCultureInfo(), Kelvra::Game::CultureInfo::Invariant());
  LocalizationManager::SetLanguageCode("ru-RU");
  EXPECT_EQ(LocalizationManager::CurrentCultureInfo().Name, "ru-RU");
  EXPECT_EQ(LocalizationManager::CurrentCultureInfo().NumberDecimalSeparator, ",");
}

TEST_F(LocalizationManagerTest, GetTextWarnsOncePerMissingId) {
  // An empty id asks for nothing, so it gives empty text and no warning.
  EXPECT_EQ(LocalizationManager::GetText(""), "");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
  // The id is used in this test alone, because the memory of reported ids outlives the fixture.
  // Asking for it in an earlier test would use up the one warning expected here.
  EXPECT_EQ(LocalizationManager::GetText("gmt_missing_once"), "gmt_missing_once");
  EXPECT_EQ(LocalizationManager::GetText("gmt_missing_once"), "gmt_missing_once");
  // Warned once per process, whatever the language.
  LocalizationManager::SetLanguageCode("ru");
  EXPECT_EQ(LocalizationManager::GetText("gmt_missing_once"), "gmt_missing_once");
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"LocalizationManager haven't text_key: 'gmt_missing_once'"});
  ASSERT_EQ(capture.EventsOf("Localization").size(), 1u);
  EXPECT_EQ(capture.EventsOf("Localization")[0].level, CoreGame::Level::WARN);
}

TEST_F(LocalizationManagerTest, EmptyTranslationGivesTheIdWhileTheTermExists) {
  LocalizationManager::SetLanguageCode("ru");
  // The question is whether the term exists, not whether it has text, so even a row with no
  // translation at all answers yes.
  EXPECT_TRUE(LocalizationManager::IsHaveText("only_en"));
  // An empty cell is treated like a missing id: the id itself is shown and a warning is logged.
  EXPECT_EQ(LocalizationManager::GetText("only_en"), "only_en");
  EXPECT_TRUE(LocalizationManager::IsHaveText("empty_everywhere"));
  EXPECT_FALSE(LocalizationManager::IsHaveText("gmt_nowhere"));
  EXPECT_FALSE(LocalizationManager::IsHaveText(""));
  // The checks with IsHaveText leave no warning, though one of them asked for an unknown id.
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"LocalizationManager haven't text_key: 'only_en'"});
}

TEST_F(LocalizationManagerTest, RightToLeftTextIsFixedKeepingDigitsAndTags) {
  using Localization::LocalizationPackage;
  LocalizationManager::SetLanguageCode("ar");
  EXPECT_EQ(LocalizationManager::GetText("hello"), "ابحرم");
  // The pieces come out in reverse order, while a digit run, a placeholder or a tag keeps its own
  // characters in order. Here ab, 123, <b>, {0}, </b> become </b>, {0}, <b>, 123, ba.
  EXPECT_EQ(LocalizationPackage::RtlFix("ab 123 <b>{0}</b>"), "</b>{0}<b> 123 ba");
  // Each line is turned on its own, so the first line remains first.
  EXPECT_EQ(LocalizationPackage::RtlFix("ab\ncd"), "ba\ndc");
  EXPECT_FALSE(LocalizationPackage::IsRightToLeft("en"));
  // The region part of the code does not matter.
  EXPECT_TRUE(LocalizationPackage::IsRightToLeft("he-IL"));
}

// A text read into a caller's buffer is the returned text, whatever the
// buffer held, and a text read again takes nothing from the heap.
TEST_F(LocalizationManagerTest, TextReadIntoABufferIsTheReturnedTextAndReusesItsStorage) {
  for (const char* language : {"en", "ru", "ar"}) {
    LocalizationManager::SetLanguageCode(language);
    for (const char* id :
         {"", "hello", "only_en", "empty_everywhere", "long_line", "gmt_missing_into"}) {
      // The buffer starts with other text, so a call that appended, or left it alone for an empty
      // result, would be noticed.
      std::string into = "a longer text left over from the last message shown";
      LocalizationManager::GetText(id, into);
      EXPECT_EQ(into, LocalizationManager::GetText(id)) << language << " " << id;
    }
  }
  LocalizationManager::SetLanguageCode("en");
  std::string into;
  // This uncounted read grows the buffer to the longest text used below.
  LocalizationManager::GetText("long_line", into);
  // Counting starts after the growth. The short text followed by the long one shows that shrinking
  // the content does not give the storage up.
  const CoreGameTest::ScopedAllocationCounter allocations;
  LocalizationManager::GetText("hello", into);
  LocalizationManager::GetText("long_line", into);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(into, "A customer's line longer than a short text");
}

TEST_F(LocalizationManagerTest, SmilesAndProgress) {
  EXPECT_EQ(LocalizationManager::GetSmile("coin", false), "<sprite name=\"coin\">");
  EXPECT_EQ(LocalizationManager::GetSmile("coin", true), "<sprite name=\"coin\" tint=1>");
  EXPECT_EQ(LocalizationManager::GetProgressString(3, 10), "3/10");
  // The two arguments may differ in type, and a fraction is written with a point in English.
  EXPECT_EQ(LocalizationManager::GetProgressString(1.5, "x"), "1.5/x");
  LocalizationManager::SetLanguageCode("ru");
  EXPECT_EQ(LocalizationManager::GetProgressString(3, 10), "3 из 10");
}

struct TimeCase {
  CoreGame::Duration time;
  std::string_view id;
  const char* text;
};

TEST_F(LocalizationManagerTest, TimeStringPicksItsIdByTheSetComponents) {
  // The span is split into days, hours, minutes and seconds. The id names the largest part above
  // zero, plus the next lower part if that is above zero too. For 1h 30s the minutes are zero, so
  // just the hours show; for 24h 59min the hours are zero, so just the days. For -90s the parts
  // are -1 minute and -30 seconds, neither above zero, which leaves the seconds pattern.
  const TimeCase cases[] = {
      {0ms, "TIME_COMMON_SECONDS", "<smallcaps>0s</smallcaps>"},
      {1h, "TIME_COMMON_HOURS", "<smallcaps>1h</smallcaps>"},
      {1h + 30s, "TIME_COMMON_HOURS", "<smallcaps>1h</smallcaps>"},
      {59min + 59s, "TIME_COMMON_MINUTES_SECONDS", "<smallcaps>59m 59s</smallcaps>"},
      {5min, "TIME_COMMON_MINUTES", "<smallcaps>5m</smallcaps>"},
      {2h + 3min, "TIME_COMMON_HOURS_MINUTES", "<smallcaps>2h 3m</smallcaps>"},
      {48h + 3h, "TIME_COMMON_DAYS_HOURS", "<smallcaps>2d 3h</smallcaps>"},
      // Lower components are dropped, not rounded.
      {24h + 59min, "TIME_COMMON_DAYS", "<smallcaps>1d</smallcaps>"},
      {999ms, "TIME_COMMON_SECONDS", "<smallcaps>0s</smallcaps>"},
      // A negative span sets nothing.
      {-90s, "TIME_COMMON_SECONDS", "<smallcaps>-30s</smallcaps>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalizationManager::TimeTextId(c.time), c.id) << c.time.count();
    EXPECT_EQ(LocalizationManager::GetTimeString(c.time), c.text) << c.time.count();
  }
  // The clock form is the tinted "wait_time" smile put directly before the ordinary time string.
  EXPECT_EQ(LocalizationManager::GetTimeString_WithClock(5min),
            "<sprite name=\"wait_time\" tint=1><smallcaps>5m</smallcaps>");

  // Written over one reused text, longest and shortest in turn, the texts
  // are the same; once the text has been as long, a pass allocates nothing.
  std::string text = "left over from an earlier, much longer text";
  std::string clock;
  // The first pass lets both buffers grow to their longest text, so its count is not checked; the
  // second must find enough room.
  for (int pass = 0; pass < 2; ++pass) {
    size_t allocations = 0;
    for (const auto& c : cases) {
      // The count is taken around the two format calls alone, because the comparisons below build
      // strings of their own.
      const size_t before = CoreGameTest::ThreadAllocationCount();
      LocalizationManager::FormatTimeString(text, c.time);
      LocalizationManager::FormatTimeString_WithClock(clock, c.time);
      allocations += CoreGameTest::ThreadAllocationCount() - before;
      EXPECT_EQ(text, c.text) << c.time.count();
      EXPECT_EQ(clock, std::string("<sprite name=\"wait_time\" tint=1>") + c.text);
    }
    if (pass == 1) {
      EXPECT_EQ(allocations, 0u);
    }
  }
}

TEST_F(LocalizationManagerTest, MalformedTranslationFormatStaysAsWritten) {
  // Translations are data: a broken placeholder neither throws nor injects.
  package.GlobalSources()[0]->ImportCSV(
      "Key,en\nm_common_progress,{0 of {1}} {2}\nTIME_COMMON_SECONDS,{3}s {{ {0:D999999999}\n");
  // With 1 and 2 as arguments, "{0 of " is no placeholder and stays, {1} becomes 2, the spare
  // brace stays, and {2} stays because there is no third argument.
  EXPECT_EQ(LocalizationManager::GetProgressString(1, 2), "{0 of 2} {2}");
  // The oversized width must not raise an exception; the resulting text is left open.
  EXPECT_NO_THROW(LocalizationManager::GetTimeString(1s));
}

TEST(LocalizationManagerNumbers, PercentAndNumericTexts) {
  // The argument is a fraction of one, and a decimal shows just when it is needed: 12.5% but 50%.
  EXPECT_EQ(LocalizationManager::GetPercentString(0.125f), "12.5%");
  EXPECT_EQ(LocalizationManager::GetPercentString(0.5f), "50%");
  EXPECT_EQ(LocalizationManager::GetPercentString(1.0f), "100%");
  EXPECT_EQ(LocalizationManager::GetPercentString(0.0f), "0%");
  // Values are cut, not rounded, so 999999 is 999K and 2500000 is 2M. Numbers below a thousand,
  // negative ones included, are written in full.
  const std::pair<int32_t, const char*> numbers[] = {
      {999, "999"},    {1000, "1K"},    {1999, "1K"},     {999999, "999K"},
      {1000000, "1M"}, {2500000, "2M"}, {-5000, "-5000"}, {0, "0"},
  };
  for (const auto& [value, text] : numbers)
    EXPECT_EQ(LocalizationManager::GetNumericText(value), text) << value;
}

}  // namespace
