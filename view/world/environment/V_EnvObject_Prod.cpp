/*
 * Binds a production object in the scene to its model: slot changes and the timer's running flag
 * arrive through listeners and switch nodes or play clips. The HUD is a separately loaded object
 * held by weak reference, so code that needs it looks it up again and does nothing while it is
 * absent. LoadHud starts the load and OnHudLoaded connects the HUD's answers. A tap therefore goes
 * out to the HUD and comes back later through OnUseResponse, which is where events and effects are
 * raised. MountData has to run first, because it sets the model that the handlers read.
 */
#include "view/world/environment/V_EnvObject_Prod.h"

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/components/TaggedBehaviour.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_CustomGroupController.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/ui/IUI_HandWidget.h"

V_EnvObject_Prod::V_EnvObject_Prod() = default;

// The body runs before this class's members are destroyed, so the life token ends while the events
// and references still exist. Left to the base destructor, it would end after them.
V_EnvObject_Prod::~V_EnvObject_Prod() {
  KillLifeToken();
}

void V_EnvObject_Prod::Describe(Engine::FieldVisitor& v) {
  V_EnvObject::Describe(v);
  v.Field("productionAnimationController", productionAnimationController);
  v.Field("slotsViewController", slotsViewController);
  v.Field("slotsView_default", slotsView_default);
  v.Field("slotsView_working", slotsView_working);
  v.Field("useEffectsHolder", useEffectsHolder);
}

void V_EnvObject_Prod::OnConstructed() {
  V_EnvObject::OnConstructed();
  if (!V_EnvManager::IsAlive())
    return;
  using EditArg = V_EnvManager::EditModeProperty::EventArg;
  // Until a HUD exists this listener has nothing to act on, which is why OnHudLoaded reads the
  // mode once more.
  V_EnvManager::Instance().IsEditModeEnabled().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<EditArg>(this, [this](EditArg arg) { ApplyEditMode(arg->Value()); }),
      true);
}

void V_EnvObject_Prod::InitStatic(const std::string& typeId,
                                  const CoreGameImpl::SD_EnvObject& data) {
  V_EnvObject::InitStatic(typeId, data);
  // The tag is built from the token the object stores, not from its own type: a stored token id
  // "soup" gives "EnvObject_soup".
  RegisterDynamicGameTag({"EnvObject_" + data.ConfigData().prod().storedtokentypeid()});
}

void V_EnvObject_Prod::MountData(GameModels::BM_EnvObject& model) {
  // The cast is checked before the base class mounts anything, so a wrong model throws with this
  // view still unchanged. The pointer form is used because it yields null, where a reference cast
  // would throw std::bad_cast.
  auto* prod = dynamic_cast<GameModels::BM_EnvObject_Prod*>(&model);
  if (prod == nullptr)
    throw CoreGame::InvalidCastException("An appliance view needs an appliance model.");
  V_EnvObject::MountData(model);
  currentProd = CoreGame::WeakRef<GameModels::BM_EnvObject_Prod>(prod);

  using Slots = std::vector<uint32_t>;
  // Added and removed slots share one handler that ignores the reported list and recounts from the
  // model, so the order of the two events does not matter.
  const auto onSlots = [this](const Slots&) { UpdateSlotsWorkingState(); };
  prod->CookingSlots().AddedEvent().AddListener(WeakCallbacks(),
                                                CoreGame::Callback<const Slots&>(this, onSlots));
  prod->CookingSlots().RemoveEvent().AddListener(WeakCallbacks(),
                                                 CoreGame::Callback<const Slots&>(this, onSlots));

  using RunningArg = CoreGame::TimeStamp::RunningProperty::EventArg;
  prod->ProductionTime().IsRunning().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<RunningArg>(this,
                                     [this](RunningArg arg) { OnProductionRunning(arg->Value()); }),
      true);

  if (CoreGame::AppState::IsStateLoaded()) {
    // Placed in play: the HUD waits for the drop clip and the opening.
    if (IV_VisualController* controller = ContentVisualController())
      controller->AnimEvent().AddListener(
          WeakCallbacks(), CoreGame::Callback<std::string>(this, [this](std::string eventId) {
            // The controller reports its clip events by name through one event, so other names are
            // dropped here. The flag stops a repeated end event from adding a second listener to
            // the opened property.
            if (eventId != V_ConstantStorage::cDropObjectAnimEndEventId || waitingForOpen)
              return;
            // The model is resolved when the clip ends, not captured at mounting, because it may
            // be gone by then.
            GameModels::BM_EnvObject_Prod* owner = CurrentProdModel();
            if (owner == nullptr)
              return;
            waitingForOpen = true;
            using OpenedArg = GameModels::BM_EnvObject::IProp<bool>::EventArg;
            owner->IsOpened().ChangeEvent().AddListener(
                WeakCallbacks(),
                CoreGame::Callback<OpenedArg>(this,
                                              [this](OpenedArg opened) {
                                                if (opened->Value())
                                                  LoadHud();
                                              }),
                true);
          }));
  } else {
    // Built with the level: the HUD comes at once, locked or not.
    LoadHud();
  }
  // Counts the slots once now, so the idle and working nodes are right before the first slot
  // change arrives.
  UpdateSlotsWorkingState();
}

