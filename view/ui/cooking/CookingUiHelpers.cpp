/*
 * Gives the order screens checked access to the shared template paths and a few calls into the
 * installed UI services. Missing or unusable path configuration raises std::runtime_error, while a
 * UI manager or notifications service that is not installed makes the call show nothing.
 * CheckedTemplatePath is for the paths read from the table GlobalPrefabs returns, before they are
 * loaded.
 */
#include "view/ui/cooking/CookingUiHelpers.h"

#include <stdexcept>

#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_beauty_level_grades.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame::CookingUi {

// The result refers into the accessor's data and is not a copy. An accessor that is not there and
// a missing table raise the same error.
const client_view_data::ViewData_GlobalPrefabs& GlobalPrefabs() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  if (prefabs == nullptr)
    throw std::runtime_error("No global prefabs in view_data_prefabs");
  return *prefabs;
}

// Hands back the caller's own string by reference, so the result lasts only as long as that string
// does.
const std::string& CheckedTemplatePath(std::string_view field, const std::string& path) {
  if (path.empty())
    throw std::runtime_error("No template path " + std::string(field) +
                             " in the global prefabs of view_data_prefabs");
  if (!Engine::Resources::IsSafePath(path))
    throw std::runtime_error("Unsafe template path '" + path + "' in " + std::string(field) +
                             " of view_data_prefabs");
  return path;
}

void ShowBeautyTipsNotification(Engine::Transform* at, bool flipX) {
  const uint32_t level = GameModels::GameModelsRoot::BaseRoot().Account().BeautyLevel().Value();
  const auto& grade =
      CoreGameImpl::GameConfigsAccessor::Instance()->BeautyLevelingGrades().Find(level);
  const std::string text = CompositeFormatter::Format(
      Kelvra::Game::LocalizationManager::GetText("ui_top_hud_beauty_tips_notification"),
      {grade.tips()});
  // Without a transform the tip is placed at (0, 0, 0).
  if (IUI_Notifications* notifications = IUI_Notifications::Instance())
    notifications->ShowTextTipNotification(text, at != nullptr ? at->Position() : glm::vec3(0.0f),
                                           flipX, false);
}

void GoBack() {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowPreviousScreen();
}

}  // namespace CoreGame::CookingUi
