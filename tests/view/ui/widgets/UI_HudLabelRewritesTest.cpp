// The top HUD on its shipped template rewrites a label only when what it
// shows changes. A rewrite marks the label's layout for the frame's
// rebuild, so the rebuild queue counts them: a wallet amount change queues
// one rebuild (its label's) and the label changes once; a frame with
// nothing changing queues none, counted at the frame's last update, just
// before the rebuilds run.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"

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
    Load();
    CreateModel();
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

  void Step() {
    rt.Runtime().Step(0.016f);
    Flush();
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

  pdata::PDataGameBase doc;
  RebuildProbe* probe = nullptr;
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

}  // namespace
}  // namespace PopupTest
