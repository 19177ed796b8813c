// Reading versioned player-data diffs into held documents.
#include <limits>

#include <gtest/gtest.h>

#include "schemas/service_rules/PDataDiffReader.h"
#include "schemas/support/MessageEquality.h"

namespace {

using namespace ServiceRules;

// Wraps any document type as the single entry of a diff: the payload is stored as serialised
// bytes, so the reader has to parse twice, first the diff and then the payload. The profile id and
// owner are fixed filler that no test checks.
events::PDataDiff DiffWith(uint32_t key,
                           uint64_t version,
                           const google::protobuf::Message& payload) {
  events::PDataDiff diff;
  auto& entry = (*diff.mutable_diffs())[key];
  entry.set_version(version);
  entry.set_payload(payload.SerializeAsString());
  entry.set_profileid(77);
  entry.set_ownerid("owner");
  return diff;
}

pdata::PDataShared SharedWithLang(const std::string& lang) {
  pdata::PDataShared doc;
  doc.mutable_settings()->mutable_languagedata()->set_lang(lang);
  return doc;
}

// The change list is what turns a document into a delta. Number 3 is the settings field, so only
// that field is to be taken over, while the same document without a list counts as a whole one.
pdata::PDataShared SharedDelta(const std::string& lang) {
  pdata::PDataShared delta = SharedWithLang(lang);
  delta.mutable_changedfields()->add_changedfields(3);
  return delta;
}

// Fills two fields on purpose: a delta for the settings must leave the "music" entry in place,
// while a whole document without client settings must remove it.
pdata::PDataShared HeldShared() {
  pdata::PDataShared held = SharedWithLang("en");
  held.mutable_clientsettings()->add_entries()->set_name("music");
  return held;
}

TEST(PDataDiffReader, DeltaAppliesOnlyAtTheNextVersion) {
  struct Case {
    uint64_t version;
    bool applies;
  };
  // The held version is 4, so 5 is the next one, 4 a repeat, 3 an older one and 6 a skip over 5. A
  // delta only makes sense on top of its direct predecessor, whichever way it arrived, so both
  // origins expect the same result.
  for (const Case c : {Case{5, true}, Case{4, false}, Case{3, false}, Case{6, false}}) {
    for (DiffOrigin origin : {DiffOrigin::Answer, DiffOrigin::Push}) {
      // Document and version are both written by the reader, so each round starts from fresh ones.
      pdata::PDataShared held = HeldShared();
      uint64_t version = 4;
      auto result =
          ReadSharedDiff(DiffWith(1, c.version, SharedDelta("de")), origin, held, version);
      EXPECT_EQ(result.applied.has_value(), c.applies) << c.version;
      EXPECT_EQ(result.refused, !c.applies) << c.version;
      EXPECT_EQ(version, c.applies ? c.version : 4u);
      EXPECT_EQ(held.settings().languagedata().lang(), c.applies ? "de" : "en");
      // Unlisted fields stay.
      EXPECT_EQ(held.clientsettings().entries_size(), 1);
    }
  }
}

TEST(PDataDiffReader, WholeDocumentFromAnAnswerAtAnyVersionFromAPushOnlyNext) {
  pdata::PDataShared held = HeldShared();
  uint64_t version = 4;
  // An answer may jump from 4 to 40 because a whole document doesn't build on the held one.
  auto answer =
      ReadSharedDiff(DiffWith(1, 40, SharedWithLang("fr")), DiffOrigin::Answer, held, version);
  ASSERT_TRUE(answer.applied);
  EXPECT_EQ(version, 40u);
  // Equality with a document that has no client settings shows that the held one was replaced, not
  // merged: the "music" entry is gone.
  EXPECT_TRUE(SchemaSupport::MessagesEqual(held, SharedWithLang("fr")));

  // With 40 held, a pushed whole document at 50 is refused and "fr" stays. Only 41, the direct
  // successor, is taken from a push.
  auto push =
      ReadSharedDiff(DiffWith(1, 50, SharedWithLang("it")), DiffOrigin::Push, held, version);
  EXPECT_FALSE(push.applied);
  EXPECT_TRUE(push.refused);
  EXPECT_EQ(held.settings().languagedata().lang(), "fr");

  auto next =
      ReadSharedDiff(DiffWith(1, 41, SharedWithLang("it")), DiffOrigin::Push, held, version);
  ASSERT_TRUE(next.applied);
  EXPECT_EQ(version, 41u);
  EXPECT_EQ(held.settings().languagedata().lang(), "it");
}

TEST(PDataDiffReader, ListedButAbsentFieldBecomesAbsent) {
  pdata::PDataShared held = HeldShared();
  uint64_t version = 1;
  pdata::PDataShared delta;
  // Number 4 is the client settings field, which the delta lists but does not contain. Being
  // listed is enough to clear it, while the unlisted settings keep "en".
  delta.mutable_changedfields()->add_changedfields(4);
  ASSERT_TRUE(ReadSharedDiff(DiffWith(1, 2, delta), DiffOrigin::Push, held, version).applied);
  EXPECT_FALSE(held.has_clientsettings());
  EXPECT_EQ(held.settings().languagedata().lang(), "en");
}

TEST(PDataDiffReader, OtherKeysAreSkippedAndNamed) {
  pdata::PDataGameBase held;
  held.mutable_stats()->set_flowlevel(1);
  uint64_t version = 9;
  pdata::PDataGameBase delta;
  delta.mutable_changedfields()->add_changedfields(3);
  delta.mutable_stats()->set_flowlevel(2);
  // Key 2 is the one this reader takes. Entry 1 also carries version 10, the one that would follow
  // 9, yet it's passed over because of its key.
  events::PDataDiff diff = DiffWith(2, 10, delta);
  (*diff.mutable_diffs())[1].set_version(10);
  (*diff.mutable_diffs())[7].set_version(3);

  auto result = ReadGameBaseDiff(diff.SerializeAsString(), DiffOrigin::Push, held, version);
  ASSERT_TRUE(result.applied);
  EXPECT_EQ(held.stats().flowlevel(), 2u);
  EXPECT_EQ(version, 10u);
  // Protobuf maps have no defined iteration order, so this exact comparison relies on the keys
  // being reported in ascending order.
  EXPECT_EQ(result.unsupportedKeys, (std::vector<uint32_t>{1, 7}));
  EXPECT_EQ(UnsupportedPDataTypeWarning(1), "unsupported pdata type 1");
}

TEST(PDataDiffReader, EmptyDiffChangesNothing) {
  pdata::PDataGameBase held;
  held.mutable_stats()->set_flowlevel(3);
  const pdata::PDataGameBase before = held;
  uint64_t version = 2;
  // Zero bytes are a valid protobuf message without entries. The outcome is therefore none of
  // applied, refused or failed, and the caller must not take a missing document for a refusal.
  auto result = ReadGameBaseDiff(std::string_view(), DiffOrigin::Answer, held, version);
  EXPECT_FALSE(result.applied);
  EXPECT_FALSE(result.refused);
  EXPECT_FALSE(result.parseFailed);
  EXPECT_TRUE(result.unsupportedKeys.empty());
  EXPECT_EQ(version, 2u);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(held, before));
}

