#pragma once
// RenderUsageProfiler: a count of the loaded textures and their memory,
// taken once at construction. Textures whose hide flags are exactly 61, 63
// or 45 are the engine's own and are left out. The default count is the
// engine's current loaded textures (Engine::LoadedTextures::Current, the
// client's sprite source; none of them the engine's own), 0 without.
#include <cstdint>
#include <span>

namespace Sources::Debugs::Profiling {

struct LoadedTexture {
  int hideFlags = 0;
  int64_t runtimeMemorySize = 0;  // bytes
};

class RenderUsageProfiler {
 public:
  RenderUsageProfiler();
  explicit RenderUsageProfiler(std::span<const LoadedTexture> textures);

  int TextureCount = 0;
  int64_t TotalTextureMemorySize = 0;

 private:
  void Count(std::span<const LoadedTexture> textures);
};

}  // namespace Sources::Debugs::Profiling
