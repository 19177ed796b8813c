/*
 * Finds the view entry of an object type and steps down from it to its animation data and
 * production block. Each step throws when its part is absent, and the type id is passed along to
 * name the object in the message. CheckEnvObjectViews runs the same entry lookup over a whole
 * configuration, so it fails on the gaps a later lookup would hit.
 */
#include "schemas/view_rules/EnvObjectViews.h"

#include "core/Exceptions.h"

namespace ViewRules {

const client_view_data::ViewData_EnvObject& FindEnvObjectView(
    const client_view_data::ViewDataEnvObjectsCollection& views,
    std::string_view envObjTypeId) {
  auto it = views.envobjectsdata().find(std::string(envObjTypeId));
  if (it == views.envobjectsdata().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(envObjTypeId) +
                                           " not found.");
  }
  return it->second;
}

const client_view_data::ViewData_EnvObjAnimations& RequireAnimData(
    const client_view_data::ViewData_EnvObject& view,
    std::string_view envObjTypeId) {
  if (!view.has_animdata()) {
    throw CoreGame::NullReferenceException("View of object type '" + std::string(envObjTypeId) +
                                           "' has no AnimData.");
  }
  return view.animdata();
}

const client_view_data::Prod& RequireProdBlock(const client_view_data::ViewData_EnvObject& view,
                                               std::string_view envObjTypeId) {
  // Going through RequireAnimData gives a missing AnimData its own message before Prod is tested.
  const auto& anim = RequireAnimData(view, envObjTypeId);
  if (!anim.has_prod()) {
    throw CoreGame::NullReferenceException("View of production object type '" +
                                           std::string(envObjTypeId) + "' has no Prod block.");
  }
  return anim.prod();
}

void CheckEnvObjectViews(const client_view_data::ViewDataEnvObjectsCollection& views,
                         std::span<const config_game::EnvObjType> objectTypes) {
  // The results are dropped, as the lookups run for their exception alone. An empty `objectTypes`
  // still leaves the two fixed ids to check.
  for (const auto& type : objectTypes)
    FindEnvObjectView(views, type.envobjtypeid());
  FindEnvObjectView(views, PhoneEnvObjTypeId);
  FindEnvObjectView(views, SpicesEnvObjTypeId);
}

}  // namespace ViewRules
