/*
 * Loads named PNG sprites on demand, attaches nine-slice borders from a shared JSON table, and
 * caches each outcome, failures included. FindSprite drives it all: a cache miss makes sure the
 * table has been read, then decodes the picture and checks its borders against the real pixel
 * size. Problems go to ErrorReporter rather than to the caller, who sees a null sprite or one
 * without borders.
 */
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/PngCodec.h"

namespace Engine {

ContentSpriteSource::ContentSpriteSource(Resources& resources, std::string folder)
    : resources_(resources), folder_(std::move(folder)) {}

namespace {

constexpr std::string_view kBordersFile = "SpriteBorders";

void ReportSprite(const std::string& text) {
  ErrorReporter::Report("Sprite", std::make_exception_ptr(std::runtime_error(text)));
}

}  // namespace

void ContentSpriteSource::ReadBorders() {
  // Filled with an empty map before anything can return early, so a missing or broken file still
  // counts as read and FindSprite can use borders_ without a check.
  borders_.emplace();
  const std::string path = folder_ + "/" + std::string(kBordersFile);
  const auto text = Resources::IsSafePath(path) ? resources_.LoadText(path) : std::nullopt;
  if (!text)
    return;  // no sprite has borders
  // With exceptions off, a syntax error yields a discarded value, which the object test below also
  // catches.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    ReportSprite("Sprite borders '" + path + "' are not a JSON object: no sprite has borders");
    return;
  }
  for (const auto& [name, v] : j.items()) {
    bool valid = v.is_array() && v.size() == 4;
    glm::vec4 border(0.0f);
    // Stops at the first bad entry: [8, 8, -1, 8] fails at index 2 and nothing is stored for that
    // name.
    for (size_t i = 0; valid && i < 4; ++i) {
      valid = v[i].is_number() && v[i].get<double>() >= 0.0;
      if (valid)
        border[static_cast<glm::length_t>(i)] = v[i].get<float>();
    }
    if (valid)
      borders_->emplace(name, border);
    else
      ReportSprite("Sprite borders of '" + name + "' (" + v.dump() +
                   ") are not four sizes of at least 0: drawn without");
  }
}

std::shared_ptr<const Sprite> ContentSpriteSource::FindSprite(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end())
    return it->second;
  if (!borders_)
    ReadBorders();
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
        if (auto b = borders_->find(name); b != borders_->end()) {
          const glm::vec4 border = b->second;
          // Opposite borders may meet but not overlap: on a 32 pixel wide sprite, left 20 with
          // right 12 fits, while 20 with 13 does not.
          if (border.x + border.z <= s->width && border.y + border.w <= s->height)
            s->border = border;
          else
            ReportSprite("Sprite borders of '" + std::string(name) + "' do not fit its " +
                         std::to_string(static_cast<int>(s->width)) + " x " +
                         std::to_string(static_cast<int>(s->height)) + " pixels: drawn without");
        }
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
  // Null is stored too, so a failed name is neither read nor reported again, and a file added
  // later is not picked up by this source.
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace Engine
