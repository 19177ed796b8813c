// Typed shells see their content with its own class.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Checks that a typed shell gives out its content as the shell's own content class, or as null
// when the content is of another class. The test's shell makes the protected load and unload hooks
// callable, so content arrives and leaves without a prefab or a showing, and it records each
// pointer its typed hook receives.
class UI_TipsWidget : public UI_Widget_Content {};
class UI_OtherContent : public UI_Widget_Content {};

class UI_TipsWidget_Frame : public UI_ScreenWidget_Specific<UI_TipsWidget> {
 public:
  void Arrive(UI_Widget_Content* c) { OnBaseContentLoaded(c); }
  void Leave() { OnBaseContentUnloaded(); }
  std::vector<UI_TipsWidget*> seen;

 protected:
  void OnSpecificContentLoaded(UI_TipsWidget* loaded) override { seen.push_back(loaded); }
};

TEST(UI_SpecificTest, ContentIsSeenWithItsClassOrAsNone) {
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  auto& scene = rt.Scenes().ActiveScene();
  BaseUtils::TryInitialize(
      scene.CreateObject("ui", Engine::TransformKind::Rect).AddComponent<UI_Manager>());
  auto& frame =
      scene.CreateObject("frame", Engine::TransformKind::Rect).AddComponent<UI_TipsWidget_Frame>();
  BaseUtils::TryInitialize(frame);
  frame.Init(eWidgetType::Tips);
  auto& tips =
      scene.CreateObject("tips", Engine::TransformKind::Rect).AddComponent<UI_TipsWidget>();
  auto& other =
      scene.CreateObject("other", Engine::TransformKind::Rect).AddComponent<UI_OtherContent>();

  frame.Arrive(&tips);
  EXPECT_EQ(frame.Content().Value(), &tips);
  EXPECT_EQ(frame.BaseContentPtr(), &tips);
  // The content takes the shell's tag.
  EXPECT_EQ(tips.ElementGameTag(), "UI_ScreenWidget_Tips");
  frame.Leave();
  EXPECT_EQ(frame.Content().Value(), nullptr);
  // This content shares only the base class with UI_TipsWidget, so the typed view stays null
  // although content has arrived.
  frame.Arrive(&other);
  EXPECT_EQ(frame.Content().Value(), nullptr);
  // Two arrivals give two entries: the typed hook also runs for content of the wrong class, with
  // null, so an override has to accept null. Leaving adds no entry.
  EXPECT_EQ(frame.seen, (std::vector<UI_TipsWidget*>{&tips, nullptr}));
}

}  // namespace
}  // namespace CoreGame
