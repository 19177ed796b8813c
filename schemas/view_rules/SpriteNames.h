#pragma once
// Sprite names of ViewData_Icons and how a sprite storage resolves them.
// - A storage answers the first entry whose name equals the given name
//   exactly (ordinal, case-sensitive). A name it lacks, the empty name
//   included, logs the error "Not found sprite with name: '<name>'" and
//   yields the default sprite; a storage without a default throws a
//   NullReferenceException with the same text.
// - VisibleSmallIcon / VisibleOriginalImage: the name to show, or nullptr
//   when the icons are absent or the name is empty (the widget then hides
//   the picture, or keeps what it shows).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_view_data/view_data_icons.pb.h"

#include "core/Exceptions.h"
#include "core/logging/ILog.h"

namespace ViewRules {

std::string SpriteNotFoundText(std::string_view name);

const std::string* VisibleSmallIcon(const client_view_data::ViewData_Icons* icons);
const std::string* VisibleOriginalImage(const client_view_data::ViewData_Icons* icons);

// A list of named sprites with an optional default sprite.
template <typename Sprite>
class SpriteNameStorage {
 public:
  struct Entry {
    std::string Name;
    Sprite Value;
  };

  SpriteNameStorage(std::vector<Entry> entries, std::optional<Sprite> defaultSprite)
      : entries_(std::move(entries)), default_(std::move(defaultSprite)) {}

  // The sprite of `name`, or nullptr when the storage lacks it.
  const Sprite* TryFind(std::string_view name) const {
    for (const auto& entry : entries_) {
      if (entry.Name == name)
        return &entry.Value;
    }
    return nullptr;
  }

  const Sprite& GetSprite(std::string_view name, CoreGame::ILog& log) const {
    if (const Sprite* sprite = TryFind(name))
      return *sprite;
    if (!default_)
      throw CoreGame::NullReferenceException(SpriteNotFoundText(name));
    log.Error(SpriteNotFoundText(name));
    return *default_;
  }

 private:
  std::vector<Entry> entries_;
  std::optional<Sprite> default_;
};

}  // namespace ViewRules
