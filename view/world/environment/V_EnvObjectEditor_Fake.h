#pragma once
// V_EnvObjectEditor_Fake: places a new object that the player buys from a
// shop lot or takes from the inventory. It loads a preview view of the
// lot's object type (no model, no grids, no tags), parents it under the
// level manager's node keeping its local values, and mounts it where the
// camera looks; confirming sends a PlaceEnvObjRequest. The editor is ready
// once its HUD is mounted and the camera has glided to the preview (at
// once without a movable camera). Every end destroys the preview (the
// model's own view follows a placement); an end without success sets
// NextScreen to Shop. A preview that cannot be loaded is logged and ends
// the editing without success. Main thread only.
#include <memory>

#include "core/events/WeakRef.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_TradeLot.h"
#include "view/world/environment/V_EnvObjectEditor.h"

class V_EnvObjectEditor_Fake final : public V_EnvObjectEditor {
 public:
  // The lot must give an object (InvalidCastException otherwise).
  V_EnvObjectEditor_Fake(GameModels::BM_TradeLot& tradeLot, bool hasInInventory);
  ~V_EnvObjectEditor_Fake() override;

  // Null once the lot is gone.
  GameModels::BM_TradeLot* TradeLot() const { return tradeLot.Target(); }
  bool HasInInventory() const { return hasInInventory; }
  const Engine::LifeToken& GetLifeToken() const { return lifeToken; }

 protected:
  void OnCompleteEdit(bool isSuccess) override;
  void CreateHUD() override;
  std::shared_ptr<CoreGame::Requests::IRequest> CreateCompleteRequest() override;

 private:
  void OnPreviewLoaded(V_EnvObject* preview);
  void DestroyPreview();

  bool hasInInventory;
  CoreGame::WeakRef<GameModels::BM_TradeLot> tradeLot;
  // Guards the camera's arrival callback, which may outlive the editor.
  Engine::LifeToken lifeToken;
};
