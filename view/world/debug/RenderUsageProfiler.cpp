/*
 * Fills the two public totals during construction, from the engine's loaded textures or by adding
 * up a given span; nothing here refreshes them later.
 */
#include "view/world/debug/RenderUsageProfiler.h"

#include "engine/render/LoadedTextures.h"

namespace Sources::Debugs::Profiling {

RenderUsageProfiler::RenderUsageProfiler() {
  if (const Engine::LoadedTextures* loaded = Engine::LoadedTextures::Current()) {
    TextureCount = loaded->Count();
    TotalTextureMemorySize = loaded->Bytes();
  }
}

RenderUsageProfiler::RenderUsageProfiler(std::span<const LoadedTexture> textures) {
  Count(textures);
}

void RenderUsageProfiler::Count(std::span<const LoadedTexture> textures) {
  for (const LoadedTexture& t : textures) {
    // Whole values are compared, not single bits, so a texture with flags 62 is still counted.
    if (t.hideFlags == 61 || t.hideFlags == 63 || t.hideFlags == 45)
      continue;
    ++TextureCount;
    TotalTextureMemorySize += t.runtimeMemorySize;
  }
}

}  // namespace Sources::Debugs::Profiling
