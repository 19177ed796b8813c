// Standard button handlers against the UI manager's strict fake, and the UI
// utilities' layout order and texts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/world/support/FakeUiButton.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/toolkit/UI_BtnHandlers.h"
#include "view/world/toolkit/UI_Utils.h"

namespace {

using namespace CoreGame;
using WorldViewTest::FakeUiButton;

// Each handler test attaches a handler to one scene object that carries a plain button and a fake
// system button, fires a click, and compares the journal of the recording UI manager. The fake
// widget and screen write into that same journal, so the expected lists fix the order between
// manager calls and widget or screen calls. The UI_Utils tests need no manager: they build small
// rect trees in a runtime of their own and check the rebuild order, the resulting sizes and
// positions, and joined texts.
struct RecordingWidget : IUI_ScreenWidget {
  std::vector<std::string>* journal;
  explicit RecordingWidget(std::vector<std::string>* j) : journal(j) {}
  void ShowWidget(bool show) override {
    journal->push_back(show ? "widget shown" : "widget hidden");
  }
};

// Writes through a pointer to the manager's journal, so "clear old model" lands between the
// manager's own entries and its position can be checked.
struct RecordingScreen : IUI_Screen {
  std::vector<std::string>* journal;
  explicit RecordingScreen(std::vector<std::string>* j) : journal(j) {}
  void ClearOldModel() override { journal->push_back("clear old model"); }
};

class ButtonHandlersTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the addresses of widget and screen are
  // valid to hand to the manager.
  ButtonHandlersTest() {
    // The manager's tables are indexed by the enum's number, the same number the journal prints: 5
    // for Tips, 3 for Shop.
    ui.widgets[static_cast<int>(eWidgetType::Tips)] = &widget;
    ui.screens[static_cast<int>(eScreenType::Shop)] = &screen;
    auto& object = rt.Scenes().ActiveScene().CreateObject("buttons", Engine::TransformKind::Rect);
    plain = &object.AddComponent<Engine::Button>();
    system = &object.AddComponent<FakeUiButton>();
    host = &object;
  }
  // Fills in the button references and the test's fields before AttachComponent, so whatever the
  // component does on being attached already sees them. A button that is not asked for stays
  // unset, which is how the fallback cases are made.
  template <class T>
  T& Attach(bool withPlain, bool withSystem, void (*setup)(T&) = nullptr) {
    auto made = std::make_unique<T>();
    if (withPlain)
      made->button.Set(plain);
    if (withSystem)
      made->uiButton.Set(system);
    if (setup != nullptr)
      setup(*made);
    // Ownership moves to the host object; the returned reference holds until the component is
    // destroyed.
    return static_cast<T&>(host->AttachComponent(std::move(made)));
  }
  void ClickPlain() { plain->OnClick().Invoke(); }

  CoreGameTest::CoreTestRuntime rt;
  WorldViewTest::RecordingWorldUiManager ui;
  // Takes the address of ui.journal, so ui has to stay declared above widget and screen.
  RecordingWidget widget{&ui.journal};
  RecordingScreen screen{&ui.journal};
  Engine::SceneObject* host = nullptr;
  Engine::Button* plain = nullptr;
  FakeUiButton* system = nullptr;
};

TEST_F(ButtonHandlersTest, OpenScreenWithBothButtonsListensOnlyToTheSystemOne) {
  Attach<UI_BtnHandler_OpenScreen>(
      true, true, [](UI_BtnHandler_OpenScreen& h) { h.screenType = eScreenType::Shop; });
  // The plain button is set on the handler as well, yet its click must leave no entry.
  ClickPlain();
  EXPECT_TRUE(ui.journal.empty());
  system->Tap();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"screen 3", "clear old model", "show screen 3"}));
}

TEST_F(ButtonHandlersTest, OpenPrevScreenFallsBackToThePlainButtonAndStopsWhenDestroyed) {
  auto& handler = Attach<UI_BtnHandler_OpenPrevScreen>(true, false);
  ClickPlain();
  EXPECT_EQ(ui.journal, std::vector<std::string>{"show previous screen"});
  // The button outlives the handler, so the next click shows whether the listener went away with
  // it: the journal stays at one entry.
  rt.Scenes().DestroyImmediate(handler);
  ClickPlain();
  EXPECT_EQ(ui.journal.size(), 1u);

  // The journal is not cleared between the two handlers, so the system tap takes it from one entry
  // to two.
  auto& second = Attach<UI_BtnHandler_OpenPrevScreen>(false, true);
  system->Tap();
  EXPECT_EQ(ui.journal.size(), 2u);
  rt.Scenes().DestroyImmediate(second);
  system->Tap();  // its storage ended with it
  EXPECT_EQ(ui.journal.size(), 2u);
}

TEST_F(ButtonHandlersTest, OpenCloseWidgetReactsToEachButton) {
  auto& handler = Attach<UI_BtnHandler_OpenCloseWidget>(
      true, true, [](UI_BtnHandler_OpenCloseWidget& h) { h.widgetType = eWidgetType::Tips; });
  // The expected list has exactly one pair of entries per click, so after this call each button
  // must have a single listener.
  BaseUtils::TryInitialize(handler);
  ClickPlain();
  system->Tap();
  // Changed after initialization, and the next tap hides the widget: the flag is read at click
  // time. The two clicks before it show that it starts as true.
  handler.isOpen = false;
  system->Tap();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"widget 5", "widget shown", "widget 5",
                                                  "widget shown", "widget 5", "widget hidden"}));
}

