/*
 * Checks a translation table and the package that searches several of them. A table is filled from
 * CSV text whose header supplies the languages, and it is asked by term and language code. A
 * package asks its tables in order, using its current language code. Many checks rest on the
 * difference between an unknown term and a known term with an empty text.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "shell/localization/LanguageSource.h"
#include "shell/localization/LocalizationPackage.h"

namespace {

using Localization::LanguageSource;
using Localization::LocalizationPackage;

TEST(LanguageSource, ImportsQuotedMultiLineCells) {
  LanguageSource source;
  // The text opens with a UTF-8 byte order mark, which must not become part of the first heading.
  // A heading such as "English [en]" gives a name and a code, while a bare "ru" is itself the
  // code.
  source.ImportCSV(
      "\xEF\xBB\xBFKey,Type,Desc,English [en],ru\r\n"
      "greet,Text,\"a, note\",\"Hello, \"\"chef\"\"\",\"Первая\nвторая\"\r\n"
      ",Text,,skipped,\r\n"
      "short,Text\r\n"
      "greet,Text,,Again,\r\n");
  ASSERT_EQ(source.Languages().size(), 2u);
  EXPECT_EQ(source.Languages()[0].Name, "English");
  EXPECT_EQ(source.Languages()[0].Code, "en");
  EXPECT_EQ(source.Languages()[1].Code, "ru");
  // Four records make two terms: the one with an empty key is skipped, and the second "greet"
  // takes the place of the first.
  EXPECT_EQ(source.TermCount(), 2u);
  // A repeated term keeps its last record.
  EXPECT_EQ(source.GetTranslation("greet", "en"), "Again");
  // The later record is used whole, so its empty Russian cell is not filled from the earlier one.
  EXPECT_EQ(source.GetTranslation("greet", "ru"), "");
  EXPECT_EQ(source.GetTranslation("short", "en"), "");
  // An unknown term gives no value at all, unlike "short", which exists and gives an empty text.
  EXPECT_EQ(source.GetTranslation("nope", "en"), std::nullopt);

  // Type and Desc may be left out. The quoted cells can be checked here because no later record
  // replaces them: doubled quotes become single and the line break stays inside the cell.
  source.ImportCSV("Key,en,ru\ngreet,\"Hello, \"\"chef\"\"\",\"Первая\nвторая\"");
  EXPECT_EQ(source.GetTranslation("greet", "en"), "Hello, \"chef\"");
  EXPECT_EQ(source.GetTranslation("greet", "ru"), "Первая\nвторая");
  // Import replaces: the old term is gone.
  EXPECT_FALSE(source.HasTerm("short"));
}

TEST(LanguageSource, MalformedTableThrowsAndKeepsTheOldData) {
  LanguageSource source;
  source.ImportCSV("Key,en\nkept,Kept\n");
  // In order: no header, an empty first heading, a quote that is not closed, and a language
  // heading with neither name nor code.
  const char* broken[] = {
      "",
      ",en\nx,y",
      "Key,en\nx,\"unterminated",
      "Key, [ ]\nx,y",
  };
  for (const char* text : broken) {
    EXPECT_THROW(source.ImportCSV(text), CoreGame::ArgumentException) << text;
    // This holds only if a failed import leaves the table as it was before the call.
    EXPECT_EQ(source.GetTranslation("kept", "en"), "Kept") << text;
  }
}

TEST(LanguageSource, MissingTranslationActions) {
  LanguageSource source;
  source.ImportCSV("Key,en,ru\nt,T,\n");
  EXPECT_EQ(source.GetTranslation("t", "ru"), "");
  // "de" is not a column, but the term exists, so the answer is the same as for an empty cell.
  EXPECT_EQ(source.GetTranslation("t", "de"), "");
  source.OnMissingTranslation = Localization::eMissingTranslationAction::ShowTerm;
  EXPECT_EQ(source.GetTranslation("t", "ru"), "t");
  EXPECT_EQ(source.GetTranslation("t", "en"), "T");
}

TEST(LocalizationPackage, FirstSourceWithTheTermAnswers) {
  LocalizationPackage package;
  ASSERT_EQ(package.GlobalSources().size(), 1u);
  package.GlobalSources()[0]->ImportCSV("Key,en\nboth,Global\nempty,\n");
  // The package takes ownership, and the returned reference is what RemoveSource later needs to
  // find the table.
  auto& loading = package.AddSource(std::make_unique<LanguageSource>());
  loading.OnMissingTranslation = Localization::eMissingTranslationAction::ShowTerm;
  loading.ImportCSV("Key,en\nboth,Loading\nloading_only,\n");
  package.SetCurrentLanguageCode("en");
  EXPECT_EQ(package.GetTranslation("both"), "Global");
  EXPECT_EQ(package.GetTranslation("empty"), "");
  // The action for missing texts belongs to the table that holds the term, so this shows the term
  // while "empty" from the global table stays empty.
  EXPECT_EQ(package.GetTranslation("loading_only"), "loading_only");
  EXPECT_EQ(package.GetTranslation("absent"), "");
  EXPECT_TRUE(package.HasTerm("loading_only"));
  EXPECT_EQ(package.GlobalSources().size(), 1u);

  // Taken back, the loading table answers nothing more, and only once.
  std::unique_ptr<LanguageSource> taken = package.RemoveSource(loading);
  // Ownership comes back with the pointer, so the reference stays valid for as long as this
  // pointer holds the table.
  ASSERT_EQ(taken.get(), &loading);
  EXPECT_FALSE(package.HasTerm("loading_only"));
  EXPECT_EQ(package.Sources().size(), 1u);
  EXPECT_EQ(package.RemoveSource(*taken), nullptr);
}

}  // namespace
