/*
 * Records how an item looks when it is created and restores that before despawn, so its next use
 * starts from the same state. The record covers the transforms of its visual controllers and the
 * drawing orders of its canvases and sprite masks. Orders are kept as a bare list of numbers, so
 * saving and loading must visit the components in the same sequence; both go through WalkOrders
 * for that reason.
 */
#include "view/ui/spices/UI_SpiceScreenCupboardItem.h"

#include "core/helpers/TransformExtension.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "view/world/visual/V_VisualController.h"

namespace CoreGame {

namespace {

// The walk both SaveOrderInLayer and LoadOrderInLayer take: canvases first,
// then the sprite masks' front and back orders.
template <class F>
void WalkOrders(Engine::SceneObject& object, F&& slot) {
  // Each order is read, handed to slot by reference and written back, so a slot that only reads
  // leaves it unchanged. Two canvases and one mask make four slots: canvas, canvas, front, back.
  std::vector<Engine::Canvas*> canvases;
  Engine::CachedComponentsInChildren(object, canvases, true);
  for (Engine::Canvas* canvas : canvases) {
    int order = canvas->OwnSortingOrder();
    slot(order);
    canvas->SetSortingOrder(order);
  }
  std::vector<Engine::SpriteMask*> masks;
  Engine::CachedComponentsInChildren(object, masks, true);
  for (Engine::SpriteMask* mask : masks) {
    int front = mask->FrontSortingOrder();
    slot(front);
    mask->SetFrontSortingOrder(front);
    int back = mask->BackSortingOrder();
    slot(back);
    mask->SetBackSortingOrder(back);
  }
}

}  // namespace

UI_SpiceScreenCupboardItem::~UI_SpiceScreenCupboardItem() = default;

void UI_SpiceScreenCupboardItem::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("effectsMasks", effectsMasks);
  visitor.Field("uiMasks", uiMasks);
}

void UI_SpiceScreenCupboardItem::SaveOrderInLayer(Engine::SceneObject& object,
                                                  std::vector<int>& orders) {
  orders.clear();
  WalkOrders(object, [&orders](int& order) { orders.push_back(order); });
}

void UI_SpiceScreenCupboardItem::LoadOrderInLayer(Engine::SceneObject& object,
                                                  const std::vector<int>& orders,
                                                  int offset) {
  size_t i = 0;
  WalkOrders(object, [&](int& order) {
    // Slots beyond the end of the list keep their present order. With orders 5 and 7 and offset
    // 100, the first two become 105 and 107 and a third stays as it is. One offset for all keeps
    // the saved orders' relative sequence.
    if (i < orders.size())
      order = orders[i] + offset;
    ++i;
  });
}

void UI_SpiceScreenCupboardItem::OnCreated() {
  UI_Behaviour::OnCreated();
  visualControllers.clear();
  GetSceneObject().GetComponentsInChildren(visualControllers, true);
  // Snapshots are taken in the order of visualControllers, so the same index in both lists means
  // the same controller. ClearBeforeDespawn relies on this pairing.
  startGoProperties.clear();
  for (::V_VisualController* controller : visualControllers)
    startGoProperties.push_back(
        TransformExtension::CreateSnapShot(controller->GetSceneObject().GetTransform()));
  SaveOrderInLayer(GetSceneObject(), defaultOrders);
}

void UI_SpiceScreenCupboardItem::SetMask(bool activate) {
  for (size_t i = 0; i < effectsMasks.Size(); ++i)
    if (Engine::SpriteMask* mask = effectsMasks[i])
      mask->GetSceneObject().SetActive(activate);
  for (size_t i = 0; i < uiMasks.Size(); ++i)
    if (Engine::Mask* mask = uiMasks[i]) {
      // Only the components are switched here, so the mask's object and its children stay active.
      // The image goes off with its mask, or it would remain as an ordinary picture.
      mask->SetEnabled(activate);
      if (auto* image = mask->GetSceneObject().GetComponent<Engine::Image>())
        image->SetEnabled(activate);
    }
}

void UI_SpiceScreenCupboardItem::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  for (size_t i = 0; i < visualControllers.size() && i < startGoProperties.size(); ++i)
    TransformExtension::ApplySnapShot(visualControllers[i]->GetSceneObject().GetTransform(),
                                      startGoProperties[i]);
  // Offset 0 brings back the exact orders saved at creation, undoing an earlier load with an
  // offset.
  LoadOrderInLayer(GetSceneObject(), defaultOrders, 0);
}

}  // namespace CoreGame
