#include "view/world/toolkit/VA_AnimData.h"

#include "core/Exceptions.h"
#include "view/world/toolkit/VA_Anim.h"

namespace CoreGame {

std::shared_ptr<VA_Anim> VA_AnimData::CreateAnim(Engine::SceneObject&,
                                                 bool,
                                                 const std::optional<V_EntityPropertiesSnapShot>&) {
  throw NotImplementedException();
}

void VA_AnimData::ReadJson(const nlohmann::json& json) {
  AnimName = json.value("AnimName", std::string());
}

}  // namespace CoreGame
