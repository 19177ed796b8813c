// Clip lists from content: whatever the text, the reader either refuses it
// with a reason or gives clips of finite, non-negative lengths whose events
// are in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/animation/Animation.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const Engine::AnimationClip& clip : Engine::Animation::ClipsFromJson(text, "fuzz")) {
      Check(std::isfinite(clip.length) && clip.length >= 0.0f, "a clip's length is sound");
      for (size_t i = 1; i < clip.events.size(); ++i)
        Check(!(clip.events[i].time < clip.events[i - 1].time), "events are in time order");
    }
  } catch (const std::runtime_error& e) {
    Check(std::string_view(e.what()).starts_with("Animation clips 'fuzz'"),
          "a refusal names the asset");
  }
  return 0;
}
