#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/PngCodec.h"

namespace Engine {

ContentSpriteSource::ContentSpriteSource(Resources& resources, std::string folder)
    : resources_(resources), folder_(std::move(folder)) {}

std::shared_ptr<const Sprite> ContentSpriteSource::FindSprite(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end())
    return it->second;
  std::shared_ptr<const Sprite> sprite;
  std::string error = "not found";
  const std::string path = folder_ + "/" + std::string(name);
  if (Resources::IsSafePath(path)) {
    if (auto bytes = resources_.LoadBytes(path)) {
      if (auto texture = PngCodec::ReadPng(*bytes, error)) {
        auto s = std::make_shared<Sprite>();
        s->name = std::string(name);
        s->width = static_cast<float>(texture->width);
        s->height = static_cast<float>(texture->height);
        s->texture = std::make_shared<const Texture>(std::move(*texture));
        loaded_.Track(s->texture);
        sprite = std::move(s);
      }
    }
  } else {
    error = "refused path";
  }
  if (!sprite)
    ErrorReporter::Report("Sprite", std::make_exception_ptr(std::runtime_error(
                                        "Not found sprite '" + std::string(name) + "': " + error)));
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace Engine
