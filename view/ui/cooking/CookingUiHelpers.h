#pragma once
// CookingUiHelpers: what the order screens share. The global template
// paths of the view data, each checked (present, and a path that stays
// inside the content root; an error names the field and the table
// otherwise); the beauty-tips explanation (the tips share of the account's
// beauty grade, "ui_top_hud_beauty_tips_notification") as a text tip at a
// transform; and going back a screen through the installed UI manager.
// Main thread only.
#include <string>
#include <string_view>

namespace client_view_data {
class ViewData_GlobalPrefabs;
}
namespace Engine {
class Transform;
}

namespace CoreGame::CookingUi {

const client_view_data::ViewData_GlobalPrefabs& GlobalPrefabs();
// `path` as it stands when it is set and safe, else std::runtime_error.
const std::string& CheckedTemplatePath(std::string_view field, const std::string& path);
void ShowBeautyTipsNotification(Engine::Transform* at, bool flipX);
void GoBack();

}  // namespace CoreGame::CookingUi
