// Skeleton manifests from content: whatever the text, a skeleton is found
// with its own name, a finite non-negative size and durations, or not at
// all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/ErrorReporter.h"
#include "engine/ui/SkeletonGraphic.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::ErrorReporter::SetHandler([](std::string_view, std::exception_ptr) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view name : {"Prefabs/UI/Tips/Characters/Cook", "Other", ""}) {
    const auto skeleton = Engine::SkeletonData::FromManifest(text, name);
    if (skeleton == nullptr)
      continue;
    Check(skeleton->name == name, "a skeleton is named by its name");
    Check(std::isfinite(skeleton->size.x) && skeleton->size.x >= 0.0f &&
              std::isfinite(skeleton->size.y) && skeleton->size.y >= 0.0f,
          "a skeleton's size is sound");
    for (const auto& [animation, seconds] : skeleton->durations)
      Check(std::isfinite(seconds) && seconds >= 0.0f, "a duration is sound");
  }
  return 0;
}
