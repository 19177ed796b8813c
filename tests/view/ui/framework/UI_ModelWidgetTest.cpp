// The shape of a widget that shows a model value across desync reloads: it
// mounts on the model at its preparation, releases at a desync, mounts on
// the new model only once that reload's main part has built it, and hears
// nothing of the old model after the release. The app state's events are
// raised as the lobby raises them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace {

using Journal = std::vector<std::string>;

// Shows the account level; journals each mount, release and redraw.
class LevelWidget final : public CoreGame::UI_ModelWidget {
 public:
  // Runs while the object is still a LevelWidget; from a base destructor a virtual call would no
  // longer reach the ReleaseModel below.
  ~LevelWidget() override { MarkDestroyed(); }
  // Non-null only between a mount and the release that follows it; the tests use this to see that
  // a released widget keeps no pointer into a model.
  GameModels::BM_Account* account = nullptr;
  // Borrowed from the fixture. It must be set before the widget is initialized, since mounting
  // writes to it, and must outlive the widget.
  Journal* journal = nullptr;

 protected:
  void MountModel(GameModels::BM_Root& root) override {
    account = &root.Account();
    journal->push_back("mount");
    // The account is stored and "mount" written first, because subscribing reports the current
    // level at once: the journal reads "mount", then "level 0". The handler reads the account
    // through the member, so it must not run after a release.
    account->AccountLevel().ChangeEvent().AddListener(
        ModelCallbacks(),
        {this, [this](auto*) {
           journal->push_back("level " + std::to_string(account->AccountLevel().Value()));
         }});
  }
  // Does not unsubscribe by itself. The listener was registered with ModelCallbacks(), and the
  // journals check that no level arrives once the release has run, when the account is null.
  void ReleaseModel() override {
    account = nullptr;
    journal->push_back("release");
  }
};

enum class Step { Desync, NewModel, StartLoading, MainPart, Level2, Destroy };

struct Case {
  const char* name;
  std::vector<Step> steps;
  Journal expected;
  bool mountedAtEnd;
};

class UI_ModelWidgetTest : public ModelTest::ModelFixture {
 protected:
  // Gives each test a loaded model to start from; both tests replace or destroy it before making a
  // widget.
  UI_ModelWidgetTest() {
    Load();
    CreateModel();
  }
  void Level(uint32_t level) {
    pdata::PDataGameBase doc;
    doc.mutable_stats()->set_accountlevel(level);
    doc.mutable_stats()->set_rewardedaccountlevel(level);
    ApplyAndFlush(doc);
  }
  LevelWidget& MakeWidget() {
    auto& o = rt.Scenes().ActiveScene().CreateObject("level", Engine::TransformKind::Rect);
    auto& widget = o.AddComponent<LevelWidget>();
    // Must come before TryInitialize, which mounts on an existing model and so writes to the
    // journal straight away.
    widget.journal = &journal;
    CoreGame::BaseUtils::TryInitialize(widget);
    return widget;
  }
  // The widget pointer is taken by reference so that the Destroy step can null it, which tells the
  // caller's final checks that there is no widget left to read.
  void Run(Step step, LevelWidget*& widget) {
    switch (step) {
      case Step::Desync:
        CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                             CoreGame::eDesyncStateReason::Testing);
        break;
      case Step::NewModel:
        // The old model goes before the new one is created. The new one then gets level 1, so a
        // journal line shows which model it came from: 0 for the case's first model, 1 for the
        // reloaded one.
        GameModels::GameModelsRoot::DestroyInstance();
        CreateModel();
        Level(1);
        break;
      case Step::StartLoading:
        CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
        break;
      case Step::MainPart:
        CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
        // Drops the listeners after raising, so a later main part reaches only those who
        // subscribed since.
        CoreGame::AppState::StateMainPartLoadingEvent().Clear();
        break;
      case Step::Level2:
        Level(2);
        break;
      case Step::Destroy:
        rt.Scenes().DestroyImmediate(widget->GetSceneObject());
        widget = nullptr;
        break;
    }
  }

  UiTest::UiTestLobby lobby;
  // Destroyed before the runtime, which belongs to the base fixture. A widget still alive then
  // could write its release to a journal that is gone, so the tests destroy their widgets
  // themselves.
  Journal journal;
};

