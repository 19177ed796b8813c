/*
 * Switches an element's layers on and off by index. Every switching method goes through LayerTurn,
 * which finds the layer with LayerAt, so the range and null checks sit in one place. Nothing is
 * cached besides the list: whether a layer is on is read back from its scene object.
 */
#include "view/ui/framework/UI_LayeredElement.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

void UI_LayeredElement::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("layers", layers);
}

Engine::Transform* UI_LayeredElement::LayerAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= layers.items.size())
    return nullptr;
  return layers.items[static_cast<size_t>(index)].Get();
}

bool UI_LayeredElement::IsActiveLayer(int index) const {
  Engine::Transform* layer = LayerAt(index);
  return layer != nullptr && layer->GetSceneObject().ActiveInHierarchy();
}

void UI_LayeredElement::LayerTurn(int index, bool on) {
  if (Engine::Transform* layer = LayerAt(index))
    layer->GetSceneObject().SetActive(on);
}

void UI_LayeredElement::TurnAll(bool on) {
  for (size_t i = 0; i < layers.items.size(); ++i)
    LayerTurn(static_cast<int>(i), on);
}

void UI_LayeredElement::Turn(const std::vector<bool>& values) {
  for (size_t i = 0; i < values.size(); ++i)
    LayerTurn(static_cast<int>(i), values[i]);
}

// The excepted layer gets the opposite value: with three layers, TurnExcept(false, 1) turns 0 and
// 2 off and 1 on. An except outside the list matches no layer, so TurnOnOnly(-1) turns all of them
// off.
void UI_LayeredElement::TurnExcept(bool value, int except) {
  for (size_t i = 0; i < layers.items.size(); ++i)
    LayerTurn(static_cast<int>(i), static_cast<int>(i) == except ? !value : value);
}

void UI_LayeredElement::Turn(bool on, const std::vector<int>& indexes) {
  for (int index : indexes)
    LayerTurn(index, on);
}

void UI_LayeredElement::TurnOnOnly(int index) {
  TurnExcept(false, index);
}

}  // namespace CoreGame
