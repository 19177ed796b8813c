// Buttons: the click latch and animation, state buttons' states and looks,
// the click takeover and the colour style setter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/FakeUiAnimations.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_ColorStyleSetter.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Builds buttons in the active scene under one UI_Manager, whose click latch is shared by all of
// them. Sounds and clicks go into the same journal, so the tests check their relative order as
// well as their number.
class UI_ButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& object = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    manager = &object.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(*manager);
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // A button with a toolkit button, a label and the images; with `anim` a
  // click animation the test finishes by hand.
  template <class T = UI_Button>
  T& Make(bool anim, std::function<void(T&)> setup = {}) {
    // The button component is built detached and attached last, so its references, its animation
    // data and whatever `setup` changes are in place before TryInitialize runs.
    auto& object = Scene().CreateObject("button", Engine::TransformKind::Rect);
    auto button = std::make_unique<T>();
    button->button = &object.AddComponent<Engine::Button>();
    button->label =
        &object.CreateChild("label", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
    button->background =
        &object.CreateChild("bg", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
    button->content =
        &object.CreateChild("content", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
    std::shared_ptr<UiTest::ManualAnimData> data;
    if (anim) {
      data = std::make_shared<UiTest::ManualAnimData>();
      button->clickAnimData = data;
    }
    if (setup)
      setup(*button);
    // The cast back is valid because the attached object was created as a T just above.
    auto& b = static_cast<T&>(object.AttachComponent(std::move(button)));
    BaseUtils::TryInitialize(b);
    // The animation handle is read after initialization, so one made during that step is the one
    // stored.
    if (data)
      anims[&b] = data->last;
    return b;
  }

  // Counts the button's general clicks into `journal` under `name`.
  void Listen(UI_Button& button, const std::string& name) {
    // The name is captured by value because the listener outlives this call. Listeners are held
    // through the fixture's storage, which is also the key for removing them.
    static_cast<IUI_TapHandler&>(button).ClickEvent().AddListener(
        storage, {&button, [this, name](IUI_TapHandler*) { journal.push_back(name); }});
  }

  static std::string LabelOf(UI_Button& b) { return b.Label()->Text(); }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UI_Manager* manager = nullptr;
  // Declared before audio, which is constructed from it and writes its "sound 1" entries here.
  std::vector<std::string> journal;
  UiTest::RecordingAudio audio{journal};
  WeakCallbacksStorage storage;
  // Filled only for buttons made with an animation. Indexing it with another button would insert a
  // null pointer, and calling Finish through that would crash.
  std::map<UI_Button*, std::shared_ptr<UiTest::ManualAnim>> anims;
};

TEST_F(UI_ButtonTest, AnimatedClickFiresOnceAfterItsAnimationWithOneSound) {
  auto& button = Make(true);
  Listen(button, "click");
  button.OnTap();
  button.OnTap();  // while the animation plays
  // The sound belongs to the accepted tap and the click to the end of the animation, so at this
  // point only the sound is recorded. The second tap adds neither a sound nor, later, a second
  // click.
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1"}));
  EXPECT_TRUE(UI_Manager::IsAnyButtonClicked());
  anims[&button]->Finish();
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1", "click"}));
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
}

// Button a takes the latch and keeps it until its animation ends. The refused taps on b and c
// leave no trace: they make no sound and are not replayed when the latch is freed.
TEST_F(UI_ButtonTest, LatchHeldByOneButtonRefusesEveryOtherUntilItsClickRan) {
  auto& a = Make(true);
  auto& b = Make(false);
  auto& c = Make(true);
  Listen(a, "a");
  Listen(b, "b");
  Listen(c, "c");
  a.OnTap();
  b.OnTap();
  c.OnTap();
  // Invoking the toolkit's event directly does not go through the test's OnTap call, so this
  // proves that the latch guards that route too.
  b.button.Get()->OnClick().Invoke();  // the toolkit's own path
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1"}));
  anims[&a]->Finish();
  b.OnTap();
  // Without an animation b's click runs inside OnTap and is recorded before its sound, the reverse
  // of the order for the animated a.
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1", "a", "b", "sound 1"}));
}

TEST_F(UI_ButtonTest, LatchIsFreedWhenTheButtonGoesInactiveButNotByDisablingIt) {
  auto& button = Make(true);
  button.OnTap();
  // Disabling in mid-animation keeps the latch, since the pending click still holds it.
  button.EnableBtn(false);
  EXPECT_TRUE(UI_Manager::IsAnyButtonClicked());
  // An inactive object must give the latch back, or the other buttons would stay refused.
  button.GetSceneObject().SetActive(false);
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
}

TEST_F(UI_ButtonTest, DisabledButtonIgnoresTapsAndIsNotReady) {
  auto& button = Make(false);
  Listen(button, "click");
  EXPECT_TRUE(button.IsReadyToTap());
  button.EnableBtn(false);
  EXPECT_FALSE(button.IsReadyToTap());
  // EnableBtn also reaches the toolkit button, so both views of the state agree.
  EXPECT_FALSE(button.button.Get()->Interactable());
  button.OnTap();
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_ButtonTest, TakenOverClicksGoToNewListenersAndComeBackAfter) {
  // Counts calls of the virtual click hook apart from the event listeners. The destructor calls
  // MarkDestroyed while the derived part still exists, before the base is torn down.
  struct CountingButton : UI_Button {
    ~CountingButton() override { MarkDestroyed(); }
    void OnClicked() override { ++clicked; }
    int clicked = 0;
  };
  auto& button = Make<CountingButton>(false);
  Listen(button, "owner");
  // From here until the takeover ends, new subscriptions go to a separate set. "owner" was added
  // earlier and is set aside, not removed, so it answers again afterwards.
  button.EnableOverrideClickState();
  Listen(button, "tutorial");
  button.OnTap();
  // During the takeover the button's own hook is skipped as well, although the tap still makes its
  // sound.
  EXPECT_EQ(button.clicked, 0);
  button.DisableOverrideClickState();
  button.OnTap();
  EXPECT_EQ(button.clicked, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"tutorial", "sound 1", "owner", "sound 1"}));
}

