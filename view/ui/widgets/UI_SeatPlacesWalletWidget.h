#pragma once
// UI_SeatPlacesWalletWidget: the restaurant's seat places against their
// maximum ("n/max"), rewritten only when either changes; a tap on its add
// button shows the Administrator's tip on how to get more. Main thread only.
#include <cstdint>
#include <optional>
#include <utility>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_SeatPlacesWalletWidget final : public UI_Widget {
 public:
  ~UI_SeatPlacesWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<UI_Button> addButton;

 protected:
  void InitialPrepare() override;

 private:
  void UpdateLabel();
  void ShowTip();

  WeakCallbacksStorage modelCallbacks;
  std::optional<std::pair<uint32_t, uint32_t>> shown;
};

}  // namespace CoreGame
