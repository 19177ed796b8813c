#pragma once
// ISpriteSource: sprites by name for drawing. ContentSpriteSource reads
// "<folder>/<name>" PNG files from the content root (Resources, so paths
// that leave the root are refused), keeps what it read, and answers a
// missing or unreadable sprite with null, reporting its name once. The
// textures it read are counted in its LoadedTextures.
//
// The sprites' nine-slice borders come from the folder's "<folder>/SpriteBorders"
// JSON file, read with the first sprite: {"<name>": [left, bottom, right,
// top], ...} in sprite pixels (a sprite it does not name has none). A file
// that does not read, or a sprite's borders that are not four numbers of
// at least 0 fitting the sprite's size, is reported once, and that sprite
// (every one, for the file) is drawn without borders; nothing else is lost.
#include <map>
#include <memory>
#include <optional>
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
  void ReadBorders();

  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;  // null: missing
  std::optional<std::map<std::string, glm::vec4, std::less<>>> borders_;       // once read
};

}  // namespace Engine
