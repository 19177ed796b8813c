#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::TransformKind;

class GroupFixture : public ::testing::Test {
 protected:
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();

  void SetUp() override { runtime.Step(0.016f); }

  SceneObject& Panel(glm::vec2 size) {
    SceneObject& p = root.CreateChild("panel", TransformKind::Rect);
    p.GetRectTransform()->SetSizeDelta(size);
    return p;
  }
  RectTransform& Item(SceneObject& parent, glm::vec2 size) {
    RectTransform& r = *parent.CreateChild("item", TransformKind::Rect).GetRectTransform();
    r.SetSizeDelta(size);
    return r;
  }
  // The child's rectangle in its parent's space: left, bottom, width, height.
  static glm::vec4 Placed(const RectTransform& r) {
    const Engine::Rect rect = r.GetRect();
    const glm::vec3 p = r.LocalPosition();
    return {p.x + rect.x, p.y + rect.y, rect.width, rect.height};
  }
};

TEST_F(GroupFixture, HorizontalGroupSharesSpareSpaceToTheFloat) {
  SceneObject& panel = Panel({1000, 200});
  auto& group = panel.AddComponent<Engine::HorizontalLayoutGroup>();
  group.SetPadding({10, 30, 5, 15});
  group.SetSpacing(20);
  group.SetChildControl(true, false);
  RectTransform& a = Item(panel, {100, 50});
  RectTransform& b = Item(panel, {100, 60});
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
  // Controlled widths, forced expansion: (1000 - 40 - 20) / 2 = 470 each.
  EXPECT_EQ(Placed(a), glm::vec4(-500 + 10, 100 - 5 - 50, 470, 50));
  EXPECT_EQ(Placed(b), glm::vec4(-500 + 10 + 470 + 20, 100 - 5 - 60, 470, 60));
  EXPECT_FLOAT_EQ(group.PreferredWidth(), 40 + 20);
  EXPECT_FLOAT_EQ(group.PreferredHeight(), 20 + 60);

  // Without expansion the row is placed by the alignment.
  group.SetChildForceExpand(false, false);
  group.SetChildControl(false, false);
  group.SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  a.SetSizeDelta({100, 50});
  b.SetSizeDelta({100, 60});
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
  // Row of 220 in an inner width of 960 starts at 10 + (1000 - 260) / 2.
  EXPECT_EQ(Placed(a).x, -500.0f + 10.0f + 370.0f);
  EXPECT_EQ(Placed(b).x, -500.0f + 10.0f + 370.0f + 120.0f);
  EXPECT_EQ(Placed(a).y, -100.0f + 15.0f + (200.0f - 20.0f - 50.0f) * 0.5f);
}

TEST_F(GroupFixture, VerticalGroupWithAFitterGrowsWithItsRows) {
  SceneObject& panel = Panel({600, 10});
  auto& group = panel.AddComponent<Engine::VerticalLayoutGroup>();
  group.SetSpacing(8);
  group.SetChildForceExpand(true, false);
  group.SetChildControl(true, false);
  panel.AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
      Engine::ContentSizeFitter::FitMode::PreferredSize);
  RectTransform& r1 = Item(panel, {0, 120});
  RectTransform& r2 = Item(panel, {0, 80});
  RectTransform& hidden = Item(panel, {0, 500});
  hidden.GetSceneObject().SetActive(false);
  // Served by the frame's canvas update.
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*panel.GetRectTransform());
  runtime.Step(0.016f);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->GetRect().height, 208.0f);
  EXPECT_EQ(Placed(r1), glm::vec4(-300, 104 - 120, 600, 120));
  EXPECT_EQ(Placed(r2), glm::vec4(-300, 104 - 128 - 80, 600, 80));
}

