#pragma once
// UI_StorageScreen: the player's tickets as a grid of slots, largest amounts
// first, padded with empty slots to a whole number of rows and at least 9.
// Each showing builds the slots anew (storage item template of the global
// view data; an unsafe or missing path is logged and nothing loads) and
// reorders them whenever a slot's view changes; hiding destroys them. It
// changes nothing. Main thread only.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ValuableElement.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_StorageScreen final : public UI_Widget_Content {
 public:
  static constexpr size_t cMinSlots = 9;

  void Describe(Engine::FieldVisitor& visitor) override;
  void SortElements();
  static int SortElement(const UI_ValuableElement& element1, const UI_ValuableElement& element2);
  const std::vector<UI_ValuableElement*>& StorageElements() const { return storageElements; }

  Engine::Ref<UI_Button> closeBtn;
  Engine::Ref<Engine::GridLayoutGroup> grid;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  std::vector<UI_ValuableElement*> storageElements;
};

}  // namespace CoreGame
