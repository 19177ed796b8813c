/*
 * Checks how V_InteractionDummy lays itself over the object it hangs under and how it passes taps
 * on. The tests build a dummy under a parent or at the scene root, mount it with an icon name and
 * a HUD offset, then read back its collider, HUD position and click counts. The bounds come from
 * BoxRenderer components, whose reader the fixture registers with Engine::RendererBounds before a
 * dummy is mounted. A tap on the dummy either raises its ClickEvent directly or goes to the
 * TapButton below it, whose click then leads back to the dummy.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/physics/Collider.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingCommonIcons.h"
#include "view/world/environment/V_InteractionDummy.h"
#include "view/world/ui/IUI_Button.h"

namespace {

using EnvViewTest::EnvViewFixture;

// A stand-in renderer: a box of `size` around its object.
class BoxRenderer final : public Engine::Component {
 public:
  glm::vec3 size{1.0f};
};

// The UI layer's system button has both faces (each names its click event
// ClickEvent, so each face forwards to a name of its own): taps reach it as
// a tap handler and it reports clicks as a button.
class ButtonFace : public CoreGame::IUI_Button {
 public:
  CoreGame::IWeakEventArgs1<CoreGame::IUI_Button*>& ClickEvent() final { return ButtonClick(); }
  virtual CoreGame::IWeakEventArgs1<CoreGame::IUI_Button*>& ButtonClick() = 0;
};
class TapFace : public UI_TapHandlerBase {
 public:
  CoreGame::IWeakEventArgs1<IUI_TapHandler*>& ClickEvent() final { return clickEvent; }
};
class TapButton final : public Engine::Component, public ButtonFace, public TapFace {
 public:
  CoreGame::IWeakEventArgs1<CoreGame::IUI_Button*>& ButtonClick() override { return click; }
  bool IsReadyToTap() override { return true; }
  Engine::Component* TapComponent() override { return this; }
  // Raises only the button-side event; the tap-side clickEvent inherited through TapFace stays
  // silent. A dummy that listens to the button must therefore use ButtonClick to learn of the tap.
  void OnTap() override {
    ++taps;
    click.Invoke(this);
  }

  int taps = 0;
  CoreGame::WeakEvent<CoreGame::IUI_Button*> click;
};

// The dummy as the cutscene step loads it: under the object it covers, with
// its tap box, HUD anchor, icon and button below it.
class V_InteractionDummyTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    Engine::RendererBounds::Register<BoxRenderer>(+[](const BoxRenderer& r) {
      // The box is centred on the object's world position, and its size ignores rotation and
      // scale, so the expected unions follow from positions and sizes alone.
      return Engine::Bounds(r.GetSceneObject().GetTransform().Position(), r.size);
    });
    Start(pdata::PDataGameBase());
  }

  Engine::SceneObject& Target() {
    // The oven's own box covers y from -1 to 1 and the lid, 2 higher, covers 1 to 3. Their union
    // is 2 x 4 x 2, centred at (10, 1, 0), so a result that missed the child would be 2 high
    // instead of 4.
    Engine::SceneObject& target = rt.Scenes().ActiveScene().CreateObject("Oven");
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    target.AddComponent<BoxRenderer>().size = {2.0f, 2.0f, 2.0f};
    Engine::SceneObject& lid = target.CreateChild("lid");
    lid.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    lid.AddComponent<BoxRenderer>().size = {2.0f, 2.0f, 2.0f};
    return target;
  }
  V_InteractionDummy& Dummy(Engine::SceneObject* parent, const glm::quat& turn, float scale) {
    Engine::SceneObject& node = parent != nullptr ? parent->CreateChild("Dummy")
                                                  : rt.Scenes().ActiveScene().CreateObject("Dummy");
    node.GetTransform().SetLocalRotation(turn);
    node.GetTransform().SetLocalScale(glm::vec3(scale));
    auto& box = node.CreateChild("tap").AddComponent<Engine::BoxCollider>();
    // The authored size matches none of the fitted sizes expected in the tests, so a collider left
    // alone can be told from a fitted one.
    box.SetSize({0.5f, 0.5f, 0.5f});
    Engine::SceneObject& anchor = node.CreateChild("hud");
    auto& image = anchor.CreateChild("icon").AddComponent<Engine::Image>();
    Engine::SceneObject& buttonNode = anchor.CreateChild("button");
    buttonNode.AddComponent<TapButton>();
    V_InteractionDummy& dummy = node.AddComponent<V_InteractionDummy>();
    // The references are wired before TryInitialize, so the dummy has its collider, HUD and button
    // by the time it initialises.
    dummy.worldCollider = &box;
    dummy.hudTransform = &anchor;
    dummy.hudRectTransform = &anchor;
    dummy.icon = &image;
    dummy.button = &buttonNode;
    CoreGame::BaseUtils::TryInitialize(dummy);
    return dummy;
  }
  static TapButton& Button(V_InteractionDummy& dummy) {
    return *dummy.button.Get()->GetComponent<TapButton>();
  }

  ModelTest::FakeLobby lobby;
};

TEST_F(V_InteractionDummyTest, TheColliderFitsTheRenderedObjectAndATurnedDummyGetsANegativeSize) {
  struct Case {
    const char* label;
    glm::quat turn;
    float scale;
    glm::vec3 size;
  };
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  // Half a turn about y maps (x, y, z) to (-x, y, -z), which makes the 2 x 4 x 2 union come out as
  // (-2, 4, -2).
  const glm::quat halfTurnY = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  const Case cases[] = {
      {"plain", none, 1.0f, {2.0f, 4.0f, 2.0f}},
      {"scaled by 2", none, 2.0f, {1.0f, 2.0f, 1.0f}},
      // The size vector itself is turned: x and z come out negative.
      {"half turn about y", halfTurnY, 1.0f, {-2.0f, 4.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    V_InteractionDummy& dummy = Dummy(&Target(), c.turn, c.scale);
    dummy.MountData("", {0.0f, 3.0f, 0.0f});
    const Engine::BoxCollider& box = *dummy.worldCollider.Get();
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(box.Size()[axis], c.size[axis], 1e-5f) << axis;
    // The union (9..11, -1..3, -1..1) is centred 1 above the dummy.
    const glm::vec3 centre = box.Center();
    // The world offset is brought into the dummy's local space by undoing its turn and then its
    // scale. At scale 2 this gives (0, 0.5, 0); the half turn about y leaves (0, 1, 0) as it is.
    const glm::vec3 expected = glm::inverse(c.turn) * glm::vec3(0.0f, 1.0f, 0.0f) / c.scale;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(centre[axis], expected[axis], 1e-5f) << axis;
    // These bounds stay in world space, so the minimum is the same in all three cases, whatever
    // the dummy's own turn and scale.
    EXPECT_EQ(dummy.RenderersBounds().Min(), glm::vec3(9.0f, -1.0f, -1.0f));
    EXPECT_EQ(dummy.hudTransform.Get()->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
  }
}

TEST_F(V_InteractionDummyTest, WithoutRenderersOrAParentTheAuthoredColliderStays) {
  Engine::SceneObject& bare = rt.Scenes().ActiveScene().CreateObject("Bare");
  Engine::SceneObject& hidden = rt.Scenes().ActiveScene().CreateObject("Hidden");
  hidden.AddComponent<BoxRenderer>().SetEnabled(false);
  // Three ways to have nothing to fit: a parent with no renderer, one whose only renderer is
  // disabled, and no parent at all. The cast gives the null the same type as the other entries,
  // which the braced list needs to deduce its element type.
  for (Engine::SceneObject* parent : {&bare, &hidden, static_cast<Engine::SceneObject*>(nullptr)}) {
    V_InteractionDummy& dummy = Dummy(parent, glm::quat(1, 0, 0, 0), 1.0f);
    EXPECT_FALSE(dummy.CalculateBounds());
    dummy.MountData("", {});
    EXPECT_EQ(dummy.worldCollider.Get()->Size(), glm::vec3(0.5f));
    EXPECT_EQ(dummy.worldCollider.Get()->Center(), glm::vec3(0.0f));
  }
}

TEST_F(V_InteractionDummyTest, AnIconShowsTheButtonThatTakesTheTapAndNoIconClicksDirectly) {
  WorldViewTest::RecordingCommonIcons icons({"star"});
  V_InteractionDummy& dummy = Dummy(&Target(), glm::quat(1, 0, 0, 0), 1.0f);
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  // The comparison runs before the addition, so a click counts only when the event names the dummy
  // itself as the handler, not the button.
  dummy.ClickEvent().AddListener(listener, [&](IUI_TapHandler* h) { clicks += h == &dummy; });

  dummy.MountData("", {});
  EXPECT_TRUE(dummy.IsReadyToTap());
  EXPECT_FALSE(dummy.IsButtonEnabled());
  EXPECT_FALSE(dummy.button.Get()->ActiveSelf());
  EXPECT_FALSE(Button(dummy).IsEnabled());
  // With the button off, the dummy raises its own event and the button sees no tap.
  dummy.OnTap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Button(dummy).taps, 0);

  dummy.MountData("star", {});
  EXPECT_TRUE(dummy.IsButtonEnabled());
  EXPECT_TRUE(dummy.button.Get()->ActiveSelf());
  EXPECT_TRUE(Button(dummy).IsEnabled());
  EXPECT_EQ(dummy.icon.Get()->SpriteName().Path(), "Icons/star");
  dummy.OnTap();  // through the button's click: still one click
  EXPECT_EQ(Button(dummy).taps, 1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(icons.asked, std::vector<std::string>{"star"});
}

}  // namespace
