#pragma once
// Reading the object views of "view_data_env_objects".
// - FindEnvObjectView: Find semantics (NullReferenceException) by object
//   type id; no default entry is ever substituted.
// - RequireAnimData / RequireProdBlock: the parts object views and
//   production views read; an entry without them is refused with a
//   NullReferenceException naming the object type, instead of reading an
//   empty default.
// - CheckEnvObjectViews: every object type of the world configuration has
//   an entry, and the fixed ids the tips use ("logic_comm_phone",
//   "logic_comm_spices") are present.
// - Clip names: an empty idle clip is never set at view start and an empty
//   use, attention or cooldown-effect clip plays nothing (ClipToPlay gives
//   nullptr then).
#include <span>
#include <string>
#include <string_view>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_env_objects.pb.h"

namespace ViewRules {

inline constexpr std::string_view PhoneEnvObjTypeId = "logic_comm_phone";
inline constexpr std::string_view SpicesEnvObjTypeId = "logic_comm_spices";

const client_view_data::ViewData_EnvObject& FindEnvObjectView(
    const client_view_data::ViewDataEnvObjectsCollection& views,
    std::string_view envObjTypeId);

const client_view_data::ViewData_EnvObjAnimations& RequireAnimData(
    const client_view_data::ViewData_EnvObject& view,
    std::string_view envObjTypeId);
const client_view_data::Prod& RequireProdBlock(const client_view_data::ViewData_EnvObject& view,
                                               std::string_view envObjTypeId);

void CheckEnvObjectViews(const client_view_data::ViewDataEnvObjectsCollection& views,
                         std::span<const config_game::EnvObjType> objectTypes);

inline const std::string* ClipToPlay(const std::string& clipName) {
  return clipName.empty() ? nullptr : &clipName;
}

}  // namespace ViewRules
