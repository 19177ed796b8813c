#pragma once
// UI_OrderPortion: one row of an order, a dish with its count: icon and
// name, dish type with cooking time (fast recipes coloured), the count
// still to serve ("x{0}", dishes cooking counted as done with
// includeInCooking) and the gold still paid (the first gold reward scaled
// by the share left), and a ribbon for special and difficult recipes.
// MountData keeps the portion and draws it; it draws again only when
// UpdateView runs. A token missing from the client view data ends the draw
// with the lookup's error. Main thread only.
#include <string>

#include <glm/glm.hpp>

#include "core/components/TaggedDummyBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_TextFitter.h"

namespace GameModels {
class BM_SubTask_OrderPortion;
}

namespace CoreGame {

class UI_OrderPortion : public UI_Behaviour {
 public:
  static constexpr const char* cCookingTimeTag = "UI_OrderScreen_Portion_CookingTime";

  ~UI_OrderPortion() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_SubTask_OrderPortion& subTask);
  void Clear() { subTask = {}; }
  void UpdateView();
  void DefaultStateView();
  virtual void UpdateStateView() { DefaultStateView(); }
  void SetStyle(UI_Style* style) override;

  GameModels::BM_SubTask_OrderPortion* SubTask() const { return subTask.Target(); }

  // ---- editor settings ----
  bool includeInCooking = false;
  Engine::Ref<Engine::Image> icon;
  glm::vec4 fastCookingColor{1.0f, 0.35f, 0.1f, 1.0f};
  Engine::Ref<Engine::TextLabel> dishType;
  Engine::Ref<TaggedDummyBehaviour> dishTypeTags;
  Engine::Ref<Engine::TextLabel> count;
  Engine::Ref<Engine::TextLabel> description;
  Engine::Ref<Engine::TextLabel> reward;
  Engine::Ref<Engine::Image> typeRibbon;
  Engine::Ref<Engine::TextLabel> typeLabel;
  Engine::Ref<UI_TextFitter> textFitter;

 protected:
  void ClearBeforeDespawn() override;

  static void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text);

 private:
  WeakRef<GameModels::BM_SubTask_OrderPortion> subTask;
};

}  // namespace CoreGame