TEST_F(GroupFixture, GridWithFixedColumnsOnAPhoneScreen) {
  // Cells a quarter of 1080 wide, a tenth of 1920 high, gaps of 2% and 1%.
  SceneObject& panel = Panel({1080, 1920});
  auto& grid = panel.AddComponent<Engine::GridLayoutGroup>();
  grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(3);
  grid.SetCellSize({0.25f * 1080.0f, 0.1f * 1920.0f});
  grid.SetSpacing({0.02f * 1080.0f, 0.01f * 1920.0f});
  grid.SetChildAlignment(Engine::TextAnchor::UpperCenter);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(&Item(panel, {1, 1}));
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
  EXPECT_EQ(grid.CellSize(), glm::vec2(270.0f, 192.0f));
  const float rowWidth = 3 * 270.0f + 2 * grid.Spacing().x;
  const float left = -540.0f + (1080.0f - rowWidth) * 0.5f;
  EXPECT_EQ(Placed(*cells[0]), glm::vec4(left, 960 - 192, 270, 192));
  EXPECT_EQ(Placed(*cells[4]).x, left + 270.0f + grid.Spacing().x);
  EXPECT_EQ(Placed(*cells[4]).y, 960.0f - grid.Spacing().y - 192.0f - 192.0f);
  EXPECT_EQ(Placed(*cells[6]).x, left);  // third row starts a new line
  EXPECT_FLOAT_EQ(grid.PreferredHeight(), 3 * 192.0f + 2 * grid.Spacing().y);
}

TEST_F(GroupFixture, TextFitsItsBoxThroughTheFitter) {
  Engine::FakeTextEngine fake;  // 10 px a character at size 20, 20 px a line
  Engine::ITextEngine::SetInstance(&fake);
  SceneObject& panel = Panel({300, 10});
  auto& label = panel.AddComponent<Engine::TextLabel>();
  label.SetFontSize(20);
  auto& fitter = panel.AddComponent<Engine::ContentSizeFitter>();
  fitter.SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  label.SetText("forty characters of text wrapping twice");
  runtime.Step(0.016f);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->GetRect().height, 40.0f);
  fitter.SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  runtime.Step(0.016f);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->GetRect().width, 390.0f);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->GetRect().height, 20.0f);
  Engine::ITextEngine::SetInstance(nullptr);
}

}  // namespace

