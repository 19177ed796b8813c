#pragma once
// ISpriteSource: sprites by name for drawing. ContentSpriteSource reads
// "<folder>/<name>" PNG files from the content root (Resources, so paths
// that leave the root are refused), keeps what it read, and answers a
// missing or unreadable sprite with null, reporting its name once. The
// textures it read are counted in its LoadedTextures.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/LoadedTextures.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Resources;

class ISpriteSource {
 public:
  virtual ~ISpriteSource() = default;
  virtual std::shared_ptr<const Sprite> FindSprite(std::string_view name) = 0;
};

class ContentSpriteSource final : public ISpriteSource {
 public:
  explicit ContentSpriteSource(Resources& resources, std::string folder = "Sprites");
  std::shared_ptr<const Sprite> FindSprite(std::string_view name) override;
  // The textures it read (and still keeps).
  const LoadedTextures& Loaded() const { return loaded_; }

 private:
  Resources& resources_;
  std::string folder_;
  LoadedTextures loaded_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;  // null: missing
};

}  // namespace Engine
