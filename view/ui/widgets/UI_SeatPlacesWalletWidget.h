#pragma once
// UI_SeatPlacesWalletWidget: the restaurant's seat places against their
// maximum ("n/max"), rewritten only when either changes; a tap on its add
// button shows the Administrator's tip on how to get more. It follows the
// model across reloads (UI_ModelWidget). Main thread only.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace GameModels {
class BM_Environments;
}

namespace CoreGame {

class UI_SeatPlacesWalletWidget final : public UI_ModelWidget {
 public:
  ~UI_SeatPlacesWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<UI_Button> addButton;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { environments = nullptr; }

 private:
  void UpdateLabel();
  void ShowTip();

  GameModels::BM_Environments* environments = nullptr;
  std::optional<std::pair<uint32_t, uint32_t>> shown;
};

}  // namespace CoreGame
