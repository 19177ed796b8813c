#pragma once
// FakeCutoutController: the cut-out controller seam for tests; installs
// itself for its life. The test sets the area and raises its deferred
// change (ChangeArea); subscriptions are journalled.
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "view/world/ui/IUI_CutoutController.h"

namespace WorldViewTest {

class FakeCutoutController final : public CoreGame::IUI_CutoutController {
 public:
  FakeCutoutController() { SetInstance(this); }
  ~FakeCutoutController() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  FakeCutoutController(const FakeCutoutController&) = delete;
  FakeCutoutController& operator=(const FakeCutoutController&) = delete;

  Engine::ScreenArea Area() const override { return area; }
  void SubscribeAreaChanged(CoreGame::WeakCallbacksStorage& storage,
                            CoreGame::Callback<const Engine::ScreenArea&> onChanged) override {
    journal.push_back("subscribe");
    changed.AddListener(storage, std::move(onChanged));
  }

  void ChangeArea(Engine::ScreenArea next) {
    area = next;
    changed.Invoke(area);
  }

  Engine::ScreenArea area;
  std::vector<std::string> journal;

 private:
  CoreGame::WeakEvent<const Engine::ScreenArea&> changed;
};

}  // namespace WorldViewTest
