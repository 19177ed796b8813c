#pragma once
// ApplyPDataDiff: the one road by which a service client applies a pdata
// diff to the document it holds (the game-base document of the game-logic
// service, the shared one of the profile service).
//
// The diff is read under the document's own key (ServiceRules::ReadGameBaseDiff
// or ReadSharedDiff) into the held document, or into a scratch one before
// the first load; each other key is logged with UnsupportedPDataTypeWarning
// and a payload that does not parse with "pdata diff does not parse". An
// applied whole document becomes the held one (a delta before the first
// load has nothing to apply to); the held version follows and `changed`
// gets (held document, applied payload). Returns true when the documents
// must be fetched whole again: a refused entry, a payload that does not
// parse, or a delta before the first load. Main thread only.
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/logging/ILog.h"
#include "net/services/PDataWrapper.h"
#include "schemas/pdata_rules/DocumentDiff.h"
#include "schemas/service_rules/PDataDiffReader.h"

namespace KelvraLib::Impl {

namespace detail {

inline ServiceRules::DiffReadResult<pdata::PDataGameBase> ReadHeldDiff(
    std::string_view diffBytes,
    ServiceRules::DiffOrigin origin,
    pdata::PDataGameBase& held,
    uint64_t& heldVersion) {
  return ServiceRules::ReadGameBaseDiff(diffBytes, origin, held, heldVersion);
}

inline ServiceRules::DiffReadResult<pdata::PDataShared> ReadHeldDiff(
    std::string_view diffBytes,
    ServiceRules::DiffOrigin origin,
    pdata::PDataShared& held,
    uint64_t& heldVersion) {
  return ServiceRules::ReadSharedDiff(diffBytes, origin, held, heldVersion);
}

}  // namespace detail

template <class Document, class Changed>
bool ApplyPDataDiff(PDataWrapper<Document>& held,
                    std::string_view diffBytes,
                    bool fromEvent,
                    CoreGame::ILog& log,
                    Changed&& changed) {
  const auto origin = fromEvent ? ServiceRules::DiffOrigin::Push : ServiceRules::DiffOrigin::Answer;
  Document scratch;
  Document& target = held.PData ? *held.PData : scratch;
  uint64_t version = held.Version;
  auto result = detail::ReadHeldDiff(diffBytes, origin, target, version);
  for (uint32_t key : result.unsupportedKeys)
    log.Warn(ServiceRules::UnsupportedPDataTypeWarning(key));
  bool reload = result.refused;
  if (result.parseFailed) {
    log.Warn("pdata diff does not parse");
    reload = true;
  }
  if (result.applied) {
    if (!held.PData && PDataRules::IsDiff(*result.applied)) {
      // A delta has nothing to apply to before the first load.
      reload = true;
    } else {
      if (!held.PData)
        held.PData = std::move(scratch);
      held.Version = version;
      changed(*held.PData, &*result.applied);
    }
  }
  return reload;
}

}  // namespace KelvraLib::Impl