TEST(PDataDiffReader, BrokenBytesChangeNothing) {
  pdata::PDataShared held = HeldShared();
  uint64_t version = 1;
  // A length-delimited field running past the end.
  auto outer =
      ReadSharedDiff(std::string_view("\x0A\x05\x08", 3), DiffOrigin::Answer, held, version);
  EXPECT_TRUE(outer.parseFailed);

  events::PDataDiff diff;
  auto& entry = (*diff.mutable_diffs())[1];
  entry.set_version(2);
  // Field 3 claims nine bytes and only one follows. The diff around it is well formed and version
  // 2 would follow 1, so the failure can only come from parsing the payload.
  entry.set_payload(std::string("\x1A\x09\x01", 3));
  auto inner = ReadSharedDiff(diff, DiffOrigin::Answer, held, version);
  EXPECT_TRUE(inner.parseFailed);
  EXPECT_FALSE(inner.applied);
  EXPECT_EQ(version, 1u);
  // A payload that fails halfway must leave no partly read fields in the held document.
  EXPECT_TRUE(SchemaSupport::MessagesEqual(held, HeldShared()));
}

TEST(PDataDiffReader, LargestVersionDoesNotWrap) {
  EXPECT_TRUE(FollowsVersion(4, 5));
  // Adding 1 to the largest 64-bit value wraps to 0, so a plain "held + 1 == next" would accept 0
  // here.
  EXPECT_FALSE(FollowsVersion(std::numeric_limits<uint64_t>::max(), 0));
  EXPECT_TRUE(FollowsVersion(std::numeric_limits<uint64_t>::max() - 1,
                             std::numeric_limits<uint64_t>::max()));

  pdata::PDataGroup held;
  uint64_t version = std::numeric_limits<uint64_t>::max();
  pdata::PDataGroup delta;
  delta.mutable_changedfields()->add_changedfields(3);
  auto result = ReadGroupDiff(DiffWith(1, 0, delta), held, version);
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(version, std::numeric_limits<uint64_t>::max());
}

