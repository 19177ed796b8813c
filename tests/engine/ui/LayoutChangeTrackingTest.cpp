// A forced layout rebuild passes when an earlier rebuild reached the same
// objects, wrote no new value and no layout input changed since. Each case
// settles a tree, changes one input, rebuilds, and must end byte for byte
// where a rebuild that cannot pass ends: a change nobody counted would
// leave the stale layout.
#include <cstring>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LayoutInputs.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::TransformKind;

// A leaf of fixed size that counts its input walks and may raise.
class CountingElement final : public Engine::Component, public Engine::ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override {
    ++inputs;
    if (raises)
      throw std::runtime_error("probe");
  }
  float PreferredWidth() const override { return 120.0f; }
  float PreferredHeight() const override { return 40.0f; }
  int inputs = 0;
  bool raises = false;
};

// A column (vertical group) of a text, a sized element, a counting
// element, and a nested row (horizontal group) of two counting elements.
struct Tree {
  SceneObject* root = nullptr;
  SceneObject* row = nullptr;
  Engine::TextLabel* text = nullptr;
  Engine::LayoutElement* sized = nullptr;
  std::vector<CountingElement*> probes;

  explicit Tree(SceneObject& canvas) {
    root = &canvas.CreateChild("column", TransformKind::Rect);
    root->GetRectTransform()->SetSizeDelta({400.0f, 600.0f});
    auto& column = root->AddComponent<Engine::VerticalLayoutGroup>();
    column.SetChildControl(true, true);
    column.SetSpacing(5.0f);
    SceneObject& label = root->CreateChild("label", TransformKind::Rect);
    text = &label.AddComponent<Engine::TextLabel>();
    text->SetFontSize(20);
    text->SetText("four words of text");
    sized = &root->CreateChild("sized", TransformKind::Rect).AddComponent<Engine::LayoutElement>();
    sized->SetPreferredSize({200.0f, 30.0f});
    probes.push_back(
        &root->CreateChild("probe", TransformKind::Rect).AddComponent<CountingElement>());
    row = &root->CreateChild("row", TransformKind::Rect);
    row->AddComponent<Engine::HorizontalLayoutGroup>().SetChildControl(true, true);
    for (int i = 0; i < 2; ++i)
      probes.push_back(
          &row->CreateChild("cell", TransformKind::Rect).AddComponent<CountingElement>());
  }
  int Inputs() const {
    int n = 0;
    for (const CountingElement* p : probes)
      n += p->inputs;
    return n;
  }
  void Rebuild(SceneObject& at) const {
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*at.GetRectTransform());
  }
};

