// Visual-effect records from outside text, through their closed registry:
// the reader fills the map or throws a StaticDataError, never anything else,
// and every record it builds is one of the three kinds.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/assets/StaticDataReader.h"
#include "fuzz/support/FuzzCheck.h"
#include "view/world/visual/SD_VisualEffectsData.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto records = Engine::StaticDataReader(SD_VisualEffectsData::Registry())
                             .ReadMap<SD_VisualEffect>(FuzzSupport::Text(data, size));
    for (const auto& [id, record] : records.RawEntries()) {
      const Engine::StaticDataObject& one = *record;
      const auto& kind = typeid(one);
      Check(kind == typeid(SD_VisualEffect) || kind == typeid(SD_SimpleMoveVisualEffect) ||
                kind == typeid(SD_BezierCurveVisualEffect),
            "a record is one of the three kinds");
    }
  } catch (const Engine::StaticDataError&) {
  }
  return 0;
}
