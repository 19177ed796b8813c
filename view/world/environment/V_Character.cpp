/*
 * Puts a character into the level and links its HUD, its current task and its interaction object.
 * Init names it, attaches the HUD and registers it with the level manager; ClearBeforeDespawn
 * undoes the registration and gives the HUD back, so the object can be pooled. SetTask and
 * SetFakeOrder lock the spawn resource, and ReleaseSpawnResource unlocks it and raises
 * taskTimeCome. The HUD is held weakly, so the methods that use it fetch it afresh and cope with
 * its absence.
 */
#include "view/world/environment/V_Character.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/timing/TimeStamp.h"
#include "core/view/UiUtils.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_Order_Fake.h"

V_Character::V_Character() = default;

V_Character::~V_Character() {
  // The destructor's body runs before the members are destroyed, so the life token ends while they
  // are still whole.
  KillLifeToken();
}

void V_Character::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("hudTransform", hudTransform);
  v.Field("characterInteraction", characterInteraction);
  v.Field("insideShadowLayer", insideShadowLayer);
  v.Field("outsideShadowLayer", outsideShadowLayer);
  v.Field("shadowGeometries", shadowGeometries);
  v.Field("tapCollider", tapCollider);
}

void V_Character::OnConstructed() {
  CoreGame::GameBehaviour::OnConstructed();
  // Disable() deactivates the whole object; with this set, the animator keeps its state until
  // Enable() brings the object back.
  if (Engine::Animator* animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true))
    animator->keepAnimatorStateOnDisable = true;
  // A list filled in beforehand is used as it is. Otherwise the descendants on either shadow layer
  // are gathered now, so nodes attached later, such as the HUD from Init, are not among them.
  if (shadowGeometries.Size() == 0) {
    // Kept between spawns: a customer is built at every arrival.
    static std::vector<Engine::SceneObject*> descendants;
    descendants.clear();
    GetSceneObject().GetDescendants(descendants);
    for (Engine::SceneObject* node : descendants)
      if (node->Layer() == insideShadowLayer || node->Layer() == outsideShadowLayer)
        shadowGeometries.items.emplace_back(node);
  }
  SetShadowLayer(outsideShadowLayer);
}

void V_Character::Init(const std::string& characterInstanceUid,
                       IUI_CharacterHUD* characterHud,
                       const std::string& name,
                       const client_view_data::ViewData_Icons& icons) {
  // Tested before any member changes, so a failed call leaves the character as it was. The
  // overload below also ends here when its object carries no HUD component.
  if (characterHud == nullptr)
    throw CoreGame::ArgumentNullException("hud");
  // The tag list is kept: a customer is named at every arrival.
  static std::vector<std::string> tag(1);
  // The single element is overwritten in place: the uid "42" gives the tag "Character_42".
  tag[0].assign("Character_").append(characterInstanceUid);
  RegisterDynamicGameTag(tag);
  hud = CoreGame::WeakRef<IUI_CharacterHUD>(characterHud);
  iconsData = icons;
  instanceUid = characterInstanceUid;
  characterName = name;
  // The HUD receives the character itself, so the uid, name and icons are stored before this call.
  characterHud->Init(*this);
  characterHud->SceneNode().SetParent(&GetSceneObject(), false);
  if (BM_CharacterInteractionObject* interaction = characterInteraction.Get())
    interaction->Init(characterInstanceUid);
  // Registered last, once the character is complete. The test keeps a destroyed level manager from
  // being used.
  if (!BM_LevelManager::WasDestroyed())
    BM_LevelManager::Instance().RegistryCharacter(*this);
}

void V_Character::Init(const std::string& characterInstanceUid,
                       Engine::SceneObject& hudObject,
                       const std::string& name,
                       const client_view_data::ViewData_Icons& icons) {
  Init(characterInstanceUid, hudObject.GetComponent<IUI_CharacterHUD>(), name, icons);
}

IBM_Character* V_Character::CharacterInteraction() {
  return characterInteraction.Get();
}

