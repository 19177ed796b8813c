/*
 * Counts loaded textures through weak pointers, so tracking one never keeps it alive. Instances
 * list themselves on construction and leave on destruction in any order, which lets Current fall
 * back to the newest survivor.
 */
#include "engine/render/LoadedTextures.h"

namespace Engine {

namespace {
// The live ones in the order made; the last is current.
std::vector<const LoadedTextures*>& Live() {
  static std::vector<const LoadedTextures*> live;
  return live;
}
}  // namespace

LoadedTextures::LoadedTextures() {
  Live().push_back(this);
}

LoadedTextures::~LoadedTextures() {
  std::erase(Live(), this);
}

const LoadedTextures* LoadedTextures::Current() {
  return Live().empty() ? nullptr : Live().back();
}

// Does not look for duplicates: a texture tracked twice is counted twice.
void LoadedTextures::Track(const std::shared_ptr<const Texture>& texture) {
  if (texture == nullptr)
    return;
  Prune();
  textures_.push_back(texture);
}

void LoadedTextures::Prune() const {
  std::erase_if(textures_, [](const std::weak_ptr<const Texture>& t) { return t.expired(); });
}

int LoadedTextures::Count() const {
  Prune();
  return static_cast<int>(textures_.size());
}

// Skips expired entries itself, so it needs no Prune first.
int64_t LoadedTextures::Bytes() const {
  int64_t bytes = 0;
  for (const auto& weak : textures_)
    if (auto texture = weak.lock())
      bytes += static_cast<int64_t>(texture->rgba.size());
  return bytes;
}

}  // namespace Engine