namespace {

// An element whose horizontal input wakes a hidden sibling: the group, asked
// after its children, must lay out the children as they are then.
class WakesSibling : public Engine::Component, public Engine::ILayoutElement {
 public:
  SceneObject* sibling = nullptr;
  void CalculateLayoutInputHorizontal() override {
    if (sibling != nullptr)
      sibling->SetActive(true);
  }
};

TEST_F(GroupFixture, AGroupLaysOutItsChildrenAsTheyAreWhenAskedAndLeavesIgnoringOnesAlone) {
  SceneObject& panel = Panel({300, 50});
  auto& group = panel.AddComponent<Engine::HorizontalLayoutGroup>();
  group.SetChildControl(false, false);
  group.SetChildForceExpand(false, false);
  RectTransform& first = Item(panel, {40, 50});
  RectTransform& ignored = Item(panel, {70, 50});
  ignored.GetSceneObject().AddComponent<Engine::LayoutElement>().SetIgnoreLayout(true);
  RectTransform& late = Item(panel, {60, 50});
  RectTransform& last = Item(panel, {30, 50});
  late.GetSceneObject().SetActive(false);
  first.GetSceneObject().AddComponent<WakesSibling>().sibling = &late.GetSceneObject();
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
  EXPECT_TRUE(late.GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Placed(first).x, -150.0f);
  EXPECT_FLOAT_EQ(Placed(late).x, -110.0f);
  EXPECT_FLOAT_EQ(Placed(last).x, -50.0f);
  EXPECT_FLOAT_EQ(group.PreferredWidth(), 130.0f);

  // A second rebuild, with nothing changed, places them the same.
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
  EXPECT_FLOAT_EQ(Placed(late).x, -110.0f);
  EXPECT_FLOAT_EQ(Placed(last).x, -50.0f);
  EXPECT_FLOAT_EQ(group.PreferredWidth(), 130.0f);
  // The ignoring child keeps its own place.
  EXPECT_FLOAT_EQ(Placed(ignored).z, 70.0f);
}

// A preferred width and height (-1: no opinion), and no ignorer.
class FixedSize : public Engine::Component, public Engine::ILayoutElement {
 public:
  float width = -1.0f, height = -1.0f;
  float PreferredWidth() const override { return width; }
  float PreferredHeight() const override { return height; }
};

// In its horizontal input, after the rebuild has read the whole subtree,
// gives its sibling a wider element or takes the sibling out.
class ChangesSibling : public Engine::Component, public Engine::ILayoutElement {
 public:
  SceneObject* sibling = nullptr;
  bool widen = false;
  void CalculateLayoutInputHorizontal() override {
    if (sibling == nullptr)
      return;
    if (widen)
      sibling->AddComponent<FixedSize>().width = 80.0f;
    else
      sibling->SetActive(false);
    sibling = nullptr;
  }
};

TEST_F(GroupFixture, AGroupSeesChildrenChangedDuringTheRebuildThatReadThem) {
  struct Case {
    const char* name;
    bool widen;
    float preferred;  // the group's: its children's preferred widths
  };
  for (const Case& c : {Case{"a sibling gains a wider element", true, 80.0f + 50.0f},
                        Case{"a sibling goes inactive", false, 50.0f}}) {
    SCOPED_TRACE(c.name);
    SceneObject& panel = Panel({300, 50});
    auto& group = panel.AddComponent<Engine::HorizontalLayoutGroup>();
    group.SetChildControl(true, false);
    group.SetChildForceExpand(false, false);
    RectTransform& changer = Item(panel, {10, 50});
    RectTransform& changed = Item(panel, {10, 50});
    RectTransform& last = Item(panel, {10, 50});
    changed.GetSceneObject().AddComponent<FixedSize>().width = 30.0f;
    last.GetSceneObject().AddComponent<FixedSize>().width = 50.0f;
    auto& hook = changer.GetSceneObject().AddComponent<ChangesSibling>();
    hook.sibling = &changed.GetSceneObject();
    hook.widen = c.widen;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
    EXPECT_FLOAT_EQ(group.PreferredWidth(), c.preferred);
    EXPECT_FLOAT_EQ(Placed(last).z, 50.0f);
    EXPECT_FLOAT_EQ(Placed(last).x, -150.0f + c.preferred - 50.0f);
  }
}

// The placement of every rect below `o`, pre-order, as stored bits.
void StoredBits(const SceneObject& o, std::vector<std::array<uint32_t, 8>>& out) {
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    const RectTransform& r = *o.Child(i).GetRectTransform();
    const glm::vec2 v[] = {r.AnchorMin(), r.AnchorMax(), r.AnchoredPosition(), r.SizeDelta()};
    std::array<uint32_t, 8> bits{};
    for (size_t k = 0; k < 4; ++k) {
      bits[2 * k] = std::bit_cast<uint32_t>(v[k].x);
      bits[2 * k + 1] = std::bit_cast<uint32_t>(v[k].y);
    }
    out.push_back(bits);
    StoredBits(o.Child(i), out);
  }
}

