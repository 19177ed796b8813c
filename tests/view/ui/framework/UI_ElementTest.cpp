// Icon/label elements, the UI scene singleton and the dragged list.
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/SceneUiSingleton.h"
#include "view/ui/framework/UI_Element.h"
#include "view/ui/framework/UI_ScrollListWidget.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

// Checks how UI elements fill and paint the parts they hold, how a scene-wide singleton is looked
// up, and how a list follows a drag. Elements are built with a chosen subset of background, icon
// and label, which lets the same mount calls run with parts missing. The singleton type declared
// here exists for the lookup test, where it is first absent, then added, then added a second time,
// then destroyed.
class TestUiSingleton final : public SceneUiSingleton<TestUiSingleton> {
 public:
  // Runs in the most derived destructor, while the object is still a TestUiSingleton; in a base
  // destructor the derived part would already be gone.
  ~TestUiSingleton() override { MarkDestroyed(); }
};

namespace {

class UI_ElementTest : public testing::Test {
 protected:
  Engine::SceneObject& Object(const char* name) {
    return rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
  }
  // An element with the parts named in `parts` ("b", "i", "l").
  UI_Element& Element(const std::string& parts) {
    auto& object = Object("element");
    auto& element = object.AddComponent<UI_Element>();
    // A part whose letter is missing keeps its reference null, which is the state the mount and
    // style calls have to cope with.
    if (parts.find('b') != std::string::npos)
      element.background =
          &object.CreateChild("bg", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
    if (parts.find('i') != std::string::npos)
      element.icon =
          &object.CreateChild("icon", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
    if (parts.find('l') != std::string::npos)
      element.label = &object.CreateChild("label", Engine::TransformKind::Rect)
                           .AddComponent<Engine::TextLabel>();
    // Comes after the parts are wired, so initialization sees the same references as the calls
    // under test.
    BaseUtils::TryInitialize(element);
    return element;
  }
  // Tells a missing image ("-") from an image that has no sprite (an empty string), so the table
  // can distinguish a part left alone from a part that is not there.
  static std::string Sprite(const Engine::Ref<Engine::Image>& image) {
    return image.Get() != nullptr ? image.Get()->SpriteName().Path() : "-";
  }

  CoreGameTest::CoreTestRuntime rt;
  // Built after the runtime and destroyed before it, by the order of the members.
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_ElementTest, MountDataFillsWhatItIsGiven) {
  const Engine::AssetRef a("Sprites/a"), b("Sprites/b");
  struct Case {
    const char* label;
    const char* parts;
    std::function<void(UI_Element&)> mount;
    std::string text, icon, background;
  };
  // With text and one image, the image goes to the icon if there is one and to the background
  // otherwise: "bil" expects "Sprites/a" as icon and an empty background, while "bl" expects "-"
  // as icon and "Sprites/a" as background. The lambdas hold references to a and b, which outlive
  // the table. The last row has no parts at all and must pass without touching anything.
  const std::vector<Case> cases = {
      {"text, icon, background", "bil", [&](UI_Element& e) { e.MountData("x", a, b); }, "x",
       "Sprites/a", "Sprites/b"},
      {"icon, background", "bil", [&](UI_Element& e) { e.MountData(a, b); }, "", "Sprites/a",
       "Sprites/b"},
      {"text and image with an icon", "bil", [&](UI_Element& e) { e.MountData("x", a); }, "x",
       "Sprites/a", ""},
      {"text and image without an icon", "bl", [&](UI_Element& e) { e.MountData("x", a); }, "x",
       "-", "Sprites/a"},
      {"image", "bil", [&](UI_Element& e) { e.MountData(a); }, "", "Sprites/a", ""},
      {"text", "bil", [&](UI_Element& e) { e.MountData(std::string("x")); }, "x", "", ""},
      {"nothing to fill", "", [&](UI_Element& e) { e.MountData("x", a, b); }, "", "-", "-"},
  };
  for (const Case& c : cases) {
    // Each row gets an element of its own, so nothing mounted by an earlier row can satisfy a
    // later one.
    UI_Element& element = Element(c.parts);
    c.mount(element);
    // A missing label reads as an empty text, so the text column does not tell the two apart.
    const std::string text = element.label.Get() ? element.label.Get()->Text() : "";
    EXPECT_EQ(text, c.text) << c.label;
    EXPECT_EQ(Sprite(element.icon), c.icon) << c.label;
    EXPECT_EQ(Sprite(element.background), c.background) << c.label;
  }
}

// A visual effect writes its count through the world view's face.
TEST_F(UI_ElementTest, TheWorldViewWritesTheLabelThroughItsFace) {
  UI_Element& element = Element("il");
  auto* face = element.GetSceneObject().GetComponent<IUI_Element>();
  // Stops the test here on a mismatch, because the pointer is used on the next line.
  ASSERT_EQ(face, &element);
  face->MountData("+25");
  EXPECT_EQ(element.label.Get()->Text(), "+25");
  EXPECT_EQ(Sprite(element.icon), "") << "the icon is left alone";
}

TEST_F(UI_ElementTest, StylePaintsThePartsThatArePresent) {
  // The first three colours each light a different channel, so painting a part with another part's
  // colour fails the comparison.
  UI_Style style = UI_Style::CreateStyle({0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1},
                                         {0.4f, 0.4f, 0.4f, 1});
  UI_Element& element = Element("bil");
  element.SetStyle(&style);
  EXPECT_EQ(element.background.Get()->Color(), style.BackgroundColor());
  EXPECT_EQ(element.icon.Get()->Color(), style.ContentColor());
  EXPECT_EQ(element.label.Get()->Color(), style.TextColor());
  UI_Element& bare = Element("");
  bare.SetStyle(&style);  // nothing to paint, nothing touched
}

TEST_F(UI_ElementTest, SceneUiSingletonIsFoundNeverMadeAndRefusesASecond) {
  // With no instance yet, WasDestroyed already reads true: it reports that none is there, not that
  // one was destroyed earlier.
  EXPECT_TRUE(TestUiSingleton::WasDestroyed());
  EXPECT_FALSE(TestUiSingleton::IsAlive());
  // The inner handler checks the message and rethrows, so EXPECT_THROW still sees the exception. A
  // lookup without an instance throws and does not create one.
  EXPECT_THROW(
      {
        try {
          TestUiSingleton::Instance();
        } catch (const NotImplementedException& e) {
          EXPECT_STREQ(e.what(), "Not found any instance of TestUiSingleton");
          throw;
        }
      },
      NotImplementedException);
  auto& first = Object("one").AddComponent<TestUiSingleton>();
  EXPECT_EQ(&TestUiSingleton::Instance(), &first);
  EXPECT_FALSE(TestUiSingleton::WasDestroyed());
  // A second instance is reported as an engine error and not thrown; the lookup keeps returning
  // the first.
  Object("two").AddComponent<TestUiSingleton>();
  ASSERT_EQ(rt.EngineErrors().size(), 1u);
  EXPECT_NE(rt.EngineErrors()[0].find("Not destroyed previous instance of TestUiSingleton"),
            std::string::npos);
  EXPECT_EQ(&TestUiSingleton::Instance(), &first);
  // After the first is destroyed, the refused second does not take its place: IsAlive is false at
  // once.
  first.DestroyInstance();
  EXPECT_FALSE(TestUiSingleton::IsAlive());
  EXPECT_TRUE(TestUiSingleton::WasDestroyed());
}

TEST_F(UI_ElementTest, DraggedListMovesSidewaysOnly) {
  BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>());
  auto& object = Object("list");
  auto& contentObject = object.CreateChild("content", Engine::TransformKind::Rect);
  auto& list = object.AddComponent<UI_ScrollListWidget>();
  list.content = &contentObject.AddComponent<Engine::HorizontalLayoutGroup>();
  BaseUtils::TryInitialize(list);
  Engine::PointerEventData drag;
  // The vertical part is larger than the horizontal one and is still dropped. Only the two OnDrag
  // calls move the content: 12 - 2.5 = 9.5. Had the begin call moved it too, x would be 21.5; had
  // the end call, it would be 7.
  drag.delta = {12.0f, 40.0f};
  list.OnBeginDrag(drag);
  list.OnDrag(drag);
  drag.delta = {-2.5f, 3.0f};
  list.OnDrag(drag);
  list.OnEndDrag(drag);
  EXPECT_EQ(contentObject.GetRectTransform()->AnchoredPosition(), glm::vec2(9.5f, 0.0f));
}

}  // namespace
}  // namespace CoreGame