void V_EnvObject_Prod::LoadHud() {
  // The two checks cover different spans: hudLoading while a load is under way, progressHud once
  // it has arrived. When the HUD object is gone the weak reference reads null, and a later call
  // can load again.
  if (progressHud.Target() != nullptr || hudLoading)
    return;
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  if (prefabs == nullptr || prefabs->prefab_env_obj_prod_hud().empty()) {
    static const auto log = CoreGame::LogManager::GetLogger("V_EnvObject_Prod");
    log->Error("No cooking HUD template is configured.");
    return;
  }
  Engine::Transform* content = ChildContentTransform();
  // Without a content node the HUD hangs from the object's own node.
  Engine::SceneObject* parent = content != nullptr ? &content->GetSceneObject() : &GetSceneObject();
  // Set before the call because a load may be answered inside it. Set afterwards, the flag would
  // stay true and block later loads.
  hudLoading = true;
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      prefabs->prefab_env_obj_prod_hud(), WeakCallbacks(),
      CoreGame::Callback<Engine::SceneObject*>(this,
                                               [this](Engine::SceneObject* hud) {
                                                 // Cleared before the handler runs, so its early
                                                 // returns cannot leave the flag set.
                                                 hudLoading = false;
                                                 OnHudLoaded(hud);
                                               }),
      parent);
}

void V_EnvObject_Prod::OnHudLoaded(Engine::SceneObject* hud) {
  GameModels::BM_EnvObject_Prod* owner = CurrentProdModel();
  if (hud == nullptr || owner == nullptr)
    return;
  // Stored before the rest because ApplyEditMode, called last here, reaches the HUD through this
  // reference.
  progressHud = CoreGame::WeakRef<Engine::SceneObject>(hud);
  IUI_EnvObjProdHUD* progress = hud->GetComponent<IUI_EnvObjProdHUD>();
  if (progress != nullptr) {
    progress->MountData(*owner);
    progress->UseObjResponseEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<bool>(this, [this](bool ok) { OnUseResponse(ok); }));
    progress->SkipCooldownResponseEvent().AddListener(
        WeakCallbacks(),
        CoreGame::Callback<bool>(this, [this](bool ok) { OnSkipCooldownResponse(ok); }));
  }
  hud->GetTransform().SetLocalPosition(hudOffset);
  // The HUD's tag uses the object's own type, unlike the tag in InitStatic: type "oven" gives
  // "UI_ProdHud_oven".
  if (auto* tagged = hud->GetComponent<CoreGame::TaggedBehaviour>())
    tagged->RegisterDynamicGameTag(
        {std::string(cProdHudTagFormat) + StaticData()->ConfigData().envobjtypeid()});
  // A mode change reported during the load found no HUD to hide, so the current value is applied
  // now.
  if (V_EnvManager::IsAlive())
    ApplyEditMode(V_EnvManager::Instance().IsEditModeEnabled().Value());
}

// Null means either that no HUD is loaded or that the loaded object lacks the component; callers
// treat both alike.
IUI_EnvObjProdHUD* V_EnvObject_Prod::ProgressHUD() const {
  Engine::SceneObject* hud = progressHud.Target();
  return hud == nullptr ? nullptr : hud->GetComponent<IUI_EnvObjProdHUD>();
}

Engine::Transform* V_EnvObject_Prod::UseEffectsHolder() const {
  Engine::SceneObject* holder = useEffectsHolder.Get();
  return holder == nullptr ? nullptr : &holder->GetTransform();
}

void V_EnvObject_Prod::UpdateSlotsWorkingState() {
  GameModels::BM_EnvObject_Prod* model = CurrentProdModel();
  if (model == nullptr)
    return;
  // With 0 busy slots the default node is on and the working node off; with 3 it is the reverse
  // and the group receives 3. Each node is optional in the template.
  const size_t busy = model->CookingSlots().Elements().size();
  if (Engine::SceneObject* idle = slotsView_default.Get())
    idle->SetActive(busy < 1);
  if (Engine::SceneObject* working = slotsView_working.Get())
    working->SetActive(busy > 0);
  if (V_CustomGroupController* group = slotsViewController.Get())
    group->MountData(static_cast<int32_t>(busy));
}

