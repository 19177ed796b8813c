/*
 * Collects abilities brought by placed objects and shows them one at a time, oldest first.
 * FollowModel and OnObjectPlaced decide whether an ability is queued at once or watched until its
 * tokens are set; both ways end in Queue. Frame and content share one vector through a shared_ptr:
 * the frame appends and erases, while the content only reads the front. With [a, b] pending, a is
 * shown, its finished unloading leaves [b], and the next showing takes b.
 */
#include "view/ui/widgets/UI_NewAbilityWidget.h"

#include <utility>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

namespace {

// The ability the object's view data names, or "" for none.
std::string AbilityOf(const std::string& typeId) {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const client_view_data::ViewData_EnvObject* view =
      accessor != nullptr ? accessor->EnvObjectsData().TryFind(typeId) : nullptr;
  return view != nullptr ? view->abilityid() : std::string();
}

// Returns an empty list both for an unknown type and for one that requires nothing, so callers
// treat the two alike: nothing to wait for.
std::vector<std::string> RequiredTokensOf(const std::string& typeId) {
  const auto* accessor = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::EnvObjType* config =
      accessor != nullptr ? accessor->EnvObjects().TryFind(typeId) : nullptr;
  if (config == nullptr)
    return {};
  return {config->requiredsimpletokens().begin(), config->requiredsimpletokens().end()};
}

}  // namespace

void UI_NewAbilityWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewItemPopup::Describe(visitor);
  visitor.Field("newAbilityWindow", newAbilityWindow);
  visitor.Field("skipButton", skipButton);
}

void UI_NewAbilityWidget::OnStartShowing(bool isInstant) {
  UI_NewItemPopup::OnStartShowing(isInstant);
  if (abilities == nullptr || abilities->empty()) {
    // Nothing pending: close as finished so the group moves on.
    OnClickNext();
    return;
  }
  // Copied and not removed here, so an unfinished popup finds the same ability at the front again,
  // and erasing the entry later doesn't touch the content's string.
  ability = abilities->front();
  if (UI_Congratulations_NewAvailable_Ability* card = newAbilityWindow.Get())
    card->MountData(ability);
  ShowCard();
}

// Forgets the ability only once the popup counts as shown; in other cases Ability() keeps its
// value after the card is hidden.
void UI_NewAbilityWidget::Clear() {
  UI_NewItemPopup::Clear();
  if (IsCorrectedShown())
    ability.clear();
}

void UI_NewAbilityWidget_Frame::FollowModel(GameModels::BM_Root& model) {
  for (const auto& entry : model.EnvironmentsModel().ObjectsAll().Elements()) {
    GameModels::BM_EnvObject* object = entry.second.get();
    if (object == nullptr)
      continue;
    const std::string typeId = object->EnvObjTypeId().Value();
    const std::string ability = AbilityOf(typeId);
    std::vector<std::string> tokens = RequiredTokensOf(typeId);
    // Objects already standing are watched only while a token is still missing. With tokens {t1,
    // t2} and just t1 set, the object is watched and t2 completes it; with both set at load, or
    // none required, its ability is not news and is skipped.
    if (!ability.empty() && !tokens.empty() &&
        !model.Inventory().SimpleTokens().IsAllAvailable(tokens))
      Watch(ability, std::move(tokens));
  }
  FollowPlacedObjects(model, modelCallbacks,
                      {this, [this](GameModels::BM_EnvObject& object) { OnObjectPlaced(object); }});
}

void UI_NewAbilityWidget_Frame::OnObjectPlaced(GameModels::BM_EnvObject& object) {
  const std::string typeId = object.EnvObjTypeId().Value();
  const std::string ability = AbilityOf(typeId);
  if (ability.empty())
    return;
  std::vector<std::string> tokens = RequiredTokensOf(typeId);
  GameModels::BM_Root* model = HudModel();
  // Unlike an object found at load, a newly placed one with nothing left to wait for falls through
  // to Queue.
  if (!tokens.empty() && model != nullptr &&
      !model->Inventory().SimpleTokens().IsAllAvailable(tokens)) {
    Watch(ability, std::move(tokens));
    return;
  }
  Queue(ability);
}

// The listener stays in modelCallbacks until the next load clears it, so one watch can queue its
// ability more than once. Two objects of the same type have a watch each and queue the ability
// twice.
void UI_NewAbilityWidget_Frame::Watch(const std::string& abilityId,
                                      std::vector<std::string> tokens) {
  GameModels::BM_Root* model = HudModel();
  if (model == nullptr)
    return;
  model->Inventory().SimpleTokens().AddListener_AllAvailable(std::move(tokens), modelCallbacks,
                                                             {this,
                                                              [this, abilityId](bool all) {
                                                                if (all)
                                                                  Queue(abilityId);
                                                              }},
                                                             false);
}

void UI_NewAbilityWidget_Frame::Queue(const std::string& abilityId) {
  // The entry goes in before the show request, because a content that starts showing with an empty
  // queue closes at once. Each entry makes one request.
  abilities->push_back(abilityId);
  AddToGroupShowQueue();
}

void UI_NewAbilityWidget_Frame::OnBaseContentUnloaded() {
  UI_NewItemPopup_Frame<UI_NewAbilityWidget>::OnBaseContentUnloaded();
  // Drops the front entry, the one the content showed; later abilities were appended behind it, so
  // the index still fits.
  if (IsContentCorrectedShown() && !abilities->empty())
    abilities->erase(abilities->begin());
}

}  // namespace CoreGame
