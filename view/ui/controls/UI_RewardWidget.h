#pragma once
// UI_RewardWidget: a row of reward elements (icon, count, name). Mounting
// fills the elements in order; rewards beyond the element count are not
// shown, elements beyond the rewards are emptied and hidden. An empty reward
// list hides the whole row. Show and hide here are the scene objects' own
// activity. A tap on an element with a button shows the reward's name as a
// text tip at the icon. Reads the model, never changes it. Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_Reward;
class BM_RewardList;
}  // namespace GameModels

class IUI_TapHandler;

namespace CoreGame {

class UI_RewardElementWidget : public UI_Behaviour {
 public:
  ~UI_RewardElementWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateContent(std::shared_ptr<GameModels::BM_Reward> reward);
  void PlayAnimsAndShow();
  void StopAnimsAndHide();
  void Clear() { model.reset(); }
  void SetStyle(UI_Style* style) override;
  const GameModels::BM_Reward* Model() const { return model.get(); }

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> elementName;
  Engine::Ref<UI_Button> button;
  Engine::RefList<UI_Animation> animations;

 protected:
  void InitialPrepare() override;

 private:
  void OnButtonClick(IUI_TapHandler* handler);

  std::shared_ptr<GameModels::BM_Reward> model;
};

class UI_RewardWidget : public UI_Behaviour {
 public:
  ~UI_RewardWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(const GameModels::BM_RewardList& rewardList);
  void MountModel(const std::vector<std::shared_ptr<GameModels::BM_Reward>>& rewards);
  void Clear();
  void SetStyle(UI_Style* style) override;

  Engine::RefList<UI_RewardElementWidget> rewardElements;
};

}  // namespace CoreGame
