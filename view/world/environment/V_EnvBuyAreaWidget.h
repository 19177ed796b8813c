#pragma once
// V_EnvBuyAreaWidget: the tappable marker of one closed area. From the init
// pass on it shows `lockedStateObject` while the area's trade lot is not
// available and `unlockedStateObject` while it is, and carries the game tag
// "UI_AreaBtn_<area>" until despawned; an area no lot sells shows locked.
// A missing area is the model's
// missing-entry error at init. The level's scene outlives a desync reload:
// the area and its lot are let go of at the desync and those of the new
// model are mounted once the reload's main part has built it.
//
// A tap raises ClickEvent, then: an unavailable lot shows why as a text
// notification (the missing simple token's reason, else the text of
// "notification_msg_not_enough_bauty_lvl"); an available one mounts the area
// on the BuyArea widget frame and shows it. It is ready for taps while the
// hand widget is not active (a frame whose scene object is inactive, or that
// is no component, counts as not active). Main thread only.
#include <string>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace GameModels {
class BM_EnvArea;
}

class V_EnvBuyAreaWidget : public CoreGame::GameBehaviour, public UI_TapHandlerBase {
 public:
  static constexpr std::string_view cNotEnoughBeautyTextId =
      "notification_msg_not_enough_bauty_lvl";
  static constexpr std::string_view cAreaButtonTagPrefix = "UI_AreaBtn_";

  V_EnvBuyAreaWidget();
  ~V_EnvBuyAreaWidget() override;

  GameModels::BM_EnvArea* AreaModel() const { return areaModel.Target(); }

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  std::string areaTypeId;
  Engine::Ref<Engine::SceneObject> lockedStateObject;
  Engine::Ref<Engine::SceneObject> unlockedStateObject;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  std::string Tag() const { return std::string(cAreaButtonTagPrefix) + areaTypeId; }
  void MountArea();

  CoreGame::ModelFollower modelFollower;
  CoreGame::WeakRef<GameModels::BM_EnvArea> areaModel;
  bool tagRegistered = false;
};
