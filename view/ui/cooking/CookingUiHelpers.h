#pragma once
// CookingUiHelpers: what the order screens share. The global template
// paths of the view data, each checked (present, and a path that stays
// inside the content root; an error names the field and the table
// otherwise); the beauty-tips explanation (the tips share of the account's
// beauty grade, "ui_top_hud_beauty_tips_notification") as a text tip at a
// transform; going back a screen through the installed UI manager; and
// the synchronous load of a row template as its component T under a
// parent, which raises an error naming the path when the template has no
// T (the caller mounts the row after the load, so a mount's error reaches
// the caller too). Main thread only.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/components/TypeName.h"
#include "core/events/WeakCallbacksStorage.h"
#include "shell/resources/ResourceManager.h"

namespace client_view_data {
class ViewData_GlobalPrefabs;
}
namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace CoreGame::CookingUi {

const client_view_data::ViewData_GlobalPrefabs& GlobalPrefabs();
// `path` as it stands when it is set and safe, else std::runtime_error.
const std::string& CheckedTemplatePath(std::string_view field, const std::string& path);
void ShowBeautyTipsNotification(Engine::Transform* at, bool flipX);
void GoBack();

template <class T>
T& LoadRow(const std::string& path, Engine::SceneObject* parent) {
  CoreGame::WeakCallbacksStorage callbacks;
  T* loaded = nullptr;
  CoreGameImpl::ResourceManager::Instance().LoadSync<T>(
      path, callbacks, [&loaded](T* row) { loaded = row; }, parent);
  if (loaded == nullptr)
    throw std::runtime_error("The template '" + path + "' has no " +
                             std::string(CoreGame::TypeName<T>()));
  return *loaded;
}

}  // namespace CoreGame::CookingUi
