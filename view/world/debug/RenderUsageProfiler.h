#pragma once
// RenderUsageProfiler: a count of the loaded textures and their memory,
// taken once at construction. Textures whose hide flags are exactly 61, 63
// or 45 are the engine's own and are left out. The loaded textures come
// from the installed source (SetLoadedTexturesSource); with none (our
// engine keeps no texture registry yet) the count is 0.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Sources::Debugs::Profiling {

struct LoadedTexture {
  int hideFlags = 0;
  int64_t runtimeMemorySize = 0;  // bytes
};

class RenderUsageProfiler {
 public:
  using Source = std::function<std::vector<LoadedTexture>()>;

  RenderUsageProfiler();
  explicit RenderUsageProfiler(std::span<const LoadedTexture> textures);

  static void SetLoadedTexturesSource(Source source);

  int TextureCount = 0;
  int64_t TotalTextureMemorySize = 0;

 private:
  void Count(std::span<const LoadedTexture> textures);
};

}  // namespace Sources::Debugs::Profiling
