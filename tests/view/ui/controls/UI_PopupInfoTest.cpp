// The information popup's cycle on its shipped clips (speed 3, end events):
// a hold shorter than a tenth of a second shows nothing, a longer one shows
// the target's texts, lifting hides it, and a new target while the popup
// appears is refused without throwing out of the pointer handler.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetRef.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_RewardToken.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/controls/UI_PopupInfo.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_PopupInfo;
using Client::View::UI::Widgets::V_CommonState;
using Client::View::UI::Widgets::PopupInfo::UI_PopupInfoObject;

// Presses and releases targets by hand and follows the popup through its states. The fixture joins
// a popup, its panel and its animation to the global widgets storage, then makes two targets; time
// passes in small steps, each followed by a flush, so the hold delay and the clips' ends arrive as
// they would in play. A second fixture loads a token with a name and description and checks how
// the helper writes them into a target found under an element.
class UI_PopupInfoTest : public PopupFixture {
 protected:
  UI_PopupInfoTest() {
    Load();
    CreateModel();
    auto& o = Scene().CreateObject("popup", Engine::TransformKind::Rect);
    auto& panel = Scene().CreateObject("panel", Engine::TransformKind::Rect);
    panel.SetParent(&o, false);
    auto& animation = o.AddComponent<Engine::Animation>();
    animation.clips = Engine::AssetRef("Animations/Clips/PopupInfo");
    popup = &o.AddComponent<UI_PopupInfo>();
    popup->popupWidget = panel.GetRectTransform();
    popup->popupWidgetAnimation = &animation;
    popup->HeaderLabel = &panel.AddComponent<Engine::TextLabel>();
    // The panel, animation and label have to be assigned before this call initializes the popup.
    CoreGame::BaseUtils::TryInitialize(*popup);
    auto& storage = Scene()
                        .CreateObject("storage", Engine::TransformKind::Rect)
                        .AddComponent<CoreGame::UI_GlobalWidgetsStorage>();
    // The targets are handed no pointer to the popup; this field is the link the fixture sets
    // between them.
    storage.popInfo = popup;
    CoreGame::BaseUtils::TryInitialize(storage);
    first = &Target("first");
    second = &Target("second");
  }

  // The mixed-case header and blank description are deliberate input for the id test:
  // "Header_first" has to come back as "header_first", and two spaces as "default".
  UI_PopupInfoObject& Target(const char* name) {
    auto& target =
        Scene().CreateObject(name, Engine::TransformKind::Rect).AddComponent<UI_PopupInfoObject>();
    CoreGame::BaseUtils::TryInitialize(target);
    target.Set(std::string("Header_") + name, "  ");
    return target;
  }
  // The small margin keeps float drift from adding a step: 0.05 takes two steps and 0.125 takes
  // five, so the two presses fall on either side of the tenth of a second.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.025f) {
      rt.Runtime().Step(0.025f);
      Flush();
    }
  }

  // Plain pointers to components that live on scene objects; the fixture does not own them.
  UI_PopupInfo* popup = nullptr;
  UI_PopupInfoObject* first = nullptr;
  UI_PopupInfoObject* second = nullptr;
  Engine::PointerEventData finger;
};

TEST_F(UI_PopupInfoTest, IdsAreKeptInLowerCaseAndABlankDescriptionReadsDefault) {
  EXPECT_EQ(first->HeaderId(), "header_first");
  EXPECT_EQ(first->DescriptionId(), "default");
}

