// A widget's content template: loaded at showing, initialised with the
// widget's type, shown when ready, unloaded (or kept) at hiding.
#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "shell/resources/PoolRangeEntry.h"
#include "shell/resources/ResourceManager.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

class UI_WidgetContentTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    rt.WriteResource("Prefabs/UI/Popup.json",
                     R"({ "name": "Popup", "components": [ { "type": "UI_Widget_Content" } ] })");
    BaseUtils::TryInitialize(
        Scene().CreateObject("ui", Engine::TransformKind::Rect).AddComponent<UI_Manager>());
  }
  Engine::Scene& Scene() { return rt.Runtime().Scenes().ActiveScene(); }
  UI_ScreenWidget& Make(bool keep) {
    auto& object = Scene().CreateObject("popup", Engine::TransformKind::Rect);
    auto widget = std::make_unique<UI_ScreenWidget>();
    widget->isActiveOnStart = false;
    widget->contentPrefabPath = "Prefabs/UI/Popup";
    widget->keepContent = keep;
    auto& w = static_cast<UI_ScreenWidget&>(object.AttachComponent(std::move(widget)));
    BaseUtils::TryInitialize(w);
    w.Init(eWidgetType::Tips);
    w.EnableWidget();
    return w;
  }

  ShellTest::ShellTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_WidgetContentTest, ContentLoadsShowsAndGoesAtHiding) {
  auto& w = Make(false);
  EXPECT_EQ(w.BaseContentPtr(), nullptr);
  w.ShowWidget(true);
  UI_Widget_Content* content = w.BaseContentPtr();
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(w.IsContentLoaded().Value());
  // The tag sits on the content, not on the shell.
  EXPECT_EQ(content->SettedGameTags(), (std::vector<std::string>{"UI_ScreenWidget_Tips"}));
  EXPECT_TRUE(w.SettedGameTags().empty());
  rt.Runtime().Frame(2);
  EXPECT_TRUE(content->IsReady().Value());
  EXPECT_TRUE(w.IsContentLoadedAndReady().Value());
  EXPECT_TRUE(w.IsContentLoadedAndActive().Value());

  content->SetCorrectedShown(false);
  w.ShowWidget(false);
  EXPECT_TRUE(w.IsShowing().Value());  // waits for the content to close
  rt.Runtime().Frame(2);
  EXPECT_FALSE(w.IsShowing().Value());
  EXPECT_EQ(w.BaseContentPtr(), nullptr);
  EXPECT_FALSE(w.IsContentLoaded().Value());
  EXPECT_FALSE(w.IsContentLoadedAndReady().Value());
  EXPECT_FALSE(w.IsContentCorrectedShown());  // the last content's mark
}

TEST_F(UI_WidgetContentTest, KeptContentIsReusedAtTheNextShowing) {
  auto& w = Make(true);
  w.ShowWidget(true);
  UI_Widget_Content* first = w.BaseContentPtr();
  rt.Runtime().Frame(2);
  w.ShowWidget(false);
  rt.Runtime().Frame(2);
  EXPECT_FALSE(w.IsShowing().Value());
  EXPECT_EQ(w.BaseContentPtr(), first);
  w.ShowWidget(true);
  rt.Runtime().Frame(2);
  EXPECT_EQ(w.BaseContentPtr(), first);
  EXPECT_TRUE(first->IsReady().Value());
}

TEST_F(UI_WidgetContentTest, ContentClosingByItselfClosesTheScreenWidget) {
  auto& w = Make(false);
  w.ShowWidget(true);
  rt.Runtime().Frame(2);
  w.BaseContentPtr()->ShowElement(false);
  rt.Runtime().Frame(3);
  EXPECT_FALSE(w.IsActiveSelf().Value());
  EXPECT_FALSE(w.IsShowing().Value());
}

// The content's pool makes no instance when the widget is initialised; the
// first showing makes it inside the call even once the app has loaded (as
// a prepared instance would be handed out), and later showings take it
// back from the pool.
TEST_F(UI_WidgetContentTest, TheContentIsMadeOnFirstUseAndThenComesFromItsPool) {
  auto& w = Make(false);
  CoreGameImpl::PoolRangeEntry* pool =
      CoreGameImpl::ResourceManager::PoolManager().FindPool("Prefabs/UI/Popup");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->TotalCount(), 0u);
  AppState::SetStateLoaded(true);
  struct Unload {
    ~Unload() { AppState::SetStateLoaded(false); }
  } unload;
  w.ShowWidget(true);
  UI_Widget_Content* first = w.BaseContentPtr();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool->InWorkCount(), 1u);
  rt.Runtime().Frame(2);
  w.ShowWidget(false);
  rt.Runtime().Frame(2);
  EXPECT_EQ(pool->PreparedCount(), 1u);
  w.ShowWidget(true);
  EXPECT_EQ(w.BaseContentPtr(), first);
  EXPECT_EQ(pool->TotalCount(), 1u);
}

}  // namespace
}  // namespace CoreGame
