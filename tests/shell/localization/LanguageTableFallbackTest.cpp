// A partly translated table completed from the default language's table:
// the result reads back through a language source as the language's own
// text where it has one and the fallback's elsewhere, cells with separators,
// quotes and line breaks included.
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "shell/localization/LanguageSource.h"
#include "shell/localization/LanguageTableFallback.h"

namespace {

using Localization::LanguageSource;
using Localization::LanguageTableWithFallback;

constexpr const char* kEnglish =
    "Key,Type,Desc,English [en]\n"
    "hello,Text,,Hello\n"
    "quoted,Text,,\"Say \"\"hi\"\", chef\nand smile\"\n"
    "empty_here,Text,,Only English\n"
    "only_en,Text,,Just English\n";

TEST(LanguageTableFallback, OwnTextsWinAndEveryOtherTermReadsTheFallback) {
  const std::string table = LanguageTableWithFallback(
      "Key,Deutsch [de]\nhello,Hallo\nempty_here,\nonly_de,Nur Deutsch\n", "de", kEnglish, "en");
  LanguageSource source;
  source.ImportCSV(table);
  ASSERT_EQ(source.Languages().size(), 1u);
  EXPECT_EQ(source.Languages()[0].Name, "Deutsch");
  EXPECT_EQ(source.Languages()[0].Code, "de");
  struct Case {
    const char* term;
    const char* text;
  };
  for (const Case& c :
       {Case{"hello", "Hallo"}, Case{"empty_here", "Only English"}, Case{"only_en", "Just English"},
        Case{"only_de", "Nur Deutsch"}, Case{"quoted", "Say \"hi\", chef\nand smile"}}) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(source.GetTranslation(c.term, "de"), c.text);
  }
  EXPECT_EQ(source.TermCount(), 5u);
}

TEST(LanguageTableFallback, ATableWithoutTheLanguagesColumnOrAMalformedOneIsRefused) {
  EXPECT_THROW(LanguageTableWithFallback("Key,fr\nhello,Bonjour\n", "de", kEnglish, "en"),
               CoreGame::ArgumentException);
  EXPECT_THROW(LanguageTableWithFallback("Key,de\nhello,\"Hallo\n", "de", kEnglish, "en"),
               CoreGame::ArgumentException);
  EXPECT_THROW(LanguageTableWithFallback("Key,de\nhello,Hallo\n", "de", "", "en"),
               CoreGame::ArgumentException);
}

}  // namespace
