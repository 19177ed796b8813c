// The offline save pair as the transport reads it at start-up. The first
// byte says which of the two files exist (bit 0 the game document, bit 1
// the shared profile); the rest is the game text, a NUL, the shared text.
// Any input gives either a complete pair with nothing to set aside, or no
// pair and a reason for every file that exists; a loaded pair saves and
// loads again to itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "requests/transports/offline/OfflinePdataFiles.h"
#include "schemas/value_rules/SavedPdata.h"

using namespace FuzzSupport;
using CoreGame::NetTransports::Impl::Offline::OfflinePdataFiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t present = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\0');
  std::optional<std::string> base;
  std::optional<std::string> shared;
  if (present & 1)
    base = rest.substr(0, split);
  if (present & 2)
    shared = split == std::string::npos ? std::string() : rest.substr(split + 1);

  const OfflinePdataFiles::ParsedTexts parsed = OfflinePdataFiles::ParseSavedTexts(base, shared);
  Check(parsed.base.present == base.has_value(), "a game text is present exactly when given");
  Check(parsed.shared.present == shared.has_value(), "a shared text is present exactly when given");
  if (parsed.pair.IsComplete()) {
    Check(parsed.base.problem.empty() && parsed.shared.problem.empty(),
          "a usable pair sets nothing aside");
    pdata::PDataGameBase baseAgain;
    pdata::PDataShared sharedAgain;
    Check(ValueRules::SavedPdataFromJson(ValueRules::SavedPdataToJson(*parsed.pair.basePdata),
                                         baseAgain)
                  .status == ValueRules::SavedPdataStatus::Loaded,
          "a loaded game document saves and loads");
    Check(ValueRules::SavedPdataFromJson(ValueRules::SavedPdataToJson(*parsed.pair.basePdataShared),
                                         sharedAgain)
                  .status == ValueRules::SavedPdataStatus::Loaded,
          "a loaded shared profile saves and loads");
    CheckEqual(baseAgain, *parsed.pair.basePdata, "the game document comes back the same");
    CheckEqual(sharedAgain, *parsed.pair.basePdataShared, "the shared profile comes back the same");
    return 0;
  }
  Check(!parsed.base.present || !parsed.base.problem.empty(),
        "an unused game text says why it is set aside");
  Check(!parsed.shared.present || !parsed.shared.problem.empty(),
        "an unused shared text says why it is set aside");
  return 0;
}
