// The /proc/self texts: whatever the bytes, the readers return figures that
// hold (never negative memory) or nothing, and never read past the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/ProcessStats.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Engine::ProcessStats::ParseStatCpuTicks(text);
  if (const auto m = Engine::ProcessStats::ParseStatus(text)) {
    Check(m->virtualBytes >= 0 && m->residentBytes >= 0 && m->peakResidentBytes >= 0 &&
              m->dataBytes >= 0 && m->anonymousResidentBytes >= 0,
          "memory figures are never negative");
  }
  return 0;
}
