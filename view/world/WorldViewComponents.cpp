/*
 * Fills the component registry with the world view's types and installs the object through which
 * the level's glow requests reach the view. RegisterWorldViewComponents is the single entry: it
 * sets the IV_LogicUtils instance first, then runs the registration of the test components, then
 * goes through its own lines. Content refers to a component by its string, so a type that has no
 * line cannot be found by name. The type and the string are separate arguments, and the compiler
 * does not check that they agree.
 */
#include "view/world/WorldViewComponents.h"

#include "core/components/TaggedDummyBehaviour.h"
#include "core/view/CameraManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "simulation/level/IV_LogicUtils.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/camera/V_CameraController.h"
#include "view/world/debug/TestComponents.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_CustomGroupController.h"
#include "view/world/environment/V_EnvBuyAreaWidget.h"
#include "view/world/environment/V_EnvCarSystem.h"
#include "view/world/environment/V_EnvCourier.h"
#include "view/world/environment/V_EnvFloor.h"
#include "view/world/environment/V_EnvFoodTruck.h"
#include "view/world/environment/V_EnvFoodTruckDriver.h"
#include "view/world/environment/V_EnvGeometryLoader.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvGridModifier.h"
#include "view/world/environment/V_EnvHidable.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectState.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/environment/V_EnvObject_Decor.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_EnvObject_FoodTruckDriverStand.h"
#include "view/world/environment/V_EnvObject_MissionsTable.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvObject_Safe.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"
#include "view/world/environment/V_EnvWall.h"
#include "view/world/environment/V_InteractionDummy.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"
#include "view/world/environment/V_LevelDoorTrigger.h"
#include "view/world/environment/V_LevelManager.h"
#include "view/world/input/InputNavigator.h"
#include "view/world/input/MissclickExclusiveContainer.h"
#include "view/world/input/V_AnanlyticsController.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"
#include "view/world/input/V_DebugConsoleManager.h"
#include "view/world/input/V_GameStateAutoRefreshRequester.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/input/V_OperationsManager.h"
#include "view/world/services/ClientNotificationsManager.h"
#include "view/world/services/RateRequestManager.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/services/V_GameNotificationsManager.h"
#include "view/world/toolkit/UI_BtnHandlers.h"
#include "view/world/toolkit/UI_CanvasCorrector.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/toolkit/UI_CanvasScalerInitializer.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"
#include "view/world/toolkit/V_FollowTo.h"
#include "view/world/toolkit/V_ObjectInstantiator.h"
#include "view/world/visual/UI_GlowEffect.h"
#include "view/world/visual/V_AnimatorController.h"
#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"
#include "view/world/visual/V_MaterialsRandomSetter.h"
#include "view/world/visual/V_ParticlesSkinnedMeshSetter.h"
#include "view/world/visual/V_SceneVisualSystem.h"
#include "view/world/visual/V_VideoPlayer.h"
#include "view/world/visual/V_VisualController.h"
#include "view/world/visual/V_VisualSystem.h"
#include "view/world/visual/V_VisualSystemsManager.h"
#include "view/world/visual/V_VisualTaggedBehaviour.h"

namespace {

// The level's "show target" glow goes to the view's logic utilities.
class LogicUtilsSeam final : public IV_LogicUtils {
 public:
  // The qualified name calls the function of V_LogicUtils, not this method of the same name, so
  // there is no recursion. The class holds no state, which lets one object serve every request.
  void AddGlowToObject(Engine::SceneObject& target, float lifetime) override {
    V_LogicUtils::AddGlowToObject(target, lifetime);
  }
};

}  // namespace

