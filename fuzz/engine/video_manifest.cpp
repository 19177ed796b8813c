// Video manifests from content: whatever the text, a clip is found with a
// finite, non-negative duration and its own path, or not at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/VideoPlayer.h"
#include "engine/platform/ErrorReporter.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::ErrorReporter::SetHandler([](std::string_view, std::exception_ptr) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view path : {"Video/Clips/Intro", "Video/Clips/Outro", ""}) {
    const auto clip = Engine::VideoClip::FromManifest(text, path);
    if (clip == nullptr)
      continue;
    Check(clip->name == path, "a clip is named by its path");
    Check(std::isfinite(clip->length) && clip->length >= 0.0f, "a clip's duration is sound");
  }
  return 0;
}
