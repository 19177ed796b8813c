#pragma once
// Reading a versioned events.PDataDiff into a held document. Each reader
// takes the entry under its own document kind and skips every other key
// (listed, ascending, in unsupportedKeys; the caller logs each with
// UnsupportedPDataTypeWarning):
// - game base: key 2 (tavrel.ProfileTypeGameBase), PDataGameBase;
// - shared:    key 1 (profiles.ProfileTypeKelvraShared), PDataShared;
// - group:     key 1 (groups.ProfileTypeGroup), PDataGroup.
// Version rule: a delta (a payload whose change list names a field) applies
// only when its Version is exactly the held version plus one. A whole
// game-base or shared document applies from an answer at any version and
// from a push only at the held version plus one. A group payload is always
// read as a delta. Nothing follows the largest version, so a held version of
// 2^64 - 1 refuses every entry instead of wrapping to 0.
// An applied entry goes through PDataRules::ApplyDiff, the held version
// becomes the entry's Version and the parsed payload is returned for the
// caller's document-changed event. A refused entry changes nothing and sets
// `refused`: the caller fetches its documents whole again. A payload that
// does not parse changes nothing and sets `parseFailed`. Empty diff bytes
// are a diff without entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/base_events.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"

namespace ServiceRules {

enum class DiffOrigin { Answer, Push };

inline constexpr uint32_t kGameBaseDiffKey = 2;
inline constexpr uint32_t kSharedDiffKey = 1;
inline constexpr uint32_t kGroupDiffKey = 1;

template <class Document>
struct DiffReadResult {
  std::optional<Document> applied;
  bool refused = false;
  bool parseFailed = false;
  std::vector<uint32_t> unsupportedKeys;
};

// "unsupported pdata type 3".
std::string UnsupportedPDataTypeWarning(uint32_t key);

// True when `version` is the one that follows `held`.
bool FollowsVersion(uint64_t held, uint64_t version);

DiffReadResult<pdata::PDataGameBase> ReadGameBaseDiff(const events::PDataDiff& diff,
                                                      DiffOrigin origin,
                                                      pdata::PDataGameBase& held,
                                                      uint64_t& heldVersion);
DiffReadResult<pdata::PDataGameBase> ReadGameBaseDiff(std::string_view diffBytes,
                                                      DiffOrigin origin,
                                                      pdata::PDataGameBase& held,
                                                      uint64_t& heldVersion);

DiffReadResult<pdata::PDataShared> ReadSharedDiff(const events::PDataDiff& diff,
                                                  DiffOrigin origin,
                                                  pdata::PDataShared& held,
                                                  uint64_t& heldVersion);
DiffReadResult<pdata::PDataShared> ReadSharedDiff(std::string_view diffBytes,
                                                  DiffOrigin origin,
                                                  pdata::PDataShared& held,
                                                  uint64_t& heldVersion);

DiffReadResult<pdata::PDataGroup> ReadGroupDiff(const events::PDataDiff& diff,
                                                pdata::PDataGroup& held,
                                                uint64_t& heldVersion);
DiffReadResult<pdata::PDataGroup> ReadGroupDiff(std::string_view diffBytes,
                                                pdata::PDataGroup& held,
                                                uint64_t& heldVersion);

enum class ProfileFetchResult { Replaced, NoSharedEntry, ParseFailed };

// A fetched profile: the entry under key 1 replaces the held shared
// document and its version, whatever the version; without that entry (or
// with one that does not parse) the held document stays as it is.
ProfileFetchResult ReadGetProfileResponse(const profiles::GetProfileResponse& response,
                                          pdata::PDataShared& held,
                                          uint64_t& heldVersion);

}  // namespace ServiceRules
