// Named styles: exact lookups with no fallback, the storage's asset form,
// and styles applied through style elements.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_Element.h"
#include "view/ui/framework/UI_StyleElements.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Fills the styles storage from inline JSON, then checks lookups, error texts and painting.
// ErrorOf turns a NullReferenceException into its message so that failing lookups compare as
// strings; another kind of exception passes through it and fails the test. The storage is one
// shared instance, which the fixture reads anew before each test, and the style group later finds
// its default style there by name.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const NullReferenceException& e) {
    return e.what();
  }
  return "no error";
}

class UI_StylesStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    // Two entries share the name "Available" but differ in colour, which shows which of them a
    // lookup returns. The frame colour and the inactive tab are absent, so the tests can see what
    // is given for them.
    UI_StylesStorage::Instance().ReadJson(nlohmann::json::parse(R"({
      "buttons": {"styles": [{"name": "Green", "textColor": [0, 1, 0, 1]}]},
      "subTasks": {"styles": [{"name": "Done"}]},
      "taskDetails": {"styles": [{"name": "Narrative"}]},
      "tabs": {"active": {"name": "TabOn"}},
      "commonStyles": [
        {"name": "Available", "backgroundColor": [0.1, 0.2, 0.3, 1.0], "materials": ["grey"]},
        {"name": "Available", "backgroundColor": [0.9, 0.9, 0.9, 1.0]}
      ]})"));
  }
  // Declared before the lobby, so it is built first and destroyed last.
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_StylesStorageTest, NamedLookupsAreExactAndTheFirstOfEqualNamesWins) {
  const UI_Style& style = UI_StylesStorage::GetStyle("Available");
  EXPECT_EQ(style.BackgroundColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(style.FrameColor(), glm::vec4(1.0f, 1.0f, 1.0f, 0.19f));  // the default
  EXPECT_EQ(style.MainMaterial(), "grey");
  // Only one material is listed, so index 1 is past the end and reads as an empty string.
  EXPECT_EQ(style.GetMaterial(1), "");
  EXPECT_EQ(UI_StylesStorage::GetButtonsStyle("Green").TextColor(), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(UI_StylesStorage::GetTabStyle_Active()->Name(), "TabOn");
  // Tab styles come back as pointers: an absent one is null, while a missing named style throws.
  EXPECT_EQ(UI_StylesStorage::GetTabStyle_Inactive(), nullptr);
}

TEST_F(UI_StylesStorageTest, MissingOrEmptyNamesRaiseTheGroupsMessage) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  // Each group has two messages, one for an empty name and one for an unknown name. Names match by
  // case, so "available" misses "Available". The last row uses "{0}" as the name, which has to
  // appear in the message as it is and not be taken for a placeholder.
  const std::vector<Case> cases = {
      {[] { UI_StylesStorage::GetStyle(""); }, "Try to get Style without name!"},
      {[] { UI_StylesStorage::GetStyle("available"); },
       "Not found Common Style with name: 'available'"},
      {[] { UI_StylesStorage::GetButtonsStyle(""); }, "Try to find buttons Style without name"},
      {[] { UI_StylesStorage::GetButtonsStyle("Red"); },
       "Not found buttons Style with name: 'Red'"},
      {[] { UI_StylesStorage::GetSubTaskStyle(""); }, "Try to find subTask Style without name"},
      {[] { UI_StylesStorage::GetSubTaskStyle("done"); },
       "Not found subTask Style with name: 'done'"},
      {[] { UI_StylesStorage::GetTaskDetailsStyle(""); },
       "Try to find task details Style without name"},
      {[] { UI_StylesStorage::GetTaskDetailsStyle("{0}"); },
       "Not found task details Style with name: '{0}'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.message);
}

TEST_F(UI_StylesStorageTest, StyleElementsPaintWithTheDefaultStyleAndLaterOnes) {
  BaseUtils::TryInitialize(rt.Scenes().ActiveScene().CreateObject("ui").AddComponent<UI_Manager>());
  auto& scene = rt.Scenes().ActiveScene();
  auto& object = scene.CreateObject("group", Engine::TransformKind::Rect);
  auto& group = object.AddComponent<UI_StyleElements<UI_Element>>();
  auto makeElement = [&] {
    auto& o = scene.CreateObject("element", Engine::TransformKind::Rect);
    auto& e = o.AddComponent<UI_Element>();
    e.background = &o.AddComponent<Engine::Image>();
    BaseUtils::TryInitialize(e);
    return &e;
  };
  UI_Element* early = makeElement();
  group.AddElement(*early, true);  // no style yet: keeps its look
  EXPECT_EQ(early->background.Get()->Color(), glm::vec4(1.0f));
  EXPECT_EQ(early->GetSceneObject().Parent(), &object);
  // The name has to be set before the group is initialised, because that is when the elements
  // already added get painted with it.
  group.defaultStyleName = "Available";
  BaseUtils::TryInitialize(group);
  EXPECT_EQ(early->background.Get()->Color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  UI_Style other =
      UI_Style::CreateStyle({0, 0, 1, 1}, glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f));
  // From here on this style is the current one: an element added later takes its background
  // colour, the first argument above, at once.
  group.SetStyle(&other);
  UI_Element* late = makeElement();
  group.AddElement(*late, false);
  EXPECT_EQ(late->background.Get()->Color(), glm::vec4(0, 0, 1, 1));
  // The first call finds the element and returns true; the second finds no match, returns false
  // and leaves the list alone.
  EXPECT_TRUE(group.RemoveElement([&](const UI_Element& e) { return &e == early; }, false));
  EXPECT_FALSE(group.RemoveElement([&](const UI_Element& e) { return &e == early; }, false));
  EXPECT_EQ(group.Elements(), (std::vector<UI_Element*>{late}));
}

}  // namespace
}  // namespace CoreGame
