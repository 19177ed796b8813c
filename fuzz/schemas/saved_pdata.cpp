// The offline save of the player document: any text is Loaded, NoDocument or
// Corrupt with a reason; only Loaded replaces the document, and a loaded
// document saves and loads again to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pdata/pdata_game_base.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/value_rules/SavedPdata.h"

using namespace FuzzSupport;
using ValueRules::SavedPdataStatus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& prototype = pdata::PDataGameBase::default_instance();
  auto document = Sentinel(prototype);
  const auto before = Sentinel(prototype);
  const auto result = ValueRules::SavedPdataFromJson(Text(data, size), *document);
  if (result.status != SavedPdataStatus::Loaded) {
    Check(result.status == SavedPdataStatus::NoDocument || !result.error.empty(),
          "a corrupt save says why");
    CheckEqual(*document, *before, "an unloaded save leaves the document as it was");
    return 0;
  }
  const std::string saved = ValueRules::SavedPdataToJson(*document);
  auto back = Sentinel(prototype);
  const auto again = ValueRules::SavedPdataFromJson(saved, *back);
  Check(again.status == SavedPdataStatus::Loaded, "a written save loads");
  CheckEqual(*back, *document, "a written save loads to the same document");
  return 0;
}