// A group's rebuild keeps what it read about its children from one rebuild
// to the next and asks an object with one element fewer questions than one
// with several. Neither may move a rect by a bit: a group rebuilt after its
// children changed and changed back, and a twin whose children each carry
// one more element that has no opinion, place every rect as a fresh group
// rebuilt once does.
TEST_F(GroupFixture, RebuiltAndTwinGroupsPlaceEveryRectAsAFreshRebuildToTheBit) {
  struct Case {
    const char* name;
    bool vertical;
    Engine::RectOffset padding;
    float spacing;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    Engine::TextAnchor alignment;
  };
  const auto sprite = std::make_shared<Engine::Sprite>();
  sprite->width = 17.3f;
  sprite->height = 9.1f;
  for (const Case& c : {
           Case{"horizontal, controlled, expanding",
                false,
                {3, 5, 2, 7},
                4.5f,
                true,
                true,
                true,
                true,
                Engine::TextAnchor::UpperLeft},
           Case{"horizontal, sizes kept, centred",
                false,
                {0, 0, 0, 0},
                0.0f,
                false,
                false,
                false,
                false,
                Engine::TextAnchor::MiddleCenter},
           Case{"horizontal, widths controlled, not expanding",
                false,
                {11, 1, 4, 0},
                2.25f,
                true,
                false,
                false,
                true,
                Engine::TextAnchor::LowerRight},
           Case{"vertical, controlled, expanding",
                true,
                {1, 2, 3, 4},
                6.0f,
                true,
                true,
                true,
                true,
                Engine::TextAnchor::UpperCenter},
           Case{"vertical, heights controlled, squeezed",
                true,
                {40, 40, 60, 60},
                13.7f,
                false,
                true,
                false,
                false,
                Engine::TextAnchor::MiddleRight},
       }) {
    SCOPED_TRACE(c.name);
    // One panel of the case: a min/preferred/flexible child, a flexible
    // one, an image, a bare rect and a nested row of two images.
    auto build = [&](bool twin) -> SceneObject& {
      SceneObject& panel = Panel({301.3f, 127.9f});
      Engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
      if (c.vertical)
        group = &panel.AddComponent<Engine::VerticalLayoutGroup>();
      else
        group = &panel.AddComponent<Engine::HorizontalLayoutGroup>();
      group->SetPadding(c.padding);
      group->SetSpacing(c.spacing);
      group->SetChildControl(c.controlWidth, c.controlHeight);
      group->SetChildForceExpand(c.expandWidth, c.expandHeight);
      group->SetChildAlignment(c.alignment);
      auto& sized = Item(panel, {31, 12}).GetSceneObject().AddComponent<Engine::LayoutElement>();
      sized.SetMinSize({10.5f, 5});
      sized.SetPreferredSize({40.25f, 21.7f});
      auto& flexible = Item(panel, {22, 8}).GetSceneObject().AddComponent<Engine::LayoutElement>();
      flexible.SetPreferredSize({25.5f, 33.3f});
      flexible.SetFlexibleSize({1, 0.5f});
      Item(panel, {5, 6}).GetSceneObject().AddComponent<Engine::Image>().SetSprite(sprite);
      Item(panel, {30, 12});
      SceneObject& row = Item(panel, {50, 20}).GetSceneObject();
      auto& inner = row.AddComponent<Engine::HorizontalLayoutGroup>();
      inner.SetSpacing(1.5f);
      inner.SetChildControl(true, true);
      for (int i = 0; i < 2; ++i)
        Item(row, {3, 3}).GetSceneObject().AddComponent<Engine::Image>().SetSprite(sprite);
      if (twin) {
        std::vector<SceneObject*> all;
        panel.GetDescendants(all);
        for (SceneObject* o : all)
          o->AddComponent<Engine::LayoutElement>();  // no opinion, whatever its priority
      }
      return panel;
    };
    auto rebuild = [](SceneObject& panel) {
      Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
    };
    SceneObject& fresh = build(false);
    rebuild(fresh);
    std::vector<std::array<uint32_t, 8>> expected;
    StoredBits(fresh, expected);

    SceneObject& rebuilt = build(false);
    rebuild(rebuilt);
    // A child leaves and comes back, an element changes and changes back.
    rebuilt.Child(1).SetActive(false);
    rebuild(rebuilt);
    rebuilt.Child(1).SetActive(true);
    auto* sized = rebuilt.Child(0).GetComponent<Engine::LayoutElement>();
    sized->SetPreferredSize({400, 300});
    rebuild(rebuilt);
    sized->SetPreferredSize({40.25f, 21.7f});
    rebuild(rebuilt);
    std::vector<std::array<uint32_t, 8>> again;
    StoredBits(rebuilt, again);
    EXPECT_EQ(again, expected);

    SceneObject& twin = build(true);
    rebuild(twin);
    rebuild(twin);
    std::vector<std::array<uint32_t, 8>> twinned;
    StoredBits(twin, twinned);
    EXPECT_EQ(twinned, expected);
  }
}

