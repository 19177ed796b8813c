// The tip's character drives its showing and hiding: "Appear" must finish
// before the tip counts as shown (then "Idle" loops), "Disappear" before it
// counts as hidden; a show during a hide stops the hide.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/controls/IUI_SkeletonGraphic.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_TipsWidget.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_TipsWidget;

// Skeletons are created by the component registry from a prefab, so a test cannot pass its journal
// to them and they reach it through this pointer. It is set in SetUp, cleared in TearDown, and may
// be null in between tests.
std::vector<std::string>* gJournal = nullptr;

// A skeleton graphic whose entries complete when the test says so.
class ScriptedSkeleton final : public Engine::Component, public CoreGame::IUI_SkeletonGraphic {
 public:
  // Writes one entry per call as track, name and an optional loop mark, such as "0:Appear" or
  // "0:Idle:loop". The name is also kept, because Complete reports it back.
  void SetAnimation(int track, std::string_view animation, bool loop) override {
    if (gJournal != nullptr)
      gJournal->push_back(std::to_string(track) + ":" + std::string(animation) +
                          (loop ? ":loop" : ""));
    current = std::string(animation);
  }
  void SetCompleteListener(CompleteListener l) override { listener = std::move(l); }
  const std::string& StartingAnimation() const override { return current; }
  glm::vec2 SkeletonSize() const override { return {1.0f, 1.0f}; }
  // Stands in for the end of the running animation: the listener gets the name last set. Nothing
  // completes by itself, so a test can hold the tip in the middle of appearing or disappearing for
  // as long as it likes. Without a listener the call does nothing.
  void Complete() {
    if (listener)
      listener(current, false);
  }
  std::string current;
  CompleteListener listener;
};

class UI_TipsCharacterTest : public testing::Test {
 protected:
  // The order matters: the component types are registered and the prefab written before
  // LoadCharacter, which needs both to build the character.
  void SetUp() override {
    CoreGame::RegisterUiComponents();
    Engine::ComponentRegistry::Register<ScriptedSkeleton>("ScriptedSkeleton");
    // The skeleton sits on a child of the prefab's root, so the widget has to search below the
    // character object to find it.
    rt.WriteResource("Prefabs/UI/Tips/Characters/Cook.json", R"({ "name": "Cook",
        "children": [ { "name": "Body", "components": [ { "type": "ScriptedSkeleton" } ] } ] })");
    gJournal = &journal;
    auto& scene = rt.Runtime().Scenes().ActiveScene();
    CoreGame::BaseUtils::TryInitialize(
        scene.CreateObject("ui", Engine::TransformKind::Rect).AddComponent<CoreGame::UI_Manager>());
    auto& root = scene.CreateObject("tips", Engine::TransformKind::Rect);
    auto widget = std::make_unique<UI_TipsWidget>();
    // The widget is built outside the scene and attached afterwards, so its holder is already set
    // when it joins the object and when it is initialized.
    widget->characterHolder = &root.CreateChild("holder", Engine::TransformKind::Rect);
    tips = &static_cast<UI_TipsWidget&>(root.AttachComponent(std::move(widget)));
    CoreGame::BaseUtils::TryInitialize(*tips);
    tips->LoadCharacter("Cook");
    ASSERT_NE(tips->CharacterObj(), nullptr);
    skeleton = tips->CharacterObj()->GetComponentInChildren<ScriptedSkeleton>(true);
    ASSERT_NE(skeleton, nullptr);
    // The widget must drive this very instance; otherwise Complete would signal a skeleton it is
    // not waiting for.
    ASSERT_EQ(tips->CharacterAnimation(), skeleton);
  }
  // The journal is a member of the fixture, so the global pointer must not outlive it.
  void TearDown() override { gJournal = nullptr; }
  // The tests run one step after each ShowWidget or Complete before they look at the result, which
  // gives work waiting on either a chance to continue.
  void Frame() { rt.Runtime().Runtime().Step(0.1f); }

  ShellTest::ShellTestRuntime rt;
  UiTest::UiTestLobby lobby;
  std::vector<std::string> journal;
  UI_TipsWidget* tips = nullptr;
  ScriptedSkeleton* skeleton = nullptr;
};

TEST_F(UI_TipsCharacterTest, AppearThenIdleThenDisappear) {
  // The holder is already active while "Appear" plays, since the character must be visible to
  // appear, yet the tip is not ready until the completion below.
  tips->ShowWidget(true);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"0:Appear"}));
  EXPECT_FALSE(tips->IsReady().Value());
  EXPECT_TRUE(tips->characterHolder.Get()->ActiveSelf());

  skeleton->Complete();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"0:Appear", "0:Idle:loop"}));
  EXPECT_TRUE(tips->IsReady().Value());

  journal.clear();
  tips->ShowWidget(false);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"0:Disappear"}));
  EXPECT_TRUE(tips->IsShowing().Value());  // not hidden until it has gone
  skeleton->Complete();
  Frame();
  EXPECT_FALSE(tips->IsShowing().Value());
  EXPECT_FALSE(tips->characterHolder.Get()->ActiveSelf());
}

TEST_F(UI_TipsCharacterTest, AShowDuringTheHideStopsTheHide) {
  tips->ShowWidget(true);
  Frame();
  skeleton->Complete();
  Frame();
  tips->ShowWidget(false);
  Frame();
  // "Disappear" has not been completed at this point, so the hide is still waiting when the new
  // show arrives.
  tips->ShowWidget(true);
  Frame();
  journal.clear();
  // The hide's completion no longer hides: the tip appears again.
  skeleton->Complete();
  Frame();
  // Had the old hide still been waiting, the single completion would have ended it and switched
  // the holder off. Instead it finishes the new appearance, and the tip is ready.
  EXPECT_TRUE(tips->IsShowing().Value());
  EXPECT_TRUE(tips->characterHolder.Get()->ActiveSelf());
  EXPECT_TRUE(tips->IsReady().Value());
}

}  // namespace
}  // namespace PopupTest