void V_Character::SetTask(const std::shared_ptr<PlayerTask>& task,
                          bool isUpdateHud,
                          ReadyCallback readyCallback) {
  if (!task)
    throw CoreGame::ArgumentNullException("taskModel");
  PlayerTask* model = task.get();
  // The property holds a plain pointer and does not own the task, which is why the listeners below
  // must clear it when the task ends.
  currentTaskModel.SetValue(model);
  if (isUpdateHud)
    if (IUI_CharacterHUD* shown = hud.Target())
      shown->SetTask(task, *this, std::move(readyCallback));
  isLockedSpawnResource = true;
  // Only the task still shown stops showing: a later task keeps its place.
  model->TaskAccomplishedEvent().AddListener(WeakCallbacks(), [this](PlayerTask* accomplished) {
    // If task A was replaced by task B, A's accomplishment finds B here and leaves it in place.
    // Accomplishment does not unlock the spawn resource; that waits for the destruction event.
    if (currentTaskModel.Value() == accomplished)
      currentTaskModel.SetValue(nullptr);
  });
  // The event passes the task as its base type, so the pointer is captured for the comparison; it
  // is never dereferenced here.
  model->DestroyEvent().AddListener(WeakCallbacks(), [this, model](CoreGame::UpdatableObject*) {
    if (currentTaskModel.Value() == model)
      currentTaskModel.SetValue(nullptr);
    ReleaseSpawnResource();
  });
}

// A fake order brings no task to show: the lock simply lasts until its completion time comes.
void V_Character::SetFakeOrder(BM_Order_Fake& fakeOrder) {
  isLockedSpawnResource = true;
  fakeOrder.CompleteTime().TimeComeEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::TimeStamp*) { ReleaseSpawnResource(); });
}

void V_Character::ReleaseSpawnResource() {
  // Makes a second release harmless: taskTimeCome is raised once for each lock.
  if (!isLockedSpawnResource)
    return;
  // Cleared before the event, so a listener that assigns a new task at once keeps the lock that
  // SetTask takes.
  isLockedSpawnResource = false;
  taskTimeCome.Invoke(this);
}

bool V_Character::HudShowsOrderBubble() const {
  const IUI_CharacterHUD* shown = hud.Target();
  return shown != nullptr && shown->ShowsOrderBubble();
}

Engine::SceneObject* V_Character::ShownInteractionBubble() {
  IUI_CharacterHUD* shown = hud.Target();
  return shown != nullptr ? shown->ShownInteractionBubble() : nullptr;
}

// Control and free will are opposites: taking control switches the character's own will off, and
// DisableControl gives it back.
void V_Character::EnableControl() {
  if (BM_CharacterInteractionObject* interaction = characterInteraction.Get())
    interaction->EnableFreeWill(false);
}

void V_Character::DisableControl() {
  if (BM_CharacterInteractionObject* interaction = characterInteraction.Get())
    interaction->EnableFreeWill(true);
}

void V_Character::Enable() {
  GetSceneObject().SetActive(true);
}

void V_Character::Disable() {
  GetSceneObject().SetActive(false);
}

void V_Character::OnEnterArea() {
  SetShadowLayer(insideShadowLayer);
}

void V_Character::OnLeaveArea() {
  SetShadowLayer(outsideShadowLayer);
}

void V_Character::SetShadowLayer(int32_t layer) {
  for (size_t i = 0; i < shadowGeometries.Size(); ++i)
    if (Engine::SceneObject* node = shadowGeometries[i])
      node->SetLayer(layer);
}

bool V_Character::IsReadyToTap() {
  IUI_CharacterHUD* shown = hud.Target();
  return shown != nullptr && shown->IsReadyToTap();
}

void V_Character::OnTap() {
  if (IUI_CharacterHUD* shown = hud.Target())
    shown->OnTap();
  // The click event goes out even when the HUD is gone.
  EmitClickEvent();
}

Engine::Bounds V_Character::CalcWorldBounds() {
  if (const Engine::BoxCollider* box = tapCollider.Get())
    return box->WorldBounds();
  // Without a tap collider the bounds shrink to a point at the character's position, so
  // CalcScreenBounds still has something to project.
  return Engine::Bounds(GetTransform().Position(), glm::vec3(0.0f));
}

void V_Character::CalcScreenBounds(glm::vec2& min, glm::vec2& max) {
  const Engine::Bounds bounds = CalcWorldBounds();
  CoreGame::UiUtils::CalcScreenBoundsFrom3d(bounds.Min(), bounds.Max(), min, max);
}

void V_Character::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  // Its task's destruction is no longer heard: a pooled character must not
  // keep pointing at it.
  currentTaskModel.SetValue(nullptr);
  // Counterpart of the registration in Init, with the same guard for a level manager that has
  // already been destroyed.
  if (!BM_LevelManager::WasDestroyed())
    BM_LevelManager::Instance().UnregistryCharacter(*this);
  // The HUD was loaded for this spawn: it goes back to its own pool (a
  // pooled character would otherwise carry it into its next spawn).
  if (IUI_CharacterHUD* shown = hud.Target())
    CoreGame::BaseUtils::Destroy(&shown->SceneNode());
  // From here until the next Init the character has no HUD, so IsReadyToTap answers false and no
  // bubble is reported.
  hud.Reset();
}