TEST_F(UI_ButtonTest, StateButtonRaisesThePerStateEventAndTheGeneralOneOnlyInNormal) {
  auto& button = Make<UI_StateButton>(false);
  Listen(button, "general");
  // State 0 is Normal and state 1 is Custom, as the expected order below shows. The state number
  // is captured by value because the loop variable is gone when the listener runs.
  for (int state : {0, 1})
    button.AddListener_OnClick(state, storage,
                               {&button, [this, state](UI_Button*) {
                                  journal.push_back("state " + std::to_string(state));
                                }});
  button.EnableCustomState(true);
  button.OnTap();
  button.EnableCustomState(false);
  button.OnTap();
  // Removes the listener of state 0 only; the general one shares the same storage and must
  // survive, which the last tap confirms.
  button.RemoveListener_OnClick(0, storage);
  button.OnTap();
  // The three taps give "state 1" with a sound, then "general", "state 0" and a sound, then
  // "general" and a sound. In Normal the general event comes before the one for the state.
  EXPECT_EQ(journal, (std::vector<std::string>{"state 1", "sound 1", "general", "state 0",
                                               "sound 1", "general", "sound 1"}));
}

TEST_F(UI_ButtonTest, LookIsAppliedOnceAChangeIsPendingAndAgainAfterABackAndForth) {
  UI_StylesStorage& styles = UI_StylesStorage::Instance();
  UI_Style green = UI_Style::CreateStyle({0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1});
  green.name = "Green";
  UI_Style red = UI_Style::CreateStyle({1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1});
  red.name = "Red";
  // The styles must be stored before the button is made, because it looks them up by name when it
  // initializes.
  styles.buttons.styles = {green, red};
  auto& button = Make<UI_StateButton>(false, [](UI_StateButton& b) {
    b.normalState.MountStateData("Green", "btn_ok");
    b.customState.MountStateData("Red", "");
  });
  EXPECT_EQ(LabelOf(button), "btn_ok");  // a missing translation shows its id
  EXPECT_EQ(button.background.Get()->Color(), green.BackgroundColor());
  // Lets the deferred event of the first look pass, so the switches below start with nothing
  // pending.
  rt.Frame();
  // Custom and back within one frame: Normal is shown again.
  button.EnableCustomState(true);
  EXPECT_EQ(LabelOf(button), "");  // no text key: the label is empty
  EXPECT_EQ(button.background.Get()->Color(), red.BackgroundColor());
  // Returning to Normal has to apply the look again although the frame began in Normal; otherwise
  // the empty label and the red background would stay.
  button.EnableCustomState(false);
  EXPECT_EQ(LabelOf(button), "btn_ok");
  EXPECT_EQ(button.background.Get()->Color(), green.BackgroundColor());
  rt.Frame();
  // No change since the last deferred event: only the view state is kept.
  button.Label()->SetText("changed by hand");
  // The label text is a probe: applying the look again would put "btn_ok" back over it.
  button.EnableCustomState(false);
  EXPECT_EQ(LabelOf(button), "changed by hand");
}

