#pragma once
// UI_SimpleTokensRequirementsWidget: a row of simple-token requirements, a
// number until the token is set and a check mark after. Mounting clears and
// hides the row; a non-empty list mounts the player's tokens on the elements
// in order (a token the player does not hold throws, leaving the row half
// mounted) and shows it. Elements beyond the list keep their cleared state
// and visibility. A tap on an element's button shows why the token is not
// held as a text tip. Main thread only.
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_SimpleToken;
}

namespace CoreGame {

class UI_SimpleTokenRequirementsElementWidget : public UI_Behaviour {
 public:
  ~UI_SimpleTokenRequirementsElementWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_SimpleToken& token);
  void ClearModel();
  void UpdateView();
  GameModels::BM_SimpleToken* Model() const { return model; }

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> numberLabel;
  Engine::Ref<Engine::Image> checkMarkImage;
  Engine::Ref<UI_Button> button;

 protected:
  void InitialPrepare() override;

 private:
  void OnButtonClick();

  GameModels::BM_SimpleToken* model = nullptr;
  WeakCallbacksStorage modelCallbacks;
};

class UI_SimpleTokensRequirementsWidget : public UI_Behaviour {
 public:
  ~UI_SimpleTokensRequirementsWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(const std::vector<std::string>& simpleTokens);
  void ClearModel();

  Engine::RefList<UI_SimpleTokenRequirementsElementWidget> elements;
};

}  // namespace CoreGame
