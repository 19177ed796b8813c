// Answers of the groups, invites, profiles and ratings services read into
// what their clients hold: any answer bytes give either the whole reading
// (every value as received, the carried document parsed whole) or nothing,
// never a partly filled result.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "groups/groups.pb.h"
#include "invites/invites.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_invites.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "ratings/ratings.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/service_rules/GroupsListReading.h"
#include "schemas/service_rules/InvitesProfileReading.h"
#include "schemas/service_rules/PDataDiffReader.h"
#include "schemas/service_rules/RatingRecords.h"

using namespace FuzzSupport;
using ServiceRules::SelfListOutcome;

namespace {

// Works out the expected reading from the answer itself and compares it with the reader's. Only
// the first group counts; further entries have no effect on what is expected.
void GroupsSelfList(std::string_view bytes) {
  groups::GroupsSelfListResponse answer;
  if (!Parse(bytes, answer))
    return;
  const auto reading = ServiceRules::ReadGroupsSelfList(answer);
  if (answer.groups_size() == 0) {
    Check(reading.outcome == SelfListOutcome::NoGroup && !reading.held, "no entry, no group");
    return;
  }
  const auto& first = answer.groups(0);
  const auto profile = first.group().profiles().find(groups::ProfileTypeGroup);
  pdata::PDataGroup document;
  // A missing profile and an unreadable one differ. Without a profile the parse is skipped and the
  // document stays empty, which is still a held group; a profile that fails to parse must give
  // BadDocument.
  if (profile != first.group().profiles().end() && !Parse(profile->second.payload(), document)) {
    Check(reading.outcome == SelfListOutcome::BadDocument && !reading.held,
          "a bad group document holds nothing");
    return;
  }
  Check(reading.outcome == SelfListOutcome::Held && reading.held.has_value(), "a group is held");
  const auto& held = *reading.held;
  CheckEqual(held.group, first.group(), "the first group is held as received");
  Check(held.memberType == first.state(), "the state is kept as received");
  const bool hasDocument = profile != first.group().profiles().end();
  Check(held.hasDocument == hasDocument, "a document is held when one came");
  // Without a profile the expected version is 0, and the document compared below is the empty
  // default.
  Check(held.version == (hasDocument ? profile->second.version() : 0), "the document's version");
  CheckEqual(held.document, document, "the document is the one received");
}

// An answer without users must give no list at all rather than an empty one. Otherwise member i
// must match user i, so sorting, merging or skipping entries would fail.
void GroupMembers(std::string_view bytes) {
  groups::GroupUsersListResponse answer;
  if (!Parse(bytes, answer))
    return;
  const auto members = ServiceRules::MembersOf(answer);
  if (answer.users_size() == 0) {
    Check(!members, "no members, no group");
    return;
  }
  Check(members && members->size() == static_cast<size_t>(answer.users_size()),
        "one member per entry");
  for (int i = 0; i < answer.users_size(); ++i) {
    const auto& member = (*members)[static_cast<size_t>(i)];
    Check(member.userId == answer.users(i).userid() && member.memberType == answer.users(i).state(),
          "members in the answer's order, as received");
  }
}

// The data must be present exactly when the answer has a profile entry, its bytes parse and the
// parsed document has a version. A document that parses but lacks a version gives nothing.
void InvitesProfile(std::string_view bytes) {
  invites::GetProfileResponse answer;
  if (!Parse(bytes, answer))
    return;
  const auto data = ServiceRules::ReadInvitesProfile(answer);
  pdata::PDataInvites document;
  // The order matters: the parse fills the document, and has_version is asked only after it
  // succeeds. The comparisons below rely on that filled document.
  const bool readable = answer.has_profileentry() &&
                        Parse(answer.profileentry().profile(), document) && document.has_version();
  Check(data.has_value() == readable, "invites data only from a whole versioned document");
  if (data) {
    CheckEqual(data->invites, document.invites(), "the invites as received");
    // The version comes from inside the document here, whereas the group and shared profiles take
    // it from the entry around the payload.
    Check(data->version == document.version().ver(), "the document's own version");
  }
}

// Runs the shared profile reader on a held document and version, then checks that both are
// replaced together or both stay.
void SharedProfile(std::string_view bytes, uint64_t heldVersion) {
  profiles::GetProfileResponse answer;
  if (!Parse(bytes, answer))
    return;
  const auto& prototype = pdata::PDataShared::default_instance();
  auto held = Sentinel(prototype);
  // This is a reference into the held message, so the reader writes straight into it. The cast
  // relies on Sentinel giving a message of the prototype's own type.
  auto& shared = static_cast<pdata::PDataShared&>(*held);
  uint64_t version = heldVersion;
  const auto result = ServiceRules::ReadGetProfileResponse(answer, shared, version);
  const auto entry = answer.profiles().find(profiles::ProfileTypeKelvraShared);
  pdata::PDataShared document;
  // A missing profile and an unreadable one are treated alike: the result may be anything but
  // Replaced.
  if (entry == answer.profiles().end() || !Parse(entry->second.payload(), document)) {
    Check(result != ServiceRules::ProfileFetchResult::Replaced, "nothing to replace with");
    CheckEqual(shared, *Sentinel(prototype), "the held document stays");
    Check(version == heldVersion, "the held version stays");
    return;
  }
  Check(result == ServiceRules::ProfileFetchResult::Replaced, "a readable profile replaces");
  CheckEqual(shared, document, "the fetched document is held");
  // The fetched version is taken even when it is lower: with 9 held and an entry at 3, the held
  // version must become 3.
  Check(version == entry->second.version(), "its version is held");
}

// The search is repeated by a plain loop that stops at the first match, so of two entries with the
// same id the earlier one is expected.
void OwnRating(std::string_view bytes, const std::string& userId) {
  ratings::GetRecordsResponse answer;
  if (!Parse(bytes, answer))
    return;
  const auto* own = ServiceRules::OwnRecord(answer, userId);
  const ratings::GetRecordsResponse::Entry* expected = nullptr;
  for (const auto& entry : answer.ratingrecorditems()) {
    if (entry.userid() == userId) {
      expected = &entry;
      break;
    }
  }
  // Pointers are compared, not contents, so the reader must return the entry inside the answer, or
  // null when no entry has the id. An equal copy or a later duplicate would fail.
  Check(own == expected, "the player's record is the first with the player's id");
}

}  // namespace

// All values are drawn before the switch, whichever case uses them, so the input has the same
// layout for each service. The held version, 0 to 255, matters only to SharedProfile and the user
// id only to OwnRating. The answer bytes come last because they take everything that remains.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int which = in.ConsumeIntegralInRange(0, 4);
  const uint64_t heldVersion = in.ConsumeIntegral<uint8_t>();
  const std::string userId = in.ConsumeRandomLengthString(40);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  switch (which) {
    case 0:
      GroupsSelfList(bytes);
      break;
    case 1:
      GroupMembers(bytes);
      break;
    case 2:
      InvitesProfile(bytes);
      break;
    case 3:
      SharedProfile(bytes, heldVersion);
      break;
    default:
      OwnRating(bytes, userId);
      break;
  }
  return 0;
}
