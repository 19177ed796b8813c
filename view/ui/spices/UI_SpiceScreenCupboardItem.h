#pragma once
// UI_SpiceScreenCupboardItem: the animated spice visual of one spice, one
// template per spice. It is built of UI graphics: each drawing layer is a
// nested canvas with override sorting, and the sprite masks
// (Engine::SpriteMask) clip the layers in their sorting ranges. OnCreated
// finds its visual controllers (inactive ones included), snapshots their
// transforms and saves the sorting orders; ClearBeforeDespawn puts both
// back. SetMask switches the sprite masks' objects and the UI masks (with
// the image on their object). Main thread only.
#include <vector>

#include "core/helpers/V_GoPropertiesSnapShot.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Mask.h"
#include "view/ui/framework/UI_Behaviour.h"

class V_VisualController;

namespace CoreGame {

class UI_SpiceScreenCupboardItem final : public UI_Behaviour {
 public:
  ~UI_SpiceScreenCupboardItem() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetMask(bool activate);
  void EnableMasks() { SetMask(true); }
  void DisableMasks() { SetMask(false); }
  const std::vector<::V_VisualController*>& VisualControllers() const { return visualControllers; }

  // The sorting orders of `object`'s canvases (children, inactive ones
  // included), then of its sprite masks (front, then back), in walk order.
  static void SaveOrderInLayer(Engine::SceneObject& object, std::vector<int>& orders);
  // Sets them, in the same walk, to the saved values plus `offset`.
  static void LoadOrderInLayer(Engine::SceneObject& object,
                               const std::vector<int>& orders,
                               int offset);

  Engine::RefList<Engine::SpriteMask> effectsMasks;
  Engine::RefList<Engine::Mask> uiMasks;

 protected:
  void OnCreated() override;
  void ClearBeforeDespawn() override;

 private:
  std::vector<::V_VisualController*> visualControllers;
  std::vector<V_GoPropertiesSnapShot> startGoProperties;
  std::vector<int> defaultOrders;
};

}  // namespace CoreGame
