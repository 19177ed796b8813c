// Each rule of the layout check on a tiny tree that shows its fault, beside
// the same tree mended, which it passes. Labels measure through the fake
// text engine: each glyph half its font size wide, each line its font
// size high.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/support/MemoryStorage.h"
#include "tests/view/ui/support/UiLayoutCheck.h"
#include "view/ui/UiComponents.h"

namespace {

using Kelvra::Game::LocalizationManager;
using UiTest::eLayoutRule;

// White sprites by name; any other name is missing.
class LayoutCheckSprites final : public Engine::ISpriteSource {
 public:
  // One opaque white 2 x 2 texture serves all three sprites, with each rgba byte at 255. The white
  // matters to the button cases, where a white label on `ui_button` must fail and a dark one must
  // pass.
  LayoutCheckSprites() {
    auto texture = std::make_shared<Engine::Texture>(2, 2);
    std::fill(texture->rgba.begin(), texture->rgba.end(), uint8_t{255});
    for (const char* name : {"ui_button", "icon_close", "ui_knob"}) {
      auto sprite = std::make_shared<Engine::Sprite>();
      sprite->name = name;
      sprite->texture = texture;
      sprite->width = sprite->height = 2.0f;
      sprites_[name] = std::move(sprite);
    }
  }
  // The map is keyed by std::string without lookup by view, so the name is copied for the search.
  // A name outside the three gives null, which is how "icon_chest" becomes the missing sprite of
  // its case.
  std::shared_ptr<const Engine::Sprite> FindSprite(std::string_view name) override {
    const auto found = sprites_.find(std::string(name));
    return found != sprites_.end() ? found->second : nullptr;
  }

 private:
  std::map<std::string, std::shared_ptr<const Engine::Sprite>> sprites_;
};

// The part of a finding that the tests compare: where it is and which rule it breaks. The
// defaulted equality compares both members, so two vectors of these match only with the same
// findings in the same order.
struct LayoutFound {
  std::string path;
  eLayoutRule rule;
  friend bool operator==(const LayoutFound&, const LayoutFound&) = default;
};
// GoogleTest finds this by argument lookup and prints the elements of a mismatched vector with it,
// as path and rule instead of raw bytes.
void PrintTo(const LayoutFound& f, std::ostream* out) {
  *out << f.path << " " << UiTest::ToString(f.rule);
}

// An empty `expected` means the tree must pass; `name` is printed only when the case fails.
struct LayoutCase {
  const char* name;
  std::vector<LayoutFound> expected;
};

// A node at (x, y) from the root's centre, w x h, with `components`.
std::string FixtureNode(const char* name,
                        int x,
                        int y,
                        int w,
                        int h,
                        const std::string& components,
                        const std::string& children = "") {
  // Both anchors sit at the parent's centre, so sizeDelta is the full size and anchoredPosition
  // the offset from that centre: x 60 with w 100 spans 10 to 110. `components` and `children` are
  // pasted in as JSON, so several entries need commas between them, and empty strings give empty
  // arrays.
  return std::string(R"({"name": ")") + name +
         R"(", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) +
         ", " + std::to_string(h) + R"(]}, "components": [)" + components + R"(], "children": [)" +
         children + "]}";
}
// `extra` is pasted after fontSize inside the fields, so it must start with a comma. `text` is not
// escaped and must hold no quote or backslash. At size 36 the fake engine gives 18 to each glyph.
std::string FixtureLabel(const std::string& text, const char* extra = "") {
  return R"({"type": "TextLabel", "fields": {"text": ")" + text + R"(", "fontSize": 36)" + extra +
         "}}";
}
// `extra` follows the closing quote of the sprite name and needs the same leading comma as for
// labels.
std::string FixtureImage(const char* sprite, const char* extra = "") {
  return std::string(R"({"type": "Image", "fields": {"sprite": ")") + sprite + "\"" + extra + "}}";
}
// Names no sprite, so the image has just its colour to show; `colour` is a JSON array of four
// numbers.
std::string FixturePlain(const char* colour) {
  return std::string(R"({"type": "Image", "fields": {"color": )") + colour + "}}";
}
const std::string cFixtureButton = R"({"type": "Button"})";
// A text id on the label at `path` below the root.
std::string FixtureLocalized(const char* id, const char* path) {
  // The label is named by reference: the path "B/L" becomes "#B/L:TextLabel", counted from the
  // root and not from the node that holds this component.
  return std::string(R"({"type": "UI_LocalizedTextBase", "fields": {"textComp": "#)") + path +
         R"(:TextLabel", "textId": ")" + id + R"("}})";
}