TEST_F(UI_ButtonTest, DefaultStyleIsBuiltFromTheButtonsOwnColours) {
  auto& button = Make<UI_StateButton>(false, [](UI_StateButton& b) {
    // Set in the setup step, before initialization, so the default style can pick the colour up.
    b.background.Get()->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  });
  const UI_Style& style = button.DefaultStyle();
  EXPECT_EQ(style.BackgroundColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(style.FrameColor(), glm::vec4(1.0f));  // no frame image: white
  EXPECT_TRUE(style.Materials().empty());
  EXPECT_TRUE(style.Name().empty());
}

TEST_F(UI_ButtonTest, UnknownButtonsStyleIsAConfigurationError) {
  // With no styles stored, no name can be found. Making the button still succeeds because its
  // states name no style yet; the error is raised by MountViewData.
  UI_StylesStorage::Instance().buttons.styles.clear();
  auto& button = Make<UI_StateButton>(false);
  client_view_data::ViewData_Button data;
  data.mutable_normalstate()->set_stylename("Missing");
  data.mutable_normalstate()->set_textname("btn_go");
  try {
    button.MountViewData(data);
    // FAIL returns from the test and throws nothing, so the handler below sees only a real
    // exception.
    FAIL() << "no error";
  } catch (const NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found buttons Style with name: 'Missing'");
  }
}

TEST_F(UI_ButtonTest, ColourStyleSetterWarnsOnceForAMissingTypeAndRetriesOnlyOnAChange) {
  UI_ColorStylesStorage& colours = UI_ColorStylesStorage::Instance();
  UI_ColorStyle green;
  green.colorStyleType = eColorStyleType::GreenLight;
  green.backgroundMainColor = {0, 1, 0, 1};
  green.backgroundDarkColor = {0, 0.5f, 0, 1};
  // Only GreenLight is stored, which makes PinkDark a missing type.
  colours.colorStyles = {green};
  auto& object = Scene().CreateObject("setter", Engine::TransformKind::Rect);
  auto& setter = object.AddComponent<UI_ColorStyleSetter>();
  setter.mainImage = &object.AddComponent<Engine::Image>();
  // Starts capturing before the wrong type is set, so a warning cannot slip by unseen.
  ScopedLogCapture log("UI_ColorStyleSetter");
  setter.colorStyleType = eColorStyleType::PinkDark;
  rt.Frame();
  rt.Frame();
  // A failed lookup leaves the current type unset, yet the second frame does not warn again: the
  // setter waits for a different request.
  EXPECT_EQ(setter.CurrentColorStyleType(), eColorStyleType::NotSpecified);
  // Stops the test on a wrong count, since the next line reads the first event.
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Events()[0].Msg(), "Wrong setting UI_ColorStylesStorage, storage haven't PinkDark");
  setter.colorStyleType = eColorStyleType::GreenLight;
  rt.Frame();
  // The changed type triggers a new lookup, and the image takes the main colour, not the dark one.
  EXPECT_EQ(setter.mainImage.Get()->Color(), green.backgroundMainColor);
  EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
}  // namespace CoreGame
