// The control of the main HUD's offer buttons: which group each button shows
// as the shop's active offer groups come and go.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/state/GameModelsRoot.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "view/ui/hud/IUI_OffersToBuyHudBtn.h"
#include "view/ui/hud/UI_OffersToBuyHudsControl.h"

namespace {

// An offer button that only remembers its group (and its id, for the
// journal: the group may be gone with its model).
class FakeOfferButton final : public Engine::Component, public CoreGame::IUI_OffersToBuyHudBtn {
 public:
  void MountModel(GameModels::BM_OffersGroupEntry& group) override {
    EXPECT_EQ(current, nullptr) << "mounted while busy";
    current = &group;
    shownId = group.GroupTypeId();
    ++mounts;
  }
  void ClearModel() override {
    current = nullptr;
    shownId = "-";
  }
  GameModels::BM_OffersGroupEntry* CurrentModel() const override { return current; }

  GameModels::BM_OffersGroupEntry* current = nullptr;
  std::string shownId = "-";
  int mounts = 0;
};

class OffersToBuyHudsControlTest : public ModelTest::ModelFixture {
 protected:
  // An offer of its own icon group `id`, open for an hour.
  void Offer(const std::string& id) {
    config_game::LotType* lot = offers.add_internallottypes();
    lot->set_lottypeid(id);
    lot->mutable_price()->add_tokens()->set_tokentypeid("gems");
    lot->mutable_content()->set_iconurl(id);
    lot->set_finishedat(ModelTest::kNow + 3600);
  }
  void Drop(const std::string& id) {
    auto* lots = offers.mutable_internallottypes();
    for (int i = 0; i < lots->size(); ++i)
      if (lots->Get(i).lottypeid() == id) {
        lots->DeleteSubrange(i, 1);
        break;
      }
  }
  void Update() { ApplyAndFlush(doc, &offers); }
  GameModels::BM_GameShop& Shop() { return Root().GameShop(); }

  // A control over `count` buttons, prepared.
  void Control(int count) {
    Engine::SceneObject& root = scene.CreateObject("offers");
    auto& control = root.AddComponent<CoreGame::UI_OffersToBuyHudsControl>();
    for (int i = 0; i < count; ++i) {
      Engine::SceneObject& node = root.CreateChild("button" + std::to_string(i));
      buttons.push_back(&node.AddComponent<FakeOfferButton>());
      control.offerButtonWidgets.items.emplace_back(&node);
    }
    CoreGame::BaseUtils::TryInitialize(root);
  }
  // The group each button shows, "-" for none.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const FakeOfferButton* button : buttons)
      out.push_back(button->shownId);
    return out;
  }

  ModelTest::FakeLobby lobby;  // components prepare at once
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  config_game::ConfigShop offers;
  pdata::PDataGameBase doc;
  std::vector<FakeOfferButton*> buttons;
};

using Names = std::vector<std::string>;

TEST_F(OffersToBuyHudsControlTest, GroupsBeyondTheButtonsWaitAndTakeTheFirstButtonThatFrees) {
  Load();
  CreateModel();
  for (const char* id : {"a", "b", "c", "d"})
    Offer(id);
  Update();
  ASSERT_EQ(Shop().ActiveOfferGroups().Elements().size(), 4u);
  Control(3);  // the groups already active are replayed
  EXPECT_EQ(Shown(), (Names{"a", "b", "c"}));

  Drop("b");
  Update();
  EXPECT_EQ(Shown(), (Names{"a", "d", "c"}));

  // A group that no button showed leaves without a change; a later one
  // takes the free button.
  Drop("d");
  Update();
  EXPECT_EQ(Shown(), (Names{"a", "-", "c"}));
  Offer("e");
  Update();
  EXPECT_EQ(Shown(), (Names{"a", "e", "c"}));
  // The buttons that kept their group were never remounted.
  EXPECT_EQ(buttons[0]->mounts, 1);
  EXPECT_EQ(buttons[2]->mounts, 1);
}

TEST_F(OffersToBuyHudsControlTest, ARemovalOfAnUnshownGroupMovesNoButton) {
  Load();
  CreateModel();
  for (const char* id : {"a", "b", "c"})
    Offer(id);
  Update();
  Control(2);
  EXPECT_EQ(Shown(), (Names{"a", "b"}));
  Drop("c");
  Update();
  EXPECT_EQ(Shown(), (Names{"a", "b"}));
  EXPECT_EQ(buttons[0]->mounts, 1);
  EXPECT_EQ(buttons[1]->mounts, 1);
}

TEST_F(OffersToBuyHudsControlTest, ANodeWithoutAButtonIsSkipped) {
  Load();
  CreateModel();
  Offer("a");
  Update();
  Engine::SceneObject& root = scene.CreateObject("offers");
  Engine::SceneObject& empty = root.CreateChild("no button");
  Engine::SceneObject& node = root.CreateChild("button");
  auto& button = node.AddComponent<FakeOfferButton>();
  auto& control = root.AddComponent<CoreGame::UI_OffersToBuyHudsControl>();
  control.offerButtonWidgets.items.emplace_back(&empty);
  control.offerButtonWidgets.items.emplace_back(&node);
  CoreGame::BaseUtils::TryInitialize(root);
  ASSERT_NE(button.current, nullptr);
  EXPECT_EQ(button.current->GroupTypeId(), "a");
}

// A reload makes the model anew while the HUD stays: at the desync the
// buttons let go of the old shop's groups, and once the reload's main part
// has built the new model the control follows the new shop, whose offers,
// old and new, show and come and go.
TEST_F(OffersToBuyHudsControlTest, AfterAReloadTheButtonsFollowTheNewShop) {
  Load();
  CreateModel();
  Offer("a");
  Update();
  Control(2);
  ASSERT_EQ(Shown(), (Names{"a", "-"}));

  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  EXPECT_EQ(Shown(), (Names{"-", "-"})) << "nothing of the old shop is held";
  GameModels::GameModelsRoot::DestroyInstance();
  CreateModel();
  Offer("b");
  Update();
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  EXPECT_EQ(Shown(), (Names{"-", "-"})) << "the new model is mounted at the main part";
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  EXPECT_EQ(Shown(), (Names{"a", "b"}));
  const auto& active = Shop().ActiveOfferGroups().Elements();
  for (const FakeOfferButton* button : buttons)
    EXPECT_NE(std::find_if(active.begin(), active.end(),
                           [&](const auto& group) { return group.get() == button->current; }),
              active.end())
        << button->shownId << " is a group of the new shop";

  Drop("a");
  Offer("c");
  Update();
  EXPECT_EQ(Shown(), (Names{"c", "b"}));
  // The load's completion moves nothing.
  CoreGame::AppState::StatePreCompleteLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_EQ(Shown(), (Names{"c", "b"}));
  EXPECT_EQ(buttons[1]->mounts, 1);
}

}  // namespace
