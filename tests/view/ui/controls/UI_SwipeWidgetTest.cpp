// The two-element pager: mounting, drags measured in UI units, page
// changes that always land on a mounted element, springing back and the
// side views.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_SwipeWidget.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// A page element that holds one int. The value in page shows what is on it now, with -1 after
// Clear, while mounts keeps the whole history, so a test can tell a repeated mount from a single
// one.
class TestPage final : public UI_SwipeElement<int> {
 public:
  // Runs in the most derived destructor, while page and mounts still exist.
  ~TestPage() override { MarkDestroyed(); }
  const int& CurrentData() const override { return page; }
  // Leaves mounts alone, so that list counts MountData calls and nothing else.
  void SetCurrentData(const int& data) override { page = data; }
  void MountData(const int& data) override {
    page = data;
    mounts.push_back(data);
  }
  void Clear() override { page = -1; }
  int page = -1;
  std::vector<int> mounts;
};

class TestPager final : public UI_SwipeWidget<int> {
 public:
  ~TestPager() override { MarkDestroyed(); }
};

class UI_SwipeWidgetTest : public testing::Test {
 protected:
  // The order matters: the manager comes first, then the canvas that sets the scale, then both
  // pages prepared, and last the pager that works on them.
  void SetUp() override {
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    BaseUtils::TryInitialize(ui.AddComponent<UI_Manager>());

    auto& root = Scene().CreateObject("canvas", Engine::TransformKind::Rect);
    root.AddComponent<Engine::Canvas>().SetScaleFactor(2.0f);  // 2 screen pixels per UI unit
    auto& object = root.CreateChild("pager", Engine::TransformKind::Rect);
    // With the spacing of 20 below, one page step is 400 + 20 = 420 UI units, or 840 screen pixels
    // at scale 2. The fractions in the tests are measured against that step.
    object.GetRectTransform()->SetSizeDelta({400.0f, 800.0f});
    // Two elements serve lists of two, three or four pages, so the pager has to reuse the element
    // that is not current.
    for (TestPage** page : {&a, &b}) {
      auto& child = object.CreateChild("page", Engine::TransformKind::Rect);
      Engine::RectTransform* rect = child.GetRectTransform();
      // The anchors stretch the page over the pager, so OffsetMin().x reads as its shift from the
      // rest position, 0 when it is the page shown.
      rect->SetAnchorMin({0.0f, 0.0f});
      rect->SetAnchorMax({1.0f, 1.0f});
      child.AddComponent<Engine::CanvasGroup>();
      *page = &child.AddComponent<TestPage>();
      BaseUtils::TryInitialize(**page);
    }
    left = &object.CreateChild("left");
    right = &object.CreateChild("right");
    // Built apart and filled before it is attached, so the spacing and side views are in place
    // when the pager is prepared. The object takes ownership and the fixture keeps a plain
    // pointer.
    auto made = std::make_unique<TestPager>();
    made->spacing = 20.0f;  // pages 420 UI units apart
    made->leftSideStaticView = left;
    made->rightSideStaticView = right;
    pager = &static_cast<TestPager&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(*pager);
    // The event passes the new page first and the old one second; the log turns them round, so a
    // move from 10 to 20 reads "10->20".
    pager->CurrentChangeEvent().AddListener(storage, [this](const int& now, const int& before) {
      changes.push_back(std::to_string(before) + "->" + std::to_string(now));
    });
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // A drag of `screenDx` pixels, released without a frame in between.
  void Drag(float screenDx, bool release = true) {
    // The release repeats the position of the last update and so adds no travel. With release
    // false the finger stays down and the caller must lift it.
    pager->OnPointerPressed({1, {500.0f, 300.0f}});
    pager->OnPointerUpdated({1, {500.0f + screenDx, 300.0f}});
    if (release)
      pager->OnPointerReleased({1, {500.0f + screenDx, 300.0f}});
  }
  void Settle() {
    // The limit of 100 steps makes a pager that does not come to rest fail an expectation instead
    // of hanging the test.
    for (int i = 0; i < 100 && pager->IsMoving().Value(); ++i)
      pager->Step();
  }

  // Declared first and so destroyed last, after the listener storage and the lobby.
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  TestPage* a = nullptr;
  TestPage* b = nullptr;
  TestPager* pager = nullptr;
  Engine::SceneObject* left = nullptr;
  Engine::SceneObject* right = nullptr;
  WeakCallbacksStorage storage;
  std::vector<std::string> changes;
};

TEST_F(UI_SwipeWidgetTest, MountingAppendsAPageNotInTheList) {
  ASSERT_EQ(pager->Current(), a);
  const std::vector<int> pages{10, 20, 30};
  pager->MountData(99, &pages);
  // 99 is not among the three pages, so it becomes the fourth, at index 3. That is the last place,
  // hence a left view and no right one.
  EXPECT_EQ(pager->CurrentIndex(), 3);
  EXPECT_EQ(a->page, 99);
  EXPECT_TRUE(pager->CanSwipe());
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  // Without a list the value stands alone at index 0 and there is nothing to swipe to.
  pager->MountData(5, nullptr);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  EXPECT_FALSE(pager->CanSwipe());
  // 600 pixels are 300 units, 0.71 of a step, which would change the page if swiping were
  // possible.
  Drag(-600.0f);
  EXPECT_FALSE(pager->IsSwiping());
  // Mounting moved the index from 3 to 0 as well, and that raises no change event either.
  EXPECT_TRUE(changes.empty());
}

TEST_F(UI_SwipeWidgetTest, TravelIsMeasuredInUiUnits) {
  const std::vector<int> pages{10, 20, 30};
  struct Case {
    const char* label;
    float screenDx;
    int index;
    std::vector<std::string> changes;
  };
  // The mark lies at 0.3 of the 420 unit step: 243.6 pixels are 121.8 units or 0.29 and spring
  // back, 252 pixels are 126 units or 0.3 and turn the page. 2000 pixels are over two steps, yet
  // still turn one page.
  const Case cases[] = {
      // 240 px is 120 units: 0.286 of the way, back (unconverted it would be 0.57).
      {"short of the mark", -240.0f, 0, {}},
      {"0.29 of the way", -243.6f, 0, {}},
      {"0.3 of the way", -252.0f, 1, {"10->20"}},
      {"the whole way and more", -2000.0f, 1, {"10->20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    changes.clear();
    // Puts the pager back on index 0, since a case before may have left it on index 1.
    pager->MountData(10, &pages);
    Drag(c.screenDx);
    EXPECT_EQ(pager->CurrentIndex(), c.index);
    EXPECT_EQ(changes, c.changes);
    // Lets the movement end, so the next case starts from rest.
    Settle();
  }
}

TEST_F(UI_SwipeWidgetTest, APageChangeAlwaysLandsOnAMountedElement) {
  const std::vector<int> pages{10, 20, 30};
  pager->MountData(20, &pages);
  // 400 pixels are 200 units, 0.48 of a step and past the mark. The release itself has to mount 30
  // on the second element before making it current.
  Drag(-400.0f);  // released before any frame mounted the neighbour
  EXPECT_EQ(pager->Current(), b);
  EXPECT_EQ(b->page, 30);
  // Beside the dragged page (-200 units), one page and the spacing on.
  EXPECT_EQ(b->GetSceneObject().GetRectTransform()->OffsetMin().x, 220.0f);
  EXPECT_EQ(changes, (std::vector<std::string>{"20->30"}));
  Settle();
  EXPECT_NEAR(b->GetSceneObject().GetRectTransform()->OffsetMin().x, 0.0f, 0.2f);
}

TEST_F(UI_SwipeWidgetTest, BoundaryPagesDoNotMoveOutwards) {
  const std::vector<int> pages{10, 20};
  pager->MountData(10, &pages);
  // Held down, so the delta can be read in the middle of the drag. Index 0 has no page before it
  // for a rightward drag to reveal.
  Drag(300.0f, false);
  EXPECT_EQ(pager->MoveDelta(), 0.0f);
  EXPECT_FALSE(pager->IsMoving().Value());
  // Ends the held drag before the pager is mounted again.
  pager->OnPointerReleased({1, {800.0f, 300.0f}});
  pager->MountData(20, &pages);
  // The mirror case on the last page: 150 units are 0.36 of a step, enough to turn the page if
  // there were one.
  Drag(-300.0f);
  EXPECT_EQ(pager->CurrentIndex(), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(UI_SwipeWidgetTest, TheNeighbourIsMountedOncePerDirection) {
  const std::vector<int> pages{10, 20, 30};
  pager->MountData(20, &pages);
  pager->OnPointerPressed({1, {500.0f, 300.0f}});
  // Three frames in the same direction ask for the same neighbour, 30, which must be mounted on
  // the first of them alone.
  for (float x : {480.0f, 460.0f, 440.0f}) {
    pager->OnPointerUpdated({1, {x, 300.0f}});
    pager->Step();
  }
  pager->OnPointerUpdated({2, {900.0f, 300.0f}});  // another finger: ignored
  // The finger crosses its starting point at 500, so the neighbour changes sides and 10 takes the
  // place of 30 on the same element.
  for (float x : {540.0f, 560.0f}) {
    pager->OnPointerUpdated({1, {x, 300.0f}});
    pager->Step();
  }
  EXPECT_EQ(b->mounts, (std::vector<int>{30, 10}));
  EXPECT_TRUE(pager->IsMoving().Value());
  // 60 pixels are 30 units, 0.07 of a step, so the page springs back.
  pager->OnPointerReleased({1, {560.0f, 300.0f}});
  Settle();
  EXPECT_FALSE(pager->IsMoving().Value());
  EXPECT_EQ(a->page, 20);
  EXPECT_EQ(pager->Progress(), 0.0f);
  EXPECT_EQ(a->CanvasGroup()->Alpha(), 1.0f);
  EXPECT_EQ(b->CanvasGroup()->Alpha(), 0.0f);
}

TEST_F(UI_SwipeWidgetTest, SideViewsHideWhileMovingAndShowAtRest) {
  const std::vector<int> pages{10, 20, 30};
  pager->MountData(20, &pages);
  Drag(400.0f);
  rt.Frame();  // the deferred change of the moving flag
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  Settle();
  // The flag's return to rest is deferred too, so the side views are read after one more frame.
  rt.Frame();
  EXPECT_EQ(pager->CurrentIndex(), 0);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_TRUE(right->ActiveSelf());
}

}  // namespace
}  // namespace CoreGame