namespace CoreGame {

void RegisterWorldViewComponents() {
  // SetInstance receives this object's address, so the object has to outlive the function. A
  // function-local static is built on the first call and stays until the program ends; an ordinary
  // local would be gone as soon as registration returned.
  static LogicUtilsSeam logicUtils;
  // A repeated call hands over the same address again. Code that wants a different implementation
  // installed has to set it after this function has run, since every run sets this one.
  IV_LogicUtils::SetInstance(&logicUtils);
  // No build switch surrounds this call, so the test components are registered wherever the world
  // view's components are.
  Tests::RegisterTestComponents();
  // The core half of the rig has no registration of its own layer.
  Engine::ComponentRegistry::Register<CameraManager>("CameraManager");
  Engine::ComponentRegistry::Register<CameraRig>("CameraRig");
  Engine::ComponentRegistry::Register<V_CameraController>("V_CameraController");
  Engine::ComponentRegistry::Register<V_AudioManager>("V_AudioManager");
  Engine::ComponentRegistry::Register<V_EnvManager>("V_EnvManager");
  Engine::ComponentRegistry::Register<V_Character>("V_Character");
  Engine::ComponentRegistry::Register<V_Character_Courier>("V_Character_Courier");
  Engine::ComponentRegistry::Register<V_VisualController>("V_VisualController");
  Engine::ComponentRegistry::Register<V_AnimatorController>("V_AnimatorController");
  Engine::ComponentRegistry::Register<V_VideoPlayer>("V_VideoPlayer");
  // V_SceneVisualSystem, V_VisualSystemsManager and V_VisualSystem are three separate types with
  // close names, and the last is registered much further down. Swapping their strings would still
  // compile and would bind content to the wrong type.
  Engine::ComponentRegistry::Register<V_SceneVisualSystem>("V_SceneVisualSystem");
  Engine::ComponentRegistry::Register<V_VisualTaggedBehaviour>("V_VisualTaggedBehaviour");
  // A scene point found by its game tags, such as where a story guest stops.
  Engine::ComponentRegistry::Register<TaggedDummyBehaviour>("TaggedDummyBehaviour");
  Engine::ComponentRegistry::Register<V_VisualSystemsManager>("V_VisualSystemsManager");
  Engine::ComponentRegistry::Register<V_MaterialsRandomSetter>("V_MaterialsRandomSetter");
  Engine::ComponentRegistry::Register<V_ParticlesSkinnedMeshSetter>("V_ParticlesSkinnedMeshSetter");
  Engine::ComponentRegistry::Register<V_EnvGrid>("V_EnvGrid");
  Engine::ComponentRegistry::Register<V_EnvGridModifier>("V_EnvGridModifier");
  // V_EnvObject and the V_EnvObject_ types each have a line, because the template argument names
  // one exact type. A new variant that content should be able to name needs its own line; the one
  // for V_EnvObject does not stand in for it.
  Engine::ComponentRegistry::Register<V_EnvObject>("V_EnvObject");
  Engine::ComponentRegistry::Register<V_EnvObjectState>("V_EnvObjectState");
  Engine::ComponentRegistry::Register<V_EnvObject_Prod>("V_EnvObject_Prod");
  Engine::ComponentRegistry::Register<V_EnvObject_SpiceStorage>("V_EnvObject_SpiceStorage");
  Engine::ComponentRegistry::Register<V_EnvObject_Phone>("V_EnvObject_Phone");
  Engine::ComponentRegistry::Register<V_EnvObject_MissionsTable>("V_EnvObject_MissionsTable");
  Engine::ComponentRegistry::Register<V_EnvObject_Safe>("V_EnvObject_Safe");
  // No include is named after V_EnvObject_Menu. Its declaration comes in through one of the other
  // headers, so check this line before dropping an include that seems unused.
  Engine::ComponentRegistry::Register<V_EnvObject_Menu>("V_EnvObject_Menu");
  Engine::ComponentRegistry::Register<V_EnvObject_Cashbox>("V_EnvObject_Cashbox");
  Engine::ComponentRegistry::Register<V_EnvObject_Decor>("V_EnvObject_Decor");
  Engine::ComponentRegistry::Register<V_LevelDoorTrigger>("V_LevelDoorTrigger");
  Engine::ComponentRegistry::Register<V_LevelManager>("V_LevelManager");
  Engine::ComponentRegistry::Register<V_EnvObject_DeliveryStand>("V_EnvObject_DeliveryStand");
  Engine::ComponentRegistry::Register<V_EnvObject_FoodTruckDriverStand>(
      "V_EnvObject_FoodTruckDriverStand");
  Engine::ComponentRegistry::Register<V_Interaction_BuySimpleToken>("V_Interaction_BuySimpleToken");
  // V_Interaction_DeliveryStand and V_EnvObject_DeliveryStand differ only in the middle part of
  // the name but are different components, so both the type and the string need checking when a
  // line is copied.
  Engine::ComponentRegistry::Register<V_Interaction_DeliveryStand>("V_Interaction_DeliveryStand");
  Engine::ComponentRegistry::Register<V_Interaction_AdvertisingCampaign>(
      "V_Interaction_AdvertisingCampaign");
  Engine::ComponentRegistry::Register<V_InteractionDummy>("V_InteractionDummy");
  Engine::ComponentRegistry::Register<V_EnvFoodTruck>("V_EnvFoodTruck");
  Engine::ComponentRegistry::Register<V_EnvFoodTruckDriver>("V_EnvFoodTruckDriver");
  Engine::ComponentRegistry::Register<V_EnvCourier>("V_EnvCourier");
  // V_EnvCar is registered apart from V_EnvCarSystem, though only the latter has an include of its
  // own name.
  Engine::ComponentRegistry::Register<V_EnvCar>("V_EnvCar");
  Engine::ComponentRegistry::Register<V_EnvCarSystem>("V_EnvCarSystem");
  Engine::ComponentRegistry::Register<V_EnvHidable>("V_EnvHidable");
  // This is a component type of its own beside V_EnvHidable, so content can name either one.
  Engine::ComponentRegistry::Register<V_EnvHidable_Trigger>("V_EnvHidable_Trigger");
  Engine::ComponentRegistry::Register<V_CustomGroupController>("V_CustomGroupController");
  Engine::ComponentRegistry::Register<V_EnvBuyAreaWidget>("V_EnvBuyAreaWidget");
  Engine::ComponentRegistry::Register<V_EnvFloor>("V_EnvFloor");
  Engine::ComponentRegistry::Register<V_EnvWall>("V_EnvWall");
  // The two geometry loaders are separate types from V_EnvFloor and V_EnvWall, so floors and walls
  // take four lines in all.
  Engine::ComponentRegistry::Register<V_EnvFloorGeometryLoader>("V_EnvFloorGeometryLoader");
  Engine::ComponentRegistry::Register<V_EnvWallGeometryLoader>("V_EnvWallGeometryLoader");
  // The view toolkit.
  Engine::ComponentRegistry::Register<V_EntityComponentAccessor>("V_EntityComponentAccessor");
  Engine::ComponentRegistry::Register<V_ObjectInstantiator>("V_ObjectInstantiator");
  Engine::ComponentRegistry::Register<V_FollowTo>("V_FollowTo");
  // V_LookAtCamera also has no include of its own name and depends on one of the toolkit or other
  // view headers above.
  Engine::ComponentRegistry::Register<V_LookAtCamera>("V_LookAtCamera");
  Engine::ComponentRegistry::Register<V_Bounds>("V_Bounds");
  Engine::ComponentRegistry::Register<UI_CanvasScalerInitializer>("UI_CanvasScalerInitializer");
  Engine::ComponentRegistry::Register<UI_CanvasCorrector>("UI_CanvasCorrector");
  Engine::ComponentRegistry::Register<UI_CanvasGroupControl>("UI_CanvasGroupControl");
  // The three button handlers are told apart by their strings alone. Adding another handler class
  // is not enough for content to use it; it needs a line here too.
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenCloseWidget>(
      "UI_BtnHandler_OpenCloseWidget");
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenPrevScreen>("UI_BtnHandler_OpenPrevScreen");
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenScreen>("UI_BtnHandler_OpenScreen");
  Engine::ComponentRegistry::Register<V_VisualSystem>("V_VisualSystem");
  Engine::ComponentRegistry::Register<V_GlowEffect>("V_GlowEffect");
  // The prefix is part of the key: "UI_GlowEffect" and "V_GlowEffect" name two different types,
  // and neither falls back to the other here.
  Engine::ComponentRegistry::Register<UI_GlowEffect>("UI_GlowEffect");
  // Input and client services.
  Engine::ComponentRegistry::Register<V_LobbyGameControl>("V_LobbyGameControl");
  // The string is what content is matched against, so its exact spelling matters. Renaming the
  // class leaves content working as long as the string stays the same; changing the string means
  // changing the content that uses it.
  Engine::ComponentRegistry::Register<V_AnanlyticsController>("V_AnanlyticsController");
  Engine::ComponentRegistry::Register<MissclickExclusiveContainer>("MissclickExclusiveContainer");
  Engine::ComponentRegistry::Register<InputNavigator>("InputNavigator");
  Engine::ComponentRegistry::Register<V_GameStateAutoRefreshRequester>(
      "V_GameStateAutoRefreshRequester");
  Engine::ComponentRegistry::Register<V_AutoQualitySettingsManager>("V_AutoQualitySettingsManager");
  Engine::ComponentRegistry::Register<V_DebugConsoleManager>("V_DebugConsoleManager");
  Engine::ComponentRegistry::Register<V_OperationsManager>("V_OperationsManager");
  // The namespace belongs to the type argument only.
  // Client::View::Notifications::ClientNotificationsManager is registered as
  // "ClientNotificationsManager", so the short name has to be distinct on its own.
  Engine::ComponentRegistry::Register<Client::View::Notifications::ClientNotificationsManager>(
      "ClientNotificationsManager");
  Engine::ComponentRegistry::Register<Client::View::Notifications::V_GameNotificationsManager>(
      "V_GameNotificationsManager");
  // The grouping is for readers: a new type can join whichever group fits, as no registration here
  // uses the result of an earlier one.
  Engine::ComponentRegistry::Register<RateRequestManager>("RateRequestManager");
}

}  // namespace CoreGame