void V_EnvObject_Prod::OnProductionRunning(bool isRunning) {
  GameModels::BM_EnvObject_Prod* model = CurrentProdModel();
  if (model == nullptr)
    return;
  const client_view_data::Prod* anim = ProdAnimData();
  IV_VisualController* controller = IV_VisualController::Find(productionAnimationController.Get());
  // The count is converted to float before dividing, so 2500 becomes 2.5 and the fraction is kept.
  const float remaining =
      static_cast<float>(model->ProductionTime().RemainingTime().count()) / 1000.0f;
  // Both conditions are needed: a timer that reports running with nothing left is treated as
  // finished and goes on to the reset clip.
  if (remaining > 0.0f && isRunning) {
    if (controller != nullptr && anim != nullptr && !anim->cooldowneffectsanimname().empty()) {
      // The length is set before playing, so with 2.5 remaining the clip starts already stretched
      // to 2.5.
      controller->SetAnimationLength(anim->cooldowneffectsanimname(), remaining, true);
      controller->Play(anim->cooldowneffectsanimname(), false);
    }
    // Returns even when no clip could be played, so a running timer does not fall through to the
    // reset.
    return;
  }
  if (controller != nullptr && anim != nullptr && !anim->cooldowneffectsresetanimname().empty())
    controller->Play(anim->cooldowneffectsresetanimname(), true);
}

void V_EnvObject_Prod::ApplyEditMode(bool isEditMode) {
  if (Engine::SceneObject* hud = progressHud.Target())
    hud->SetActive(!isEditMode);
}

void V_EnvObject_Prod::OnUpdate() {
  V_EnvObject::OnUpdate();
  // Written again on each update, so a changed hudOffset takes effect without reloading the HUD.
  if (Engine::SceneObject* hud = progressHud.Target())
    hud->GetTransform().SetLocalPosition(hudOffset);
}

// The hand widget ranks the object by its stored token. A missing hand, missing configs or a type
// unknown to the current configs gives 0.
int32_t V_EnvObject_Prod::GetTapPriority() const {
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  const CoreGameImpl::ClientConfigsAccessor* configs =
      CoreGameImpl::ClientConfigsAccessor::Instance();
  if (hand == nullptr || configs == nullptr)
    return 0;
  // Read by type from the configs of now: after a reload the object's own
  // static data may be the earlier configs'.
  const CoreGameImpl::SD_EnvObject* data = configs->EnvObjects().TryFind(EnvObjectTypeId());
  if (data == nullptr)
    return 0;
  return hand->GetProdTapPriority(data->ConfigData().prod().storedtokentypeid());
}

bool V_EnvObject_Prod::IsReadyToTap() {
  IUI_EnvObjProdHUD* hud = ProgressHUD();
  return hud != nullptr && !hud->IsBlocked();
}

void V_EnvObject_Prod::OnTap() {
  // No effects are played here: they wait for the HUD to report a successful use.
  V_EnvObject::OnTap();
  if (IUI_EnvObjProdHUD* hud = ProgressHUD())
    hud->OnTap();
}

void V_EnvObject_Prod::ShowCookingItems(const IUI_EnvObjProdHUD::CookingItemMatch& match) {
  if (IUI_EnvObjProdHUD* hud = ProgressHUD())
    hud->ShowCookingItems(match);
}

void V_EnvObject_Prod::PlayTapEffects() {
  const client_view_data::Prod* anim = ProdAnimData();
  if (anim == nullptr)
    return;
  // Clip and sound are independent, so an object with only one of them configured still plays that
  // one.
  if (!anim->useanimname().empty())
    if (IV_VisualController* controller = ContentVisualController())
      controller->Play(anim->useanimname(), false);
  if (!anim->usesoundeventname().empty() && V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent(anim->usesoundeventname(), &GetSceneObject());
}

void V_EnvObject_Prod::OnUseResponse(bool isSuccess) {
  if (!isSuccess)
    return;
  // Listeners are told before the effects start and receive this view as the argument.
  onUseObjSuccess.Invoke(this);
  PlayTapEffects();
}

void V_EnvObject_Prod::OnSkipCooldownResponse(bool isSuccess) {
  if (isSuccess)
    onSkipEnvObjCooldown.Invoke(this);
}

// Unlike the HUD's parent, this has no fallback to the object's own node: without content, Find is
// given null.
IV_VisualController* V_EnvObject_Prod::ContentVisualController() const {
  Engine::Transform* content = ChildContentTransform();
  return IV_VisualController::Find(content != nullptr ? &content->GetSceneObject() : nullptr);
}

// The result points into the data of the current configs, so callers use it at once and do not
// store it.
const client_view_data::Prod* V_EnvObject_Prod::ProdAnimData() const {
  const CoreGameImpl::ClientConfigsAccessor* configs =
      CoreGameImpl::ClientConfigsAccessor::Instance();
  // Read by type from the configs of now, as the tap priority is.
  const CoreGameImpl::SD_EnvObject* data =
      configs != nullptr ? configs->EnvObjects().TryFind(EnvObjectTypeId()) : nullptr;
  if (data == nullptr)
    return nullptr;
  const client_view_data::ViewData_EnvObject& view = data->ViewData();
  // An unset protobuf message reads as a default instance with empty names; checking presence lets
  // callers see null instead.
  if (!view.has_animdata() || !view.animdata().has_prod())
    return nullptr;
  return &view.animdata().prod();
}