// GoogleTest builds a new fixture for each test, so scene, package and storage start fresh there,
// while the cases of one table share them.
class UiLayoutCheckTest : public ::testing::Test {
 protected:
  // The component types are registered before any template that names them is parsed.
  void SetUp() override {
    CoreGame::RegisterUiComponents();
    // The package and the storage are put in place, and the rows imported, before Init picks the
    // language.
    Localization::LocalizationPackage::SetCurrent(&package);
    LocalizationManager::SetStorage(&storage);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "m_ok,Text,,OK\n"
        "m_cancel,Text,,Cancel\n");
    // "m_no_such" has no row above, which the case of a text id without a text relies on.
    LocalizationManager::Init("en");
  }
  // Both setters were given pointers to members of this fixture, so they are reset before those
  // members are destroyed.
  void TearDown() override {
    LocalizationManager::SetStorage(nullptr);
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  std::vector<LayoutFound> Check(const std::string& children) {
    const std::string data =
        R"({"name": "Root", "rect": {"sizeDelta": [400, 400]}, "children": [)" + children + "]}";
    const nlohmann::json json = nlohmann::json::parse(data);
    // The texts are collected from the same JSON the template is parsed from, so the check can
    // tell a label that still shows the template's words from one that was given another text.
    UiTest::TemplateTexts written;
    UiTest::CollectTemplateTexts(json, written);
    auto t = Engine::Template::Parse("Prefabs/Fixture", json);
    Engine::SceneObject& parent = manager.ActiveScene().CreateObject("parent");
    // The root hangs under "parent", yet the paths of findings start at "Root". Trees of earlier
    // cases stay in the scene beside this one; the check is handed this root alone.
    Engine::SceneObject& root = t->Instantiate(&parent);
    UiTest::UiLayoutCheck check(&sprites, &written);
    // With `ui_knob` marked as a placeholder, the same sprite at the same size is a fault on a
    // node named "Icon" and passes on one named "Knob".
    check.SetPlaceholderSprites({"ui_knob"});
    std::vector<LayoutFound> found;
    for (const UiTest::LayoutFinding& f : check.Check(root))
      found.push_back({f.path, f.rule});
    return found;
  }

  Localization::LocalizationPackage package;
  NetTest::MemoryStorage storage;
  Engine::SceneManager manager;
  LayoutCheckSprites sprites;
};