TEST_F(UI_PopupInfoTest, AShortPressShowsNothingAHoldShowsAndLiftingHides) {
  first->OnPointerDown(finger);
  Seconds(0.05f);
  first->OnPointerUp(finger);
  // Waits well past the hold delay, so a show still pending after the release would be caught.
  Seconds(0.5f);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible);
  EXPECT_FALSE(popup->IsActive().Value());

  first->OnPointerDown(finger);
  Seconds(0.125f);
  EXPECT_TRUE(popup->IsActive().Value());
  EXPECT_EQ(popup->CurrentTarget(), first);
  // Long enough for the appearing clip to end, which is what turns Showing into Visible.
  Seconds(0.5f);
  EXPECT_EQ(popup->State(), V_CommonState::Visible);
  first->OnPointerUp(finger);
  // Lifting changes the state at once, with no step between; Invisible has to wait for the hiding
  // clip to end.
  EXPECT_EQ(popup->State(), V_CommonState::Hiding);
  Seconds(0.5f);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible);
  EXPECT_FALSE(popup->IsActive().Value());
}

TEST_F(UI_PopupInfoTest, ANewTargetWhileAppearingIsRefusedWithoutThrowing) {
  // Calling OnShow directly skips the hold delay and leaves the popup at the start of its
  // appearing clip.
  first->OnShow();
  ASSERT_EQ(popup->State(), V_CommonState::Showing);
  EXPECT_NO_THROW(second->OnShow());
  EXPECT_NE(popup->CurrentTarget(), second);
  EXPECT_EQ(popup->State(), V_CommonState::Showing);
  // Lifted while appearing: it leaves from the mirrored point.
  EXPECT_NO_THROW(first->OnHide());
  EXPECT_EQ(popup->State(), V_CommonState::Hiding);
  Seconds(0.5f);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible);
}

// The helper's reward forms: the reward's name and description go to the
// first target under the element; an element without a target is left
// alone, and only the warning form logs it.
class UI_PopupInfoHelperTest : public PopupFixture {
 protected:
  UI_PopupInfoHelperTest() {
    configs.AddToken("ruby");
    client_view_data::ViewData_Token view;
    // Capitals in the name show that the helper's texts go through the same lower-casing as Set:
    // "Ruby_Name" is read back as "ruby_name".
    view.set_textname("Ruby_Name");
    view.set_textdescription("ruby_desc");
    configs.tokensView.emplace_back("ruby", view);
    Load();
    CreateModel();
  }
};

TEST_F(UI_PopupInfoHelperTest, TheRewardFormsFillTheElementsTargetOrWarnWithoutOne) {
  const GameModels::BM_RewardToken ruby("ruby");
  using Helper = Client::View::UI::Widgets::UI_PopupInfoHelper;

  auto& holder = Scene().CreateObject("tile", Engine::TransformKind::Rect);
  auto& element = holder.AddComponent<CoreGame::UI_Behaviour>();
  auto& inner = holder.CreateChild("inner", Engine::TransformKind::Rect);
  // The target sits on a child, not on the element itself, so the helper has to search down the
  // hierarchy.
  auto& target = inner.AddComponent<UI_PopupInfoObject>();
  CoreGame::BaseUtils::TryInitialize(target);
  Helper::SetPopup(element, ruby);
  EXPECT_EQ(target.HeaderId(), "ruby_name");
  EXPECT_EQ(target.DescriptionId(), "ruby_desc");
  // Overwritten so that the next check can pass only if the warning form writes the texts itself.
  target.Set("x", "y");
  Helper::SetPopupWithWarning(element, ruby);
  EXPECT_EQ(target.HeaderId(), "ruby_name");

  auto& bare = Scene()
                   .CreateObject("bare", Engine::TransformKind::Rect)
                   .AddComponent<CoreGame::UI_Behaviour>();
  // Capturing starts here, so the counts below cover just the calls on the element without a
  // target.
  CoreGame::ScopedLogCapture log;
  Helper::SetPopup(bare, ruby);
  EXPECT_EQ(log.Count(), 0u);
  Helper::SetPopupWithWarning(bare, ruby);
  const std::vector<CoreGame::CapturedLogEvent> events = log.Events();
  // Stops the test on a wrong count, since the next lines index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].Msg(), "'bare'-object can't find 'UI_PopupInfoObject'-script in hierarchy.");
}

}  // namespace
}  // namespace PopupTest