TEST_F(UI_ModelWidgetTest, EachReloadReleasesTheOldModelAndMountsOnTheNewOne) {
  using S = Step;
  // The step order carries the meaning. A main part counts only if a loading started after the
  // last desync. In the case with two desyncs, the second cancels the wait begun by the first
  // loading, so the next main part mounts nothing; only the loading after it leads to a mount.
  // There is a single "release", because nothing was mounted when the second desync came.
  const Case cases[] = {
      {"mounted at its preparation and following the model", {S::Level2}, {"level 2"}, true},
      {"a desync releases: the old model is no longer heard",
       {S::Desync, S::Level2},
       {"release"},
       false},
      {"the new model is mounted once the reload's main part has built it",
       {S::Desync, S::NewModel, S::StartLoading, S::MainPart, S::Level2},
       {"release", "mount", "level 1", "level 2"},
       true},
      {"the main part of the load the desync ended mounts nothing",
       {S::Desync, S::MainPart, S::NewModel},
       {"release"},
       false},
      {"a second desync before the main part waits for the next loading",
       {S::Desync, S::NewModel, S::StartLoading, S::Desync, S::MainPart, S::NewModel,
        S::StartLoading, S::MainPart},
       {"release", "mount", "level 1"},
       true},
      {"destroyed while it waits: nothing runs at the main part",
       {S::Desync, S::Destroy, S::NewModel, S::StartLoading, S::MainPart, S::Level2},
       {"release"},
       false},
      {"destroyed while mounted: released once, the next reload runs nothing",
       {S::Destroy, S::Desync, S::NewModel, S::StartLoading, S::MainPart},
       {"release"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins with a fresh model at level 0, whatever the case before left behind.
    GameModels::GameModelsRoot::DestroyInstance();
    CreateModel();
    Level(0);
    journal.clear();
    LevelWidget* widget = &MakeWidget();
    // Checks the first mount once for all cases; the journal is then cleared, so the expected
    // lists start after it.
    ASSERT_EQ(journal, (Journal{"mount", "level 0"}));
    journal.clear();
    for (Step step : c.steps)
      Run(step, widget);
    EXPECT_EQ(journal, c.expected);
    if (widget != nullptr) {
      EXPECT_EQ(widget->IsModelMounted(), c.mountedAtEnd);
      EXPECT_EQ(widget->account != nullptr, c.mountedAtEnd) << "a released widget keeps nothing";
      if (c.mountedAtEnd) {
        // The pointer must belong to the model that is current now, not to the one the widget was
        // first mounted on.
        EXPECT_EQ(widget->account, &GameModels::GameModelsRoot::BaseRoot().Account());
      }
      // A widget left alive would hear the events of the next case and write to the same journal.
      rt.Scenes().DestroyImmediate(widget->GetSceneObject());
    } else {
      EXPECT_FALSE(c.mountedAtEnd);
    }
  }
}

// A template loaded without a game mounts nothing and mounts the model the
// next reload builds.
TEST_F(UI_ModelWidgetTest, WithoutAModelNothingIsMountedUntilAReloadBuildsOne) {
  // Removes the model made by the fixture's constructor, so initialization finds none to mount on.
  GameModels::GameModelsRoot::DestroyInstance();
  LevelWidget& widget = MakeWidget();
  EXPECT_FALSE(widget.IsModelMounted());
  // Nothing is mounted at this desync, so no "release" is written; the final journal holds only
  // the mount and its level.
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  CreateModel();
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  EXPECT_TRUE(widget.IsModelMounted());
  EXPECT_EQ(journal, (Journal{"mount", "level 0"}));
  // Before the journal it writes to goes.
  rt.Scenes().DestroyImmediate(widget.GetSceneObject());
}

}  // namespace
