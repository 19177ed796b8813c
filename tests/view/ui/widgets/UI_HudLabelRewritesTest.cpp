// The top HUD on its shipped template rewrites a label only when what it
// shows changes. A rewrite marks the label's layout for the frame's
// rebuild, so the rebuild queue counts them: a wallet amount change queues
// one rebuild (its label's) and the label changes once; a frame with
// nothing changing queues none, counted at the frame's last update, just
// before the rebuilds run. The seat places, gold's decimals and the energy
// countdown read as they should and change only with what they show.
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/timing/TimeData.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_SeatPlacesWalletWidget.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"

namespace PopupTest {
namespace {

using CoreGame::eWidgetType;

size_t PendingRebuilds() {
  Engine::CanvasUpdateRegistry* registry = Engine::CanvasUpdateRegistry::Current();
  return registry != nullptr ? registry->PendingRebuildCount() : 0;
}

// What the rebuild queue holds at the last update of each frame.
class RebuildProbe final : public Engine::Component {
 public:
  void OnLateUpdate() override { lastFrame = PendingRebuilds(); }
  size_t lastFrame = 0;
};

class HudLabelRewritesTest : public PopupFixture {
 protected:
  HudLabelRewritesTest() {
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    // The hall seats six, the terrace four; a chair is two seats.
    for (const auto& [area, seats] : {std::pair{"hall", 6u}, std::pair{"terrace", 4u}})
      configs.structures.emplace_back(area, config_game::EnvStructureType())
          .second.mutable_areadetails()
          ->set_seatplacescount(seats);
    configs.AddEnvObject("chair").mutable_decor()->set_seatplacescount(2);
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
    CreateModel();
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "TIME_COMMON_SECONDS,Text,,{3}s\n");
    Kelvra::Game::LocalizationManager::Init("en");
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    Open("hall");
    Place(10, "chair");
    Place(11, "chair");
    extraFrames = {{eWidgetType::HUD_Top, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top"}};
    ModelTest::SetToken(doc, "gold", 1250);
    ModelTest::SetToken(doc, "gems", 7);
    // Full energy: no restore countdown ticks.
    ModelTest::SetToken(doc, "energy", 20);
    ApplyAndFlush(doc);
    BuildUi();
    Widget(eWidgetType::HUD_Top).ShowWidget(true);
    probe = &Scene().CreateObject("probe").AddComponent<RebuildProbe>();
    probe->SetReceivesLateUpdate(true);
    for (int i = 0; i < 5; ++i)
      Step();
  }

  ~HudLabelRewritesTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  void Open(const std::string& area) {
    auto* entry = doc.mutable_environments()->add_areas();
    entry->set_areatypeid(area);
    entry->add_gridinvids(1);
  }
  void Place(uint32_t id, const std::string& type) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjinvid(id);
    object->set_envobjtypeid(type);
    object->set_parentgridinvid(1);
  }
  // A frame; the watched label's text changes are counted after each.
  void Step(float seconds = 0.016f) {
    rt.Runtime().Step(seconds);
    Flush();
    if (watched != nullptr && watched->Text() != seen) {
      seen = watched->Text();
      ++rewrites;
    }
  }
  void Watch(Engine::TextLabel& label) {
    watched = &label;
    seen = label.Text();
    rewrites = 0;
  }
  // The model takes the document; the HUD follows within the frame.
  void Update() {
    ApplyAndFlush(doc);
    Step();
  }
  int64_t CountdownMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               Root().Energy().RestoreCooldown().RemainingTime())
        .count();
  }
  template <class TWallet>
  Engine::TextLabel& Label() {
    auto* wallet =
        Widget(eWidgetType::HUD_Top).GetSceneObject().GetComponentInChildren<TWallet>(true);
    EXPECT_NE(wallet, nullptr);
    return *wallet->label.Get();
  }
  // The model's new amounts reach the HUD; the rebuilds they queued.
  size_t Change(const std::string& token, uint32_t count) {
    ModelTest::SetToken(doc, token, count);
    Apply(doc);
    Flush();
    return PendingRebuilds();
  }

  Localization::LocalizationPackage package;
  pdata::PDataGameBase doc;
  RebuildProbe* probe = nullptr;
  Engine::TextLabel* watched = nullptr;
  std::string seen;
  size_t rewrites = 0;
};