// Level by level the tree reads A, B, A1, A2, plain, B1. Taken from the end and without the plain
// node this gives B1, A2, A1, B, A, so nested rects come before the rects that hold them, with the
// root put in front.
TEST(UI_UtilsTest, RebuildsTheRootFirstThenEachLevelFromTheEnd) {
  CoreGameTest::CoreTestRuntime rt;
  auto& root = rt.Scenes().ActiveScene().CreateObject("root", Engine::TransformKind::Rect);
  auto& a = root.CreateChild("A", Engine::TransformKind::Rect);
  auto& b = root.CreateChild("B", Engine::TransformKind::Rect);
  a.CreateChild("A1", Engine::TransformKind::Rect);
  a.CreateChild("A2", Engine::TransformKind::Rect);
  b.CreateChild("plain").CreateChild("B1", Engine::TransformKind::Rect);
  std::vector<Engine::RectTransform*> order;
  UI_Utils::CollectRebuildOrder(root, order);
  std::vector<std::string> names;
  for (auto* r : order)
    names.push_back(r->GetSceneObject().Name());
  // The plain node is walked through, not rebuilt.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "B1", "A2", "A1", "B", "A"}));
  UI_Utils::RebuildLayout(root);  // runs the rebuilds without error
}

// One rebuild of the root and of each rect the root's walk cannot reach (here
// under a plain node) lays out what rebuilding every rect in turn does.
TEST(UI_UtilsTest, LaysOutAsRebuildingEveryRectInTurn) {
  CoreGameTest::CoreTestRuntime rt;
  using Fit = Engine::ContentSizeFitter::FitMode;
  // Builds a column of three rows with one item each. The item heights are 30, 31 and 32, and two
  // gaps of 4 bring the preferred height to 101 before any padding, which is what the checks
  // against 90 at the end rely on.
  const auto list = [](Engine::SceneObject& node, float first) {
    auto& group = node.AddComponent<Engine::VerticalLayoutGroup>();
    group.SetSpacing(4.0f);
    group.SetChildControl(true, true);
    for (int i = 0; i < 3; ++i) {
      auto& row = node.CreateChild("row", Engine::TransformKind::Rect);
      row.AddComponent<Engine::HorizontalLayoutGroup>().SetChildControl(true, true);
      auto& item = row.CreateChild("item", Engine::TransformKind::Rect);
      item.AddComponent<Engine::LayoutElement>().SetPreferredSize(
          {first + 10.0f * static_cast<float>(i), 30.0f + static_cast<float>(i)});
    }
  };
  // Called twice to get two equal trees that differ in the root's name, one for each way of
  // rebuilding. The inner list hangs under a node without a rect, where the root's own layout does
  // not reach.
  const auto tree = [&](const char* name) -> Engine::SceneObject& {
    auto& root = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    auto& fitter = root.AddComponent<Engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(Fit::PreferredSize);
    fitter.SetVerticalFit(Fit::PreferredSize);
    list(root, 20.0f);
    auto& inner = root.CreateChild("plain").CreateChild("inner", Engine::TransformKind::Rect);
    inner.AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(Fit::PreferredSize);
    list(inner, 50.0f);
    return root;
  };
  Engine::SceneObject& once = tree("once");
  Engine::SceneObject& each = tree("each");
  UI_Utils::RebuildLayout(once);
  std::vector<Engine::RectTransform*> order;
  UI_Utils::CollectRebuildOrder(each, order);
  for (Engine::RectTransform* rect : order)
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  // Collecting lists the rects in the same order for both trees, so equal indexes mean matching
  // rects.
  std::vector<Engine::RectTransform*> laidOnce;
  UI_Utils::CollectRebuildOrder(once, laidOnce);
  // Has to stop the test on a mismatch, as the loop below indexes laidOnce by the size of order.
  ASSERT_EQ(laidOnce.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // Names such as "row" and "item" repeat, so the index is needed to tell which rect failed.
    SCOPED_TRACE(order[i]->GetSceneObject().Name() + " #" + std::to_string(i));
    EXPECT_EQ(laidOnce[i]->SizeDelta(), order[i]->SizeDelta());
    EXPECT_EQ(laidOnce[i]->AnchoredPosition(), order[i]->AnchoredPosition());
  }
  // Both were laid out: the root grew to its rows, the list under the plain
  // node to its own.
  EXPECT_GT(once.GetRectTransform()->SizeDelta().y, 90.0f);
  const auto inner = std::find_if(laidOnce.begin(), laidOnce.end(),
                                  [](auto* r) { return r->GetSceneObject().Name() == "inner"; });
  // Guards the dereference of the iterator on the next line.
  ASSERT_NE(inner, laidOnce.end());
  EXPECT_GT((*inner)->SizeDelta().y, 90.0f);
}

// The flag picks the separator, a space or a line break, which goes between texts and not after
// the last. An empty list gives an empty text.
TEST(UI_UtilsTest, CombineTexts) {
  const std::vector<std::string> texts{"10", "5"};
  EXPECT_EQ(UI_Utils::CombineTexts(texts, false), "10 5");
  EXPECT_EQ(UI_Utils::CombineTexts(texts, true), "10\n5");
  EXPECT_EQ(UI_Utils::CombineTexts({}, true), "");
}

}  // namespace
