// Versioned player-data diffs (answers and pushes) read into a held
// document, checked against the rule stated in the reader's header rather
// than its code: a diff that does not parse, has no entry of the document's
// kind or is refused changes nothing; an applied whole document replaces the
// held one; an applied delta changes exactly the listed top-level fields to
// the payload's and nothing else; the held version follows the entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "events/base_events.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/pdata_rules/DocumentDiff.h"
#include "schemas/service_rules/PDataDiffReader.h"

using namespace FuzzSupport;
using ServiceRules::DiffOrigin;

namespace {

// The one version with no successor: adding 1 to it wraps to 0.
constexpr uint64_t kLastVersion = std::numeric_limits<uint64_t>::max();

// Compares the documents record by record, where a key is a field number plus a flag for unknown
// fields. Keys are gathered from all three documents, so a field that vanished from the held
// document or newly appeared in it is checked as well.
template <class Document>
void CheckDelta(const Document& payload, const Document& before, const Document& after) {
  std::set<uint32_t> listed;
  for (uint32_t n : payload.changedfields().changedfields())
    listed.insert(n);
  const auto* descriptor = Document::descriptor();
  const auto was = TopLevelRecords(before);
  const auto now = TopLevelRecords(after);
  const auto sent = TopLevelRecords(payload);
  std::set<RecordKey> keys;
  for (const auto* records : {&was, &now, &sent})
    for (const auto& [key, bytes] : *records)
      keys.insert(key);
  // A missing record reads as an empty string. A listed field that the payload lacks must
  // therefore be missing from the held document afterwards, not keep its old value.
  const auto at = [](const std::map<RecordKey, std::string>& records, const RecordKey& key) {
    auto it = records.find(key);
    return it == records.end() ? std::string() : it->second;
  };
  for (const RecordKey& key : keys) {
    const auto [number, unknown] = key;
    const bool declared = descriptor->FindFieldByNumber(static_cast<int>(number)) != nullptr;
    // A listed number is copied from the known fields if the type declares it, and from the
    // unknown ones if it does not. With field 3 declared and listed, the key (3, false) must match
    // the payload, while (3, true) must keep its old bytes.
    const bool copied = listed.count(number) > 0 && (declared != unknown);
    if (copied) {
      Check(at(now, key) == at(sent, key), "a listed field is the payload's");
    } else {
      Check(at(now, key) == at(was, key), "an unlisted field keeps its value");
    }
  }
}

// Draws a held document, its version and a diff from the input, runs one reader on them and checks
// the outcome. The draws must keep their order, because the diff takes all bytes that remain. With
// alwaysDelta set, a payload never counts as a whole document.
template <class Document, class Read>
void ReadOne(FuzzedDataProvider& in, uint32_t ownKey, bool alwaysDelta, Read read) {
  const DiffOrigin origin = in.ConsumeBool() ? DiffOrigin::Answer : DiffOrigin::Push;
  const uint8_t pick = in.ConsumeIntegral<uint8_t>();
  // Versions stay within 0 to 7 so that an entry's version often lands on the next one: pick 10
  // gives 2. Only pick 255 gives the last version.
  const uint64_t versionBefore = pick == 0xFF ? kLastVersion : pick % 8;
  Document held;
  // A failed parse can leave some fields filled, so the document is cleared and the run goes on
  // from an empty one.
  if (!Parse(in.ConsumeRandomLengthString(512), held))
    held.Clear();
  const std::string diffBytes = in.ConsumeRemainingBytesAsString();

  // The reader changes held and version in place, so both starting values are kept for the checks
  // below.
  const Document before = held;
  uint64_t version = versionBefore;
  const auto result = read(diffBytes, origin, held, version);

  Check(std::is_sorted(result.unsupportedKeys.begin(), result.unsupportedKeys.end()),
        "unsupported keys ascend");
  Check(std::find(result.unsupportedKeys.begin(), result.unsupportedKeys.end(), ownKey) ==
            result.unsupportedKeys.end(),
        "the own key is not unsupported");
  // This also covers a diff that is neither refused nor unparsed, such as one without the own
  // entry.
  if (!result.applied) {
    CheckEqual(held, before, "an entry not applied changes nothing");
    Check(version == versionBefore, "an entry not applied keeps the version");
    Check(!(result.refused && result.parseFailed), "refused or unparsed, not both");
    return;
  }
  Check(!result.refused && !result.parseFailed, "an applied entry is neither refused nor unparsed");

  // The diff is parsed again here, so the expected values do not come from the reader. The
  // iterator found below points into this message, which must outlive it.
  events::PDataDiff diff;
  Check(Parse(diffBytes, diff), "an applied diff parses");
  const auto entry = diff.diffs().find(ownKey);
  Check(entry != diff.diffs().end(), "an applied diff has the own entry");
  Document payload;
  Check(Parse(entry->second.payload(), payload), "an applied payload parses");
  CheckEqual(*result.applied, payload, "the applied payload is returned");
  Check(version == entry->second.version(), "the held version becomes the entry's");

  const bool delta = alwaysDelta || PDataRules::IsDiff(payload);
  // From version 4 only 5 follows. Without the first test, an entry with version 0 would count as
  // following the last version, because the sum wraps.
  const bool follows = versionBefore != kLastVersion && version == versionBefore + 1;
  Check(follows || (!delta && origin == DiffOrigin::Answer),
        "only a whole document from an answer applies at any version");
  if (!delta) {
    CheckEqual(held, payload, "a whole document replaces the held one");
  } else if (!PDataRules::IsDiff(payload)) {
    // Reached only with alwaysDelta set. The document stays as it was, yet the version has already
    // been checked to have moved to the entry's.
    CheckEqual(held, before, "a group payload without a list changes nothing");
  } else {
    CheckDelta(payload, before, held);
  }
}

}  // namespace

// Each case pairs a document type with its own diff key and reader. The lambdas give the readers
// one common signature, so ReadOne can check them all alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      ReadOne<pdata::PDataGameBase>(
          in, ServiceRules::kGameBaseDiffKey, false,
          [](std::string_view bytes, DiffOrigin origin, auto& held, uint64_t& version) {
            return ServiceRules::ReadGameBaseDiff(bytes, origin, held, version);
          });
      break;
    case 1:
      ReadOne<pdata::PDataShared>(
          in, ServiceRules::kSharedDiffKey, false,
          [](std::string_view bytes, DiffOrigin origin, auto& held, uint64_t& version) {
            return ServiceRules::ReadSharedDiff(bytes, origin, held, version);
          });
      break;
    default:
      // The group reader takes no origin, so the lambda drops it. Since alwaysDelta is true, an
      // applied group entry must carry the next version whichever origin was drawn.
      ReadOne<pdata::PDataGroup>(
          in, ServiceRules::kGroupDiffKey, true,
          [](std::string_view bytes, DiffOrigin, auto& held, uint64_t& version) {
            return ServiceRules::ReadGroupDiff(bytes, held, version);
          });
      break;
  }
  return 0;
}
