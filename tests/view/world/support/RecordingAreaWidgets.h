#pragma once
// Fakes of the buy-area marker's UI seams, journalling into one list:
// - FakeBuyAreaFrame: the BuyArea widget frame ("mount <area>", "show 1").
// - FakeHandWidget: a hand frame that is a component, open while its scene
//   object is active (ShowWidget switches it).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "model/state/environment/BM_EnvArea.h"
#include "view/world/ui/IUI_BuyAreaWidget.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace WorldViewTest {

class FakeBuyAreaFrame final : public IUI_BuyAreaWidget_Frame {
 public:
  explicit FakeBuyAreaFrame(std::vector<std::string>& journal) : journal_(journal) {}
  void MountData(GameModels::BM_EnvArea& area) override {
    journal_.push_back("mount " + area.EnvAreaTypeId());
  }
  void ShowWidget(bool show) override { journal_.push_back("show " + std::to_string(show)); }

 private:
  std::vector<std::string>& journal_;
};

class FakeHandWidget final : public Engine::Component,
                             public CoreGame::IUI_ScreenWidget,
                             public IUI_HandWidget {
 public:
  ~FakeHandWidget() override { KillLifeToken(); }
  void ShowWidget(bool show) override {
    GetSceneObject().SetActive(show);
    changed.Invoke();
  }
  bool IsWidgetActive() const override { return GetSceneObject().ActiveInHierarchy(); }
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool) override {
    ADD_FAILURE() << "unexpected hand Clear";
    return nullptr;
  }
  int32_t GetProdTapPriority(const std::string&) override { return 0; }
  GameModels::BM_Recipe* FixedRecipe() override { return nullptr; }
  std::vector<std::string> GetSpicesForBuy() override { return {}; }
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return changed; }
  CoreGame::WeakEventArgs0 changed;
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    ADD_FAILURE() << "unexpected SetOrderToHand";
  }
};

}  // namespace WorldViewTest
