#pragma once
// LoadedTextures: the textures the engine has loaded for drawing (the
// sprite source's PNG files, ContentSpriteSource) and their bytes, for the
// statistics view. A texture counts while anything still holds it.
//
// Current(): the latest one made that is still alive (each sprite source
// keeps one), none without. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class LoadedTextures {
 public:
  LoadedTextures();
  ~LoadedTextures();
  LoadedTextures(const LoadedTextures&) = delete;
  LoadedTextures& operator=(const LoadedTextures&) = delete;

  static const LoadedTextures* Current();

  void Track(const std::shared_ptr<const Texture>& texture);
  // The textures still held, and their pixel bytes.
  int Count() const;
  int64_t Bytes() const;

 private:
  void Prune() const;
  mutable std::vector<std::weak_ptr<const Texture>> textures_;
};

}  // namespace Engine