TEST(PDataDiffReader, GroupPayloadIsAlwaysADelta) {
  pdata::PDataGroup held;
  held.mutable_tokens()->add_actualtokens()->set_count(5);
  uint64_t version = 7;

  // No change list: nothing copied, yet the version moves on.
  pdata::PDataGroup bare;
  // Competition progress is filled but not listed as changed, so it's ignored. In a shared
  // document the missing list would instead have meant a whole replacement.
  bare.mutable_competitionprogress();
  auto moved = ReadGroupDiff(DiffWith(1, 8, bare), held, version);
  ASSERT_TRUE(moved.applied);
  EXPECT_EQ(version, 8u);
  EXPECT_EQ(held.tokens().actualtokens_size(), 1);
  EXPECT_FALSE(held.has_competitionprogress());

  // The same version again, an older one or a skip: fetch the groups again.
  for (uint64_t v : {8ull, 7ull, 10ull}) {
    // Document and version carry over between rounds, so each refusal has to leave version 8
    // behind for the next round and for the delta at 9 below.
    auto refused = ReadGroupDiff(DiffWith(1, v, bare), held, version);
    EXPECT_TRUE(refused.refused) << v;
    EXPECT_EQ(version, 8u);
  }

  pdata::PDataGroup delta;
  // Field 3 holds the tokens. The delta lists it without a value, which removes the held token.
  delta.mutable_changedfields()->add_changedfields(3);
  auto applied = ReadGroupDiff(DiffWith(1, 9, delta), held, version);
  ASSERT_TRUE(applied.applied);
  EXPECT_FALSE(held.has_tokens());
  EXPECT_EQ(version, 9u);
}

TEST(PDataDiffReader, ProfileFetchTakesKeyOneOnly) {
  pdata::PDataShared held = HeldShared();
  uint64_t version = 3;
  // An entry under key 0 must not be taken, even though its version 99 is far ahead of the held 3.
  profiles::GetProfileResponse none;
  (*none.mutable_profiles())[0].set_version(99);
  EXPECT_EQ(ReadGetProfileResponse(none, held, version), ProfileFetchResult::NoSharedEntry);
  EXPECT_EQ(version, 3u);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(held, HeldShared()));

  profiles::GetProfileResponse response = none;
  auto& entry = (*response.mutable_profiles())[1];
  // The leap from 3 to the largest version shows that a fetched profile isn't held to the
  // next-version rule of pushes and deltas.
  entry.set_version(std::numeric_limits<uint64_t>::max());
  entry.set_payload(SharedWithLang("pl").SerializeAsString());
  // The round trip through bytes hands the reader a message as it would come off the wire, with
  // the key 0 entry still beside key 1.
  profiles::GetProfileResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(response.SerializeAsString()));
  EXPECT_EQ(ReadGetProfileResponse(parsed, held, version), ProfileFetchResult::Replaced);
  EXPECT_EQ(version, std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(SchemaSupport::MessagesEqual(held, SharedWithLang("pl")));
}

}  // namespace