// The sizes are chosen around the limits. "Cancel", 108 wide, fits a rect of 80 once shrunk to
// about 0.74 of its size, but at half size it is still 54 and overruns a rect of 40. "12 34", 90
// wide, breaks into two lines in a rect of 60; they need 72 in height, which 100 gives and 50 does
// not.
TEST_F(UiLayoutCheckTest, EachRuleFindsItsFaultAndPassesTheMendedTree) {
  // Passed as the `extra` of a label, hence the leading comma. It is the one difference between
  // the white label that fails on its button and the dark one that passes.
  const std::string dark = R"(, "color": [0.1, 0.1, 0.1, 1])";
  // Each case: the children of a 400 x 400 root named "Root".
  const std::vector<std::pair<LayoutCase, std::string>> cases{
      // Texts: "Cancel" is 108 wide; "12 34" 90; a line 36 high.
      {{"a text that fits", {}},
       FixtureNode("T", 0, 0, 200, 60, FixtureLocalized("m_cancel", "T") + "," + FixtureLabel(""))},
      // A word wider than its rect shrinks the text, down to half its size;
      // one wider still runs past the rect.
      {{"a word shrunk to fit", {}},
       FixtureNode("T", 0, 0, 80, 200, FixtureLabel("") + "," + FixtureLocalized("m_cancel", "T"))},
      {{"a word wider than its rect at half size", {{"Root/T", eLayoutRule::TextFits}}},
       FixtureNode("T", 0, 0, 40, 200, FixtureLabel("") + "," + FixtureLocalized("m_cancel", "T"))},
      {{"a wrap at a space", {}}, FixtureNode("T", 0, 0, 60, 100, FixtureLabel("12 34"))},
      {{"lines taller than the rect", {{"Root/T", eLayoutRule::TextFits}}},
       FixtureNode("T", 0, 0, 60, 50, FixtureLabel("12 34"))},
      {{"a line wider than an unwrapped rect", {{"Root/T", eLayoutRule::TextFits}}},
       FixtureNode("T", 0, 0, 60, 50, FixtureLabel("12 34", R"(, "wordWrapping": false)"))},
      // Covers: an icon drawn after the label, over its text; the same
      // icon drawn before it; a dim layer over all of the parent.
      {{"an icon drawn over the text", {{"Root/P/T", eLayoutRule::TextUncovered}}},
       FixtureNode("P", 0, 0, 300, 100, "",
                   FixtureNode("T", 0, 0, 200, 60, FixtureLabel("12 34", R"(, "alignment": 4)")) +
                       "," + FixtureNode("X", 0, 0, 40, 40, FixtureImage("icon_close")))},
      {{"an icon drawn under the text", {}},
       FixtureNode(
           "P", 0, 0, 300, 100, "",
           FixtureNode("X", 0, 0, 40, 40, FixtureImage("icon_close")) + "," +
               FixtureNode("T", 0, 0, 200, 60, FixtureLabel("12 34", R"(, "alignment": 4)")))},
      {{"a dim layer over the parent", {}},
       FixtureNode("P", 0, 0, 300, 100, "",
                   FixtureNode("T", 0, 0, 200, 60, FixtureLabel("12 34")) + "," +
                       FixtureNode("Dim", 0, 0, 300, 100, FixturePlain("[0, 0, 0, 0.5]")))},
      {{"an icon over a text drawn by the parent's sibling",
        {{"Root/P/T", eLayoutRule::TextUncovered}}},
       FixtureNode("P", 0, 0, 200, 60, "", FixtureNode("T", 0, 0, 200, 60, FixtureLabel("12 34"))) +
           "," + FixtureNode("X", -80, 0, 40, 40, FixtureImage("icon_close"))},
      // Images.
      {{"a named sprite that is missing", {{"Root/I", eLayoutRule::ImageShowsSprite}}},
       FixtureNode("I", 0, 0, 50, 50, FixtureImage("icon_chest"))},
      {{"a white square", {{"Root/I", eLayoutRule::ImageShowsSprite}}},
       FixtureNode("I", 0, 0, 50, 50, R"({"type": "Image"})")},
      {{"a plain shape where a picture belongs", {{"Root/Icon", eLayoutRule::ImageShowsSprite}}},
       FixtureNode("Icon", 0, 0, 50, 50, FixtureImage("ui_knob"))},
      {{"a plain shape that is no picture", {}},
       FixtureNode("Knob", 0, 0, 50, 50, FixtureImage("ui_knob"))},
      {{"a plain panel of its colour", {}},
       FixtureNode("I", 0, 0, 50, 50, FixturePlain("[0.3, 0.5, 0.3, 1]"))},
      {{"an invisible tap area", {}}, FixtureNode("I", 0, 0, 50, 50, FixturePlain("[1, 1, 1, 0]"))},
      // Buttons.
      {{"a blank button", {{"Root/B", eLayoutRule::ButtonShows}}},
       FixtureNode("B", 0, 0, 200, 80,
                   FixtureImage("ui_button", R"(, "type": 1)") + "," + cFixtureButton)},
      {{"a white label on a white button", {{"Root/B", eLayoutRule::ButtonShows}}},
       FixtureNode("B", 0, 0, 200, 80,
                   FixtureImage("ui_button", R"(, "type": 1)") + "," + cFixtureButton,
                   FixtureNode("L", 0, 0, 180, 60,
                               FixtureLocalized("m_ok", "B/L") + "," + FixtureLabel("")))},
      {{"a dark label on a white button", {}},
       FixtureNode(
           "B", 0, 0, 200, 80, FixtureImage("ui_button", R"(, "type": 1)") + "," + cFixtureButton,
           FixtureNode("L", 0, 0, 180, 60,
                       FixtureLocalized("m_ok", "B/L") + "," + FixtureLabel("", dark.c_str())))},
      {{"a button that is its icon", {}},
       FixtureNode("B", 0, 0, 80, 80, FixtureImage("icon_close") + "," + cFixtureButton)},
      // Texts from the tables.
      {{"a text the template wrote", {{"Root/T", eLayoutRule::TextFromTables}}},
       FixtureNode("T", 0, 0, 200, 60, FixtureLabel("Orders"))},
      {{"a text id without a text", {{"Root/T", eLayoutRule::TextFromTables}}},
       FixtureNode("T", 0, 0, 300, 60,
                   FixtureLocalized("m_no_such", "T") + "," + FixtureLabel(""))},
      // Siblings.
      {{"siblings overlapping in part", {{"Root/A", eLayoutRule::SiblingsApart}}},
       FixtureNode("A", 0, 0, 100, 100, FixtureImage("icon_close")) + "," +
           FixtureNode("B", 60, 0, 100, 100, FixtureImage("icon_close"))},
      {{"siblings apart, and one holding another", {}},
       FixtureNode("A", -100, 0, 100, 100, FixtureImage("icon_close")) + "," +
           FixtureNode("B", 100, 0, 100, 100, FixtureImage("icon_close")) + "," +
           FixtureNode("C", 100, 0, 40, 40, FixtureImage("icon_close"))},
      // What is not shown has no faults.
      {{"a hidden subtree", {}},
       R"({"name": "H", "active": false, "rect": {"sizeDelta": [10, 10]}, "components": [)" +
           FixtureLabel("Orders") + "]}"},
      {{"a picture scrolled out of its mask", {}},
       FixtureNode("M", 0, 0, 100, 100, R"({"type": "Mask"})",
                   FixtureNode("I", 300, 0, 50, 50, R"({"type": "Image"})"))},
  };
  // The whole list is compared, so a finding too many fails a case as much as a missing one.
  // EXPECT lets the remaining cases run after a failure.
  for (const auto& [c, children] : cases)
    EXPECT_EQ(Check(children), c.expected) << c.name;
}

