#pragma once
// UI_LayeredElement: a UI element made of switchable layers; each layer is
// the subtree of one transform, on while its scene object is active.
// Indices out of range and missing layers are skipped (IsActiveLayer answers
// false for them). Main thread only.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_LayeredElement : public UI_Behaviour {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  const Engine::RefList<Engine::Transform>& Layers() const { return layers; }

  bool IsActiveLayer(int index) const;
  void LayerTurn(int index, bool on);
  void TurnAll(bool on);
  // Layer i takes values[i]; values beyond the layers are ignored.
  void Turn(const std::vector<bool>& values);
  void TurnExcept(bool value, int except);
  void Turn(bool on, const std::vector<int>& indexes);
  void TurnOnOnly(int index);

  Engine::RefList<Engine::Transform> layers;

 private:
  Engine::Transform* LayerAt(int index) const;
};

}  // namespace CoreGame
