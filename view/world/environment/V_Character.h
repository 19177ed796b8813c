#pragma once
// V_Character: the view of one AI character (visitor, staff, story
// character), beside its simulation object BM_CharacterInteractionObject.
// It neither walks nor animates the character: it ties the simulation
// object to its HUD, its task, the tag registry and the gesture router.
//
// - OnConstructed: the character's animator keeps its state while the
//   object is deactivated (hiding a character does not restart its
//   animation); an empty shadowGeometries list is discovered (every
//   descendant on the inside or the outside shadow layer) and the shadows
//   go to the outside layer.
// - Init (the spawner, once the resources are ready): tag
//   "Character_<uid>", HUD (held weakly; a null HUD raises
//   ArgumentNullException "hud"), re-parented under the character keeping
//   its local placement and initialised, the simulation object gets the
//   uid, the character registers with the level manager.
// - The spawn slot (IsLockedSpawnResource) is released exactly once, by
//   whichever comes first: the task model's destruction or the fake order's
//   time (flag cleared, TaskTimeComeEvent raised) or the spawner's despawn
//   (which clears the flag itself). Each release tests the flag first, and
//   the subscriptions end with the despawn, so a task destroyed later
//   raises nothing. An accomplished task only stops showing.
// - CurrentTaskModel is the task shown, null when none; it clears when that
//   task is accomplished or its model is destroyed, and at the despawn
//   (never left pointing at a dead task, pooled or not).
// - Taps go through the HUD, then ClickEvent; bounds are the tap
//   collider's box. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "client_view_data/view_data_icons.pb.h"

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "simulation/level/IV_Character.h"
#include "view/world/toolkit/IBoundsCustomTarget.h"
#include "view/world/ui/IUI_CharacterHUD.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace Engine {
class BoxCollider;
class Transform;
}  // namespace Engine
class BM_CharacterInteractionObject;

class V_Character : public CoreGame::GameBehaviour,
                    public IV_Character,
                    public UI_TapHandlerBase,
                    public CoreGame::IBoundsCustomTarget {
 public:
  using PlayerTask = GameModels::Base::Tasks::BM_Task;
  using TaskProperty = CoreGame::IEventedProperty<V_Character, PlayerTask*>;

  static constexpr int32_t cDefaultInsideShadowLayer = 25;
  static constexpr int32_t cDefaultOutsideShadowLayer = 29;

  V_Character();
  ~V_Character() override;

  void Init(const std::string& characterInstanceUid,
            IUI_CharacterHUD* hud,
            const std::string& characterName,
            const client_view_data::ViewData_Icons& iconsData);
  // The spawner's form: the HUD is the component of the loaded HUD object
  // that implements IUI_CharacterHUD (none is ArgumentNullException "hud").
  void Init(const std::string& characterInstanceUid,
            Engine::SceneObject& hud,
            const std::string& characterName,
            const client_view_data::ViewData_Icons& iconsData) override;

  // IV_Character
  const Engine::LifeToken& GetLifeToken() const override {
    return CoreGame::GameBehaviour::GetLifeToken();
  }
  const std::string& InstanceUid() const override { return instanceUid; }
  const std::string& CharacterName() const override { return characterName; }
  std::string SmallIconName() const override { return iconsData.small_icon(); }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  IBM_Character* CharacterInteraction() override;
  void SetTask(const std::shared_ptr<PlayerTask>& task,
               bool isUpdateHud,
               ReadyCallback readyCallback) override;
  void SetFakeOrder(BM_Order_Fake& fakeOrder) override;
  bool HudShowsOrderBubble() const override;
  Engine::SceneObject* ShownInteractionBubble() override;

  // Scripted steps take the AI's free will away and give it back.
  void EnableControl() override;
  void DisableControl() override;
  void Enable() override;
  void Disable() override;
  void OnEnterArea() override;
  void OnLeaveArea() override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  // IBoundsCustomTarget
  bool IsUseCustomBounds() const override { return true; }
  void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override;
  Engine::Bounds CalcWorldBounds() override;

  Engine::Transform* HudTransform() const { return hudTransform.Get(); }
  BM_CharacterInteractionObject* CharacterInteractionObject() const {
    return characterInteraction.Get();
  }
  CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() override { return taskTimeCome; }
  IUI_CharacterHUD* Hud() const { return hud.Target(); }
  const client_view_data::ViewData_Icons& IconsData() const { return iconsData; }
  bool IsLockedSpawnResource() const override { return isLockedSpawnResource; }
  void SetIsLockedSpawnResource(bool locked) override { isLockedSpawnResource = locked; }
  TaskProperty& CurrentTaskModel() { return currentTaskModel; }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<Engine::Transform> hudTransform;
  Engine::Ref<BM_CharacterInteractionObject> characterInteraction;
  int32_t insideShadowLayer = cDefaultInsideShadowLayer;
  int32_t outsideShadowLayer = cDefaultOutsideShadowLayer;
  Engine::RefList<Engine::SceneObject> shadowGeometries;
  Engine::Ref<Engine::BoxCollider> tapCollider;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void Validate() override { CoreGame::GameBehaviour::Validate(); }
  void EmitClickEvent() { clickEvent.Invoke(this); }

 private:
  void ReleaseSpawnResource();
  void SetShadowLayer(int32_t layer);

  CoreGame::WeakEventArgs1<IV_Character*> taskTimeCome;
  CoreGame::WeakRef<IUI_CharacterHUD> hud;
  client_view_data::ViewData_Icons iconsData;
  std::string instanceUid;
  std::string characterName;
  bool isLockedSpawnResource = false;
  CoreGame::EventedProperty<V_Character, PlayerTask*> currentTaskModel;
};