TEST_F(HudLabelRewritesTest, AWalletChangeRewritesItsLabelOnceAndAQuietFrameRewritesNone) {
  Engine::TextLabel& gold = Label<CoreGame::UI_SilverWalletWidget>();
  Engine::TextLabel& gems = Label<CoreGame::UI_GoldWalletWidget>();
  const std::string goldBefore = gold.Text();
  const std::string gemsBefore = gems.Text();
  EXPECT_EQ(PendingRebuilds(), 0u);
  EXPECT_EQ(probe->lastFrame, 0u) << "a steady frame rewrites nothing";

  struct Case {
    const char* token;
    uint32_t count;
  };
  for (const Case& c : {Case{"gold", 1305}, Case{"gems", 9}}) {
    const std::string goldShown = gold.Text();
    const std::string gemsShown = gems.Text();
    EXPECT_EQ(Change(c.token, c.count), 1u) << c.token << ": one label rewritten";
    EXPECT_EQ(gold.Text() != goldShown, std::string(c.token) == "gold") << c.token;
    EXPECT_EQ(gems.Text() != gemsShown, std::string(c.token) == "gems") << c.token;
    Step();
    EXPECT_EQ(PendingRebuilds(), 0u) << "the frame rebuilt it";
    Step();
    EXPECT_EQ(probe->lastFrame, 0u) << c.token << ": the next frame rewrites nothing";
  }
  EXPECT_NE(gold.Text(), goldBefore);
  EXPECT_NE(gems.Text(), gemsBefore);

  // The same amounts again: nothing to rewrite.
  EXPECT_EQ(Change("gold", 1305), 0u);
  EXPECT_EQ(Change("gems", 9), 0u);
}

// Each case acts and then reads its label: the text it shows (for the
// countdown, the restore's remaining whole seconds) and how often the act
// changed it.
TEST_F(HudLabelRewritesTest, SeatsGoldAndTheCountdownShowTheirValueAndChangeOnlyWithIt) {
  using Client::View::UI::Widgets::OvenryHUD::UI_OvenryTopHud;
  auto* top = dynamic_cast<UI_OvenryTopHud*>(&Widget(eWidgetType::HUD_Top));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->VisitorsFlowWidget(), nullptr);
  Engine::TextLabel& seats = Label<CoreGame::UI_SeatPlacesWalletWidget>();
  Engine::TextLabel& gold = Label<CoreGame::UI_SilverWalletWidget>();
  Engine::TextLabel& countdown = *top->VisitorsFlowWidget()->timerLabel.Get();
  EXPECT_EQ(seats.Text(), "4/6");
  EXPECT_EQ(gold.Text(), "12.50");

  // A restore of a minute started ten seconds ago, then half a second
  // into a shown second.
  ModelTest::SetToken(doc, "energy", 10);
  doc.mutable_energy()->set_startrestoretime(
      static_cast<uint32_t>(CoreGame::TimeData::ServerUnixTimeNow() - 10));
  Update();
  ASSERT_TRUE(Root().Energy().RestoreCooldown().Running());
  Step(static_cast<float>(CountdownMs() % 1000 + 500) / 1000.0f);
  const auto steps = [this](int count, float seconds) {
    return [this, count, seconds] {
      for (int i = 0; i < count; ++i)
        Step(seconds);
    };
  };
  const auto placed = [this](uint32_t chair) {
    return [this, chair] {
      Place(chair, "chair");
      Update();
    };
  };
  const auto opened = [this](const char* area) {
    return [this, area] {
      Open(area);
      Update();
    };
  };
  const auto gains = [this](uint32_t count) {
    return [this, count] {
      ModelTest::SetToken(doc, "gold", count);
      Update();
    };
  };

  struct Case {
    const char* what;
    Engine::TextLabel* label;
    std::function<void()> act;
    const char* shown;  // null: the countdown's reading
    size_t rewrites;
  };
  const Case cases[] = {
      {"a third chair", &seats, placed(12), "6/6", 1},
      {"the terrace opens", &seats, opened("terrace"), "6/10", 1},
      {"gold not whole", &gold, gains(1305), "13.05", 1},
      {"gold whole", &gold, gains(1300), "13", 1},
      {"gold under one", &gold, gains(7), "0.07", 1},
      {"the same gold", &gold, gains(7), "0.07", 0},
      {"frames inside the shown second", &countdown, steps(2, 0.2f), nullptr, 0},
      {"into the next second", &countdown, steps(1, 0.2f), nullptr, 1},
      {"two seconds in quarters", &countdown, steps(8, 0.25f), nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watch(*c.label);
    c.act();
    const std::string shown = c.shown != nullptr
                                  ? c.shown
                                  : "<sprite name=\"wait_time\" tint=1><smallcaps>" +
                                        std::to_string(CountdownMs() / 1000) + "s</smallcaps>";
    EXPECT_EQ(c.label->Text(), shown);
    EXPECT_EQ(rewrites, c.rewrites);
  }
}

}  // namespace
}  // namespace PopupTest