// Siblings the reference layout overlaps are placed together by their
// template; a pair it saw apart that overlaps later is a fault.
TEST_F(UiLayoutCheckTest, SiblingsApartAreThoseTheReferenceSawApart) {
  // A spans -50 to 50, B 10 to 110 and C -200 to -100, so A and B overlap by 40 and C touches
  // neither.
  auto t = Engine::Template::Parse(
      "Prefabs/Fixture",
      std::string_view(R"({"name": "Root", "rect": {"sizeDelta": [400, 400]}, "children": [)" +
                       FixtureNode("A", 0, 0, 100, 100, FixtureImage("icon_close")) + "," +
                       FixtureNode("B", 60, 0, 100, 100, FixtureImage("icon_close")) + "," +
                       FixtureNode("C", -150, 0, 100, 100, FixtureImage("icon_close")) + "]}"));
  Engine::SceneObject& root = t->Instantiate(&manager.ActiveScene().CreateObject("parent"));
  // No template texts are passed, as the tree has no labels. One check object serves all three
  // runs, because it carries what the reference run saw into the later ones.
  UiTest::UiLayoutCheck check(&sprites, nullptr);
  // The reference run must come first: it reports nothing, not even A and B, and takes note of how
  // the siblings lie.
  check.SetReference(true);
  EXPECT_TRUE(check.Check(root).empty());
  check.SetReference(false);
  // The same A and B are a fault in the table above, where no reference was run.
  EXPECT_TRUE(check.Check(root).empty()) << "A and B are placed together";
  // C comes over A, as a longer text or a taller screen may bring it.
  root.Find("C")->GetRectTransform()->SetAnchoredPosition({-60.0f, 0.0f});
  // C now spans -110 to -10, which is 40 into A and 20 short of B, so there is one new overlap.
  std::vector<LayoutFound> found;
  for (const UiTest::LayoutFinding& f : check.Check(root))
    found.push_back({f.path, f.rule});
  // The finding carries the path of A, the earlier sibling, although C is the one that moved. As
  // the list has one entry, A and B are still excused.
  EXPECT_EQ(found, (std::vector<LayoutFound>{{"Root/A", eLayoutRule::SiblingsApart}}));
}

// A text a script writes is data, even in a label whose template wrote
// another.
TEST_F(UiLayoutCheckTest, ATextWrittenOverTheTemplatesIsData) {
  const nlohmann::json json =
      nlohmann::json::parse(R"({"name": "Root", "rect": {"sizeDelta": [400, 400]}, "children": [)" +
                            FixtureNode("T", 0, 0, 300, 60, FixtureLabel("Player")) + "]}");
  UiTest::TemplateTexts written;
  UiTest::CollectTemplateTexts(json, written);
  auto t = Engine::Template::Parse("Prefabs/Fixture", json);
  Engine::SceneObject& root = t->Instantiate(&manager.ActiveScene().CreateObject("parent"));
  UiTest::UiLayoutCheck check(&sprites, &written);
  // The untouched label shows the template's own word, which is the single finding. This proves
  // that the empty result below comes from the new text and not from a rule that is switched off.
  ASSERT_EQ(check.Check(root).size(), 1u);
  // The new text is not among those in `written`, so it counts as data. At 72 wide it also fits
  // the rect of 300, so the fit rule stays quiet too.
  root.Find("T")->GetComponent<Engine::TextLabel>()->SetText("Anna");
  EXPECT_TRUE(check.Check(root).empty());
}

}  // namespace