// Every rect's stored values, in pre-order.
std::vector<unsigned char> Bytes(const SceneObject& o) {
  std::vector<unsigned char> out;
  const auto walk = [&out](const auto& self, const SceneObject& node) -> void {
    if (const RectTransform* r = node.GetTransform().AsRect()) {
      const glm::vec2 v2[] = {r->AnchorMin(), r->AnchorMax(), r->Pivot(), r->SizeDelta()};
      const glm::vec3 v3 = r->AnchoredPosition3D();
      const auto* a = reinterpret_cast<const unsigned char*>(v2);
      out.insert(out.end(), a, a + sizeof(v2));
      const auto* b = reinterpret_cast<const unsigned char*>(&v3);
      out.insert(out.end(), b, b + sizeof(v3));
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
      self(self, node.Child(i));
  };
  walk(walk, o);
  return out;
}

class LayoutChangeTracking : public ::testing::Test {
 protected:
  LayoutChangeTracking() { Engine::ITextEngine::SetInstance(&fake); }
  ~LayoutChangeTracking() override { Engine::ITextEngine::SetInstance(nullptr); }
  Engine::FakeTextEngine fake;  // 10 px a character at size 20, 20 px a line
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& canvas = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
};

TEST_F(LayoutChangeTracking, ARebuildAfterAnyInputChangeEndsAsAFullRebuild) {
  struct Case {
    const char* name;
    void (*change)(Tree&, Engine::FakeTextEngine&);
  };
  const Case cases[] = {
      {"the column resized",
       [](Tree& t, auto&) {
         t.root->GetRectTransform()->SetSizeDelta({300.0f, 600.0f});
       }},
      {"a cell moved by hand",
       [](Tree& t, auto&) {
         t.row->Child(1).GetRectTransform()->SetAnchoredPosition({-33.0f, 5.0f});
       }},
      {"a zero of the other sign",
       [](Tree& t, auto&) {
         RectTransform& r = *t.row->Child(0).GetRectTransform();
         const glm::vec2 p = r.AnchoredPosition();
         r.SetAnchoredPosition({p.x == 0.0f ? -p.x : p.x, -p.y});
       }},
      {"the text grew",
       [](Tree& t, auto&) {
         t.text->SetText("a text long enough to wrap onto a second and a third line");
       }},
      {"the font resized", [](Tree& t, auto&) { t.text->SetFontSize(30); }},
      {"the text engine's glyphs widened",
       [](Tree&, Engine::FakeTextEngine& f) { f.SetAdvanceRatio(0.9f); }},
      {"a preferred size",
       [](Tree& t, auto&) {
         t.sized->SetPreferredSize({200.0f, 90.0f});
       }},
      {"an element ignores the layout", [](Tree& t, auto&) { t.sized->SetIgnoreLayout(true); }},
      {"an element disabled", [](Tree& t, auto&) { t.sized->SetEnabled(false); }},
      {"a child hidden", [](Tree& t, auto&) { t.root->Child(1).SetActive(false); }},
      {"children reordered", [](Tree& t, auto&) { t.root->Child(3).SetSiblingIndex(0); }},
      {"a child added",
       [](Tree& t, auto&) {
         t.row->CreateChild("new", TransformKind::Rect)
             .AddComponent<Engine::LayoutElement>()
             .SetPreferredSize({50.0f, 50.0f});
       }},
      {"a child moved out", [](Tree& t, auto&) { t.row->Child(0).SetParent(t.root, false); }},
      {"a child destroyed", [](Tree& t, auto&) { Engine::Destroy(&t.root->Child(2)); }},
      {"a component added",
       [](Tree& t, auto&) {
         t.row->Child(0).AddComponent<Engine::LayoutElement>().SetPreferredSize({10.0f, 10.0f});
       }},
      {"a group's spacing",
       [](Tree& t, auto&) {
         t.root->GetComponent<Engine::VerticalLayoutGroup>()->SetSpacing(25.0f);
       }},
  };
  for (const Case& c : cases) {
    Tree t(canvas);
    t.Rebuild(*t.root);
    t.Rebuild(*t.root);
    const int settled = t.Inputs();
    t.Rebuild(*t.root);
    ASSERT_EQ(t.Inputs(), settled) << c.name << ": the tree settles";
    c.change(t, fake);
    t.Rebuild(*t.root);
    const std::vector<unsigned char> tracked = Bytes(*t.root);
    Engine::LayoutInputs::Changed();  // the next rebuild cannot pass
    t.Rebuild(*t.root);
    EXPECT_EQ(tracked, Bytes(*t.root)) << c.name;
    Engine::Destroy(t.root);
    runtime.Step(1.0f / 60.0f);
    fake.SetAdvanceRatio(0.5f);
  }
}

TEST_F(LayoutChangeTracking, OnlyASettledTreeIsPassedOver) {
  Tree t(canvas);
  t.Rebuild(*t.root);
  const int first = t.Inputs();
  EXPECT_GT(first, 0);
  t.Rebuild(*t.root);  // the first laid the tree out: this one writes nothing new
  const int settled = t.Inputs();
  EXPECT_GT(settled, first);
  // Nothing changed since: the root and a group it reached are passed over.
  t.Rebuild(*t.root);
  t.Rebuild(*t.row);
  EXPECT_EQ(t.Inputs(), settled);
  // A value written again as it was is no change.
  t.root->GetRectTransform()->SetSizeDelta({400.0f, 600.0f});
  t.Rebuild(*t.row);
  EXPECT_EQ(t.Inputs(), settled);
  // A hook that raises: every rebuild runs, and reports again.
  t.probes[1]->raises = true;
  Engine::LayoutInputs::Changed();
  int reported = 0;
  Engine::ErrorReporter::SetHandler(
      [&reported](std::string_view, std::exception_ptr) { ++reported; });
  for (int i = 0; i < 3; ++i)
    t.Rebuild(*t.root);
  Engine::ErrorReporter::SetHandler(nullptr);
  EXPECT_EQ(reported, 3);
}

}  // namespace
