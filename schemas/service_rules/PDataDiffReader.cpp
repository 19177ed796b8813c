/*
 * Brings a document held by the caller up to date from a diff or a fetched profile. The overloads
 * for each document kind fix the key and payload form and leave the work to ReadEntry; those that
 * take bytes first decode them in ParseThen. Nothing is kept between calls: document and version
 * are passed by reference, change together, and must be handed in as the same pair next time.
 */
#include "schemas/service_rules/PDataDiffReader.h"

#include <algorithm>
#include <limits>

#include "schemas/pdata_rules/DocumentDiff.h"

namespace ServiceRules {
namespace {

// WholeOrDelta lets IsDiff decide from the payload; AlwaysDelta skips that test, so a payload
// without a change list still has to follow the held version.
enum class PayloadForm { WholeOrDelta, AlwaysDelta };

// At most one of applied, refused and parseFailed is set; none is when the diff has no entry under
// ownKey.
template <class Document>
DiffReadResult<Document> ReadEntry(const events::PDataDiff& diff,
                                   uint32_t ownKey,
                                   PayloadForm form,
                                   DiffOrigin origin,
                                   Document& held,
                                   uint64_t& heldVersion) {
  DiffReadResult<Document> result;
  // Other keys are collected before the own entry is looked at, so they are listed even if that
  // entry is missing, refused or unreadable.
  for (const auto& [key, entry] : diff.diffs()) {
    if (key != ownKey)
      result.unsupportedKeys.push_back(key);
  }
  // Protobuf maps iterate in no fixed order; sorting makes the list repeatable.
  std::sort(result.unsupportedKeys.begin(), result.unsupportedKeys.end());

  auto own = diff.diffs().find(ownKey);
  if (own == diff.diffs().end())
    return result;
  const events::PDataDiff::ProfileDiff& entry = own->second;

  // Parsed into a separate message, so a failure cannot leave held half overwritten.
  Document payload;
  if (!payload.ParseFromString(entry.payload())) {
    result.parseFailed = true;
    return result;
  }
  const bool delta = form == PayloadForm::AlwaysDelta || PDataRules::IsDiff(payload);
  // With 7 held, a delta applies only at 8. A whole document at 12 applies from an answer and
  // moves the version to 12, but is refused from a push.
  const bool accepted =
      (!delta && origin == DiffOrigin::Answer) || FollowsVersion(heldVersion, entry.version());
  if (!accepted) {
    result.refused = true;
    return result;
  }
  // ApplyDiff has to run before the payload is moved into the result below.
  PDataRules::ApplyDiff(payload, held);
  heldVersion = entry.version();
  result.applied = std::move(payload);
  return result;
}

// Document appears only in the return type, so callers must name it; Read is deduced and runs only
// once the bytes have parsed.
template <class Document, class Read>
DiffReadResult<Document> ParseThen(std::string_view diffBytes, Read read) {
  events::PDataDiff diff;
  // Protobuf takes sizes as int; a larger buffer is no diff of ours.
  const bool fits = diffBytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max());
  // The size test comes first, so the cast to int cannot cut the length short.
  if (!fits || !diff.ParseFromArray(diffBytes.data(), static_cast<int>(diffBytes.size()))) {
    DiffReadResult<Document> failed;
    failed.parseFailed = true;
    return failed;
  }
  return read(diff);
}

}  // namespace

std::string UnsupportedPDataTypeWarning(uint32_t key) {
  return "unsupported pdata type " + std::to_string(key);
}

// A repeated version is refused as well as a gap: with 7 held, both 7 and 9 fail.
bool FollowsVersion(uint64_t held, uint64_t version) {
  return held != std::numeric_limits<uint64_t>::max() && version == held + 1;
}

DiffReadResult<pdata::PDataGameBase> ReadGameBaseDiff(const events::PDataDiff& diff,
                                                      DiffOrigin origin,
                                                      pdata::PDataGameBase& held,
                                                      uint64_t& heldVersion) {
  return ReadEntry(diff, kGameBaseDiffKey, PayloadForm::WholeOrDelta, origin, held, heldVersion);
}

DiffReadResult<pdata::PDataGameBase> ReadGameBaseDiff(std::string_view diffBytes,
                                                      DiffOrigin origin,
                                                      pdata::PDataGameBase& held,
                                                      uint64_t& heldVersion) {
  return ParseThen<pdata::PDataGameBase>(diffBytes, [&](const events::PDataDiff& diff) {
    return ReadGameBaseDiff(diff, origin, held, heldVersion);
  });
}

// Shared and group entries use the same key number, so the diff cannot show which kind it holds;
// the caller must choose the right reader.
DiffReadResult<pdata::PDataShared> ReadSharedDiff(const events::PDataDiff& diff,
                                                  DiffOrigin origin,
                                                  pdata::PDataShared& held,
                                                  uint64_t& heldVersion) {
  return ReadEntry(diff, kSharedDiffKey, PayloadForm::WholeOrDelta, origin, held, heldVersion);
}

DiffReadResult<pdata::PDataShared> ReadSharedDiff(std::string_view diffBytes,
                                                  DiffOrigin origin,
                                                  pdata::PDataShared& held,
                                                  uint64_t& heldVersion) {
  return ParseThen<pdata::PDataShared>(diffBytes, [&](const events::PDataDiff& diff) {
    return ReadSharedDiff(diff, origin, held, heldVersion);
  });
}

DiffReadResult<pdata::PDataGroup> ReadGroupDiff(const events::PDataDiff& diff,
                                                pdata::PDataGroup& held,
                                                uint64_t& heldVersion) {
  // Push has no effect of its own here, since the origin counts only for whole payloads.
  return ReadEntry(diff, kGroupDiffKey, PayloadForm::AlwaysDelta, DiffOrigin::Push, held,
                   heldVersion);
}

DiffReadResult<pdata::PDataGroup> ReadGroupDiff(std::string_view diffBytes,
                                                pdata::PDataGroup& held,
                                                uint64_t& heldVersion) {
  return ParseThen<pdata::PDataGroup>(diffBytes, [&](const events::PDataDiff& diff) {
    return ReadGroupDiff(diff, held, heldVersion);
  });
}

ProfileFetchResult ReadGetProfileResponse(const profiles::GetProfileResponse& response,
                                          pdata::PDataShared& held,
                                          uint64_t& heldVersion) {
  auto entry = response.profiles().find(profiles::ProfileTypeKelvraShared);
  if (entry == response.profiles().end())
    return ProfileFetchResult::NoSharedEntry;
  pdata::PDataShared document;
  if (!document.ParseFromString(entry->second.payload()))
    return ProfileFetchResult::ParseFailed;
  // Replaced outright, not merged through ApplyDiff, and without a version test, so the held
  // version may also go down. Later diffs must follow the version set here.
  held = std::move(document);
  heldVersion = entry->second.version();
  return ProfileFetchResult::Replaced;
}

}  // namespace ServiceRules