// In its vertical input, after its group has read the children with their
// elements (horizontal input), gives its sibling a taller element once.
class HeightensSibling : public Engine::Component, public Engine::ILayoutElement {
 public:
  SceneObject* sibling = nullptr;
  void CalculateLayoutInputVertical() override {
    if (sibling != nullptr)
      sibling->AddComponent<FixedSize>().height = 80.0f;
    sibling = nullptr;
  }
};

// The group reads its children's elements once per rebuild; a child whose
// components changed since is read again when the next axis asks it. A
// child's one element sits in the group's record for it, several in a list
// the children share: the changed child goes from none to one, from one into
// that list or grows in it, among siblings with one element each or with
// several (behind an ignored child whose elements were read and dropped). It
// must place every rect as a rebuild that reads it changed from the start.
TEST_F(GroupFixture, AGroupReadsAgainAChildChangedBetweenItsAxes) {
  struct Case {
    const char* name;
    int elements;          // the changed child's before the change, 20 high each
    bool siblingsSeveral;  // each sibling with a second element, an ignored child first
  };
  for (const Case& c : {Case{"none, then one", 0, false}, Case{"one, then two", 1, true},
                        Case{"two, then three", 2, true}}) {
    SCOPED_TRACE(c.name);
    SceneObject& panel = Panel({400, 100});
    auto& group = panel.AddComponent<Engine::HorizontalLayoutGroup>();
    group.SetChildControl(true, true);
    group.SetChildForceExpand(false, false);
    SceneObject* ignored = nullptr;
    if (c.siblingsSeveral) {
      ignored = &Item(panel, {10, 10}).GetSceneObject();
      ignored->AddComponent<FixedSize>().height = 90.0f;
      ignored->AddComponent<Engine::LayoutElement>().SetIgnoreLayout(true);
    }
    RectTransform& changer = Item(panel, {10, 10});
    RectTransform& changed = Item(panel, {10, 10});
    for (int i = 0; i < c.elements; ++i)
      changed.GetSceneObject().AddComponent<FixedSize>().height = 20.0f;
    std::vector<RectTransform*> others;
    for (int i = 0; i < 6; ++i) {
      SceneObject& other = Item(panel, {10, 10}).GetSceneObject();
      others.push_back(other.GetRectTransform());
      other.AddComponent<FixedSize>().height = 30.0f + static_cast<float>(i);
      if (c.siblingsSeveral)
        other.AddComponent<Engine::LayoutElement>().SetMinSize(
            {5.0f + static_cast<float>(i), 25.0f});
    }
    changer.GetSceneObject().AddComponent<HeightensSibling>().sibling = &changed.GetSceneObject();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
    EXPECT_EQ(changed.GetSceneObject().ComponentCount(), static_cast<size_t>(c.elements) + 2u);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 80.0f);
    EXPECT_FLOAT_EQ(Placed(changed).w, 80.0f);
    EXPECT_FLOAT_EQ(Placed(*others[5]).w, 35.0f);
    if (ignored != nullptr) {
      EXPECT_FLOAT_EQ(Placed(*others[5]).z, 10.0f);  // its min width, from the list
      EXPECT_FLOAT_EQ(Placed(*ignored->GetRectTransform()).z, 10.0f);  // left alone
    }
    std::vector<std::array<uint32_t, 8>> changedMidway;
    StoredBits(panel, changedMidway);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetRectTransform());
    std::vector<std::array<uint32_t, 8>> readAtOnce;
    StoredBits(panel, readAtOnce);
    EXPECT_EQ(changedMidway, readAtOnce);
  }
}

}  // namespace
