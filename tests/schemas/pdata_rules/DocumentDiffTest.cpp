/*
 * Checks how a received document is applied to a held one. PDataRules::IsDiff tells a whole
 * document from a diff by whether changedfields lists at least one number, and
 * PDataRules::ApplyDiff then changes the held message in place. For a diff, the listed top-level
 * fields are replaced or cleared; without a list, a PDataGameBase or PDataShared payload replaces
 * everything, while a PDataGroup payload changes nothing. The messages are built afresh in each
 * test, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "schemas/pdata_rules/DocumentDiff.h"
#include "schemas/support/MessageEquality.h"

namespace {

using pdata::PDataGameBase;

PDataGameBase Held() {
  PDataGameBase d;
  // Present but empty, which is also how ApplyDiff leaves the list after a diff. That lets a diff
  // that changes nothing be compared with a fresh Held() as a whole message.
  d.mutable_changedfields();
  d.mutable_version()->set_ver(4);
  d.mutable_stats()->set_flowlevel(5);
  d.mutable_stats()->set_accountlevel(1);
  d.mutable_inventory()->add_envobjects()->set_envobjtypeid("chair");
  d.mutable_recipes()->add_list()->set_recipetypeid(1);
  auto* t = d.mutable_tokens()->add_actualtokens();
  t->set_tokentypeid("coins");
  t->set_count(10);
  return d;
}

// With an empty argument list changedfields would never be created, and the result would count as
// a whole document instead of a diff.
PDataGameBase DiffListing(std::initializer_list<uint32_t> numbers) {
  PDataGameBase d;
  for (uint32_t n : numbers)
    d.mutable_changedfields()->add_changedfields(n);
  return d;
}

TEST(DocumentDiff, WholeOrDiff) {
  PDataGameBase noList;
  noList.mutable_stats();
  PDataGameBase emptyList = noList;
  emptyList.mutable_changedfields();
  EXPECT_FALSE(PDataRules::IsDiff(noList));
  EXPECT_FALSE(PDataRules::IsDiff(emptyList));
  EXPECT_TRUE(PDataRules::IsDiff(DiffListing({3})));

  // Replacement is total: the version, inventory, recipes and tokens that Held() sets must go too,
  // since neither payload carries them.
  for (const PDataGameBase* whole : {&noList, &emptyList}) {
    PDataGameBase held = Held();
    PDataRules::ApplyDiff(*whole, held);
    EXPECT_TRUE(SchemaSupport::MessagesEqual(held, *whole));
  }
}

TEST(DocumentDiff, ListedFieldAbsentInDiffBecomesAbsent) {
  PDataGameBase held = Held();
  // Number 4 is inventory in PDataGameBase. The diff lists it but carries no value, and that
  // combination is how a deletion is expressed.
  PDataRules::ApplyDiff(DiffListing({4}), held);
  EXPECT_FALSE(held.has_inventory());
  EXPECT_TRUE(held.has_stats());
}

TEST(DocumentDiff, ListedFieldsAreReplacedWholeAndOthersKept) {
  PDataGameBase diff = DiffListing({3, 7});
  // flowlevel stays unset here, so the held value 5 must read 0 afterwards. A protobuf MergeFrom
  // would have kept the 5.
  diff.mutable_stats()->set_accountlevel(2);
  diff.mutable_tokens()->add_actualtokens()->set_tokentypeid("gems");
  diff.mutable_recipes()->add_list()->set_recipetypeid(99);  // present but not listed: ignored
  diff.mutable_version()->set_ver(5);                        // not listed either

  PDataGameBase held = Held();
  PDataRules::ApplyDiff(diff, held);
  EXPECT_EQ(held.stats().accountlevel(), 2u);
  EXPECT_EQ(held.stats().flowlevel(), 0u) << "no merging into the held Stats";
  ASSERT_EQ(held.tokens().actualtokens_size(), 1);
  EXPECT_EQ(held.tokens().actualtokens(0).tokentypeid(), "gems");
  EXPECT_EQ(held.recipes().list(0).recipetypeid(), 1u);
  EXPECT_EQ(held.version().ver(), 4u);
  // The numbers listed in the diff, 3 and 7, must not stay in the held document; otherwise IsDiff
  // would take the held document itself for a diff.
  EXPECT_TRUE(held.has_changedfields());
  EXPECT_EQ(held.changedfields().changedfields_size(), 0);
  EXPECT_TRUE(held.has_inventory());

  // Listing a number twice gives the same result as once.
  PDataGameBase twice = DiffListing({3, 3, 7});
  *twice.mutable_stats() = diff.stats();
  *twice.mutable_tokens() = diff.tokens();
  PDataGameBase heldTwice = Held();
  PDataRules::ApplyDiff(twice, heldTwice);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(heldTwice, held));
}

// A list holding nothing but unusable numbers still makes the message a diff. If it were taken for
// a whole document, the held one would be wiped.
TEST(DocumentDiff, NumbersThatNameNoFieldChangeNothing) {
  // 23 lies just past the fields 1 to 22, 536870912 is one above the largest field number protobuf
  // allows, and 4294967295 turns into -1 when converted to a 32-bit int.
  for (uint32_t n : {0u, 23u, 536870912u, 4294967295u}) {
    PDataGameBase diff = DiffListing({n});
    // Present but not listed, so the 77 must not reach the held stats.
    diff.mutable_stats()->set_accountlevel(77);
    PDataGameBase held = Held();
    PDataRules::ApplyDiff(diff, held);
    EXPECT_TRUE(SchemaSupport::MessagesEqual(held, Held())) << n;
  }
}

TEST(DocumentDiff, SharedDocument) {
  pdata::PDataShared held;
  auto& settings = *held.mutable_settings();
  settings.mutable_namedata()->set_name("Ann");
  settings.mutable_languagedata()->set_lang("en");
  settings.mutable_gdprdata()->set_agreement(true);
  held.mutable_clientsettings()->add_entries()->set_name("k");

  pdata::PDataShared languageOnly;
  // In PDataShared number 3 is settings. Replacement works on top-level fields, so the new
  // settings bring only languagedata and the held namedata and gdprdata disappear with the old
  // record.
  languageOnly.mutable_changedfields()->add_changedfields(3);
  languageOnly.mutable_settings()->mutable_languagedata()->set_lang("ru");
  pdata::PDataShared afterLanguage = held;
  PDataRules::ApplyDiff(languageOnly, afterLanguage);
  EXPECT_EQ(afterLanguage.settings().languagedata().lang(), "ru");
  EXPECT_FALSE(afterLanguage.settings().has_namedata());
  EXPECT_FALSE(afterLanguage.settings().has_gdprdata());
  EXPECT_EQ(afterLanguage.clientsettings().entries_size(), 1);

  pdata::PDataShared dropClient;
  // Number 4 is clientsettings here. It is listed without a value and therefore cleared, while the
  // unlisted settings stay complete.
  dropClient.mutable_changedfields()->add_changedfields(4);
  pdata::PDataShared afterDrop = held;
  PDataRules::ApplyDiff(dropClient, afterDrop);
  EXPECT_FALSE(afterDrop.has_clientsettings());
  EXPECT_EQ(afterDrop.settings().namedata().name(), "Ann");

  pdata::PDataShared emptyWhole;
  // An empty list does not make a diff, so this blank message counts as a whole document and
  // clears both held records.
  emptyWhole.mutable_changedfields();
  pdata::PDataShared replaced = held;
  PDataRules::ApplyDiff(emptyWhole, replaced);
  EXPECT_FALSE(replaced.has_settings());
  EXPECT_FALSE(replaced.has_clientsettings());
  EXPECT_TRUE(PDataRules::IsDiff(dropClient));
  EXPECT_FALSE(PDataRules::IsDiff(pdata::PDataShared()));
}

// PDataGroup departs from the other two documents: without listed numbers its payload is ignored
// instead of replacing the held one. Once a number is listed, it follows the usual rule and the
// unlisted fields are kept.
TEST(DocumentDiff, GroupPayloadWithoutListChangesNothing) {
  pdata::PDataGroup held;
  held.mutable_tokens()->add_actualtokens()->set_count(3);
  held.mutable_competitionprogress()->mutable_competitiondata()->set_score(8);

  pdata::PDataGroup empty;
  // An empty tokens record is present, so the comparison would also catch a payload that was
  // applied without a list.
  empty.mutable_tokens();
  pdata::PDataGroup afterEmpty = held;
  PDataRules::ApplyDiff(empty, afterEmpty);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(afterEmpty, held));

  pdata::PDataGroup tokens;
  tokens.mutable_changedfields()->add_changedfields(3);
  tokens.mutable_tokens()->add_actualtokens()->set_count(4);
  PDataRules::ApplyDiff(tokens, held);
  EXPECT_EQ(held.tokens().actualtokens(0).count(), 4u);
  EXPECT_EQ(held.competitionprogress().competitiondata().score(), 8u);
}

}  // namespace
