#include "view/world/debug/RenderUsageProfiler.h"

namespace Sources::Debugs::Profiling {

namespace {
RenderUsageProfiler::Source& InstalledSource() {
  static RenderUsageProfiler::Source source;
  return source;
}
}  // namespace

RenderUsageProfiler::RenderUsageProfiler() {
  if (InstalledSource()) {
    const std::vector<LoadedTexture> textures = InstalledSource()();
    Count(textures);
  }
}

RenderUsageProfiler::RenderUsageProfiler(std::span<const LoadedTexture> textures) {
  Count(textures);
}

void RenderUsageProfiler::SetLoadedTexturesSource(Source source) {
  InstalledSource() = std::move(source);
}

void RenderUsageProfiler::Count(std::span<const LoadedTexture> textures) {
  for (const LoadedTexture& t : textures) {
    if (t.hideFlags == 61 || t.hideFlags == 63 || t.hideFlags == 45)
      continue;
    ++TextureCount;
    TotalTextureMemorySize += t.runtimeMemorySize;
  }
}

}  // namespace Sources::Debugs::Profiling
