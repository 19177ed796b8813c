// The system error box and the two start-up dialogs: what their buttons do
// to the callbacks and to what shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_LinkInteraction.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_LoadingMessageBoxWidget.h"
#include "view/ui/widgets/UI_PrivacyPolicyWidget.h"
#include "view/ui/widgets/UI_WipeCompensationWidget.h"

namespace {

using Client::View::UI::Widgets::UI_PrivacyPolicyWidget;
using Client::View::UI::Widgets::UI_WipeCompensationWidget;
using Client::View::UI::Widgets::MessageBox::UI_LoadingMessageBoxWidget;
using CoreGame::UI_Button;

// Each test builds its dialog by hand: it makes scene objects through the helpers below, fills the
// widget's public reference fields, shows it and presses buttons by calling OnTap directly, so no
// pointer input or frame step is involved in a press. Callbacks are made from the shared storage
// and write to the journal or to a local of the test. The runtime is a member, so it exists by the
// time the constructor body creates the manager's object.
class UI_StartupDialogsTest : public testing::Test {
 protected:
  // The buttons' click latch lives in the UI manager.
  UI_StartupDialogsTest() {
    CoreGame::BaseUtils::TryInitialize(Object("ui").AddComponent<CoreGame::UI_Manager>());
  }
  // Without a parent the object becomes a root of the active scene. Both paths ask for a Rect
  // transform, which the link test relies on when it reads the rectangle and the corners.
  Engine::SceneObject& Object(const char* name, Engine::SceneObject* parent = nullptr) {
    return parent != nullptr
               ? parent->CreateChild(name, Engine::TransformKind::Rect)
               : rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
  }
  Engine::TextLabel* Label(Engine::SceneObject& parent, const char* name) {
    return &Object(name, &parent).AddComponent<Engine::TextLabel>();
  }
  // The engine button and the label are attached before TryInitialize, so initialization already
  // finds both references set. The scene object owns the component; the returned pointer is only
  // borrowed.
  UI_Button* Button(Engine::SceneObject& parent, const char* name) {
    Engine::SceneObject& object = Object(name, &parent);
    auto& button = object.AddComponent<UI_Button>();
    button.button = &object.AddComponent<Engine::Button>();
    button.label = Label(object, "label");
    CoreGame::BaseUtils::TryInitialize(button);
    return &button;
  }
  // Reads the button's own active flag, not that of its parents, so it tells whether the button
  // itself was switched off even when the whole dialog is closed.
  static bool Shows(const UI_Button* button) { return button->GetSceneObject().ActiveSelf(); }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  CoreGame::WeakCallbacksStorage callbacks;
  std::vector<std::string> journal;
};

TEST_F(UI_StartupDialogsTest, TheErrorBoxRunsItsCallbackOnEveryPressAndHidesOnlyWhenAsked) {
  Engine::SceneObject& object = Object("box");
  auto& box = object.AddComponent<UI_LoadingMessageBoxWidget>();
  // As a template sets them: after the component was made.
  box.headerText = Label(object, "header");
  box.descriptionText = Label(object, "message");
  box.okButtonText = Label(object, "ok text");
  box.okButton = Button(object, "ok");
  box.closeButton = Button(object, "close");
  // The box starts hidden, so the first IsShown check can credit Show with bringing it up.
  object.SetActive(false);

  // The false asks the box to stay up after a press. OK and close share the one callback, so a tap
  // on each leaves two entries in the journal.
  box.Show("Oops", "Try again", "Reload", false,
           callbacks.CreateDelegate<>([&] { journal.push_back("pressed"); }));
  EXPECT_TRUE(box.IsShown());
  EXPECT_EQ(box.headerText.Get()->Text(), "Oops");
  EXPECT_EQ(box.descriptionText.Get()->Text(), "Try again");
  EXPECT_EQ(box.okButtonText.Get()->Text(), "Reload");
  box.okButton.Get()->OnTap();
  box.closeButton.Get()->OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "pressed"}));
  EXPECT_TRUE(box.IsShown()) << "an alert that stays";

  journal.clear();
  // A second Show replaces the held callback: the next press must write "reload" alone, without
  // another "pressed". The true asks the box to hide on a press.
  box.Show("Lost", "Reconnect", "OK", true,
           callbacks.CreateDelegate<>([&] { journal.push_back("reload"); }));
  box.okButton.Get()->OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"reload"}));
  EXPECT_FALSE(box.IsShown());
  box.okButton.Get()->OnTap();  // nothing held any more
  EXPECT_EQ(journal.size(), 1u);

  // A callback that shows the next alert leaves that one up.
  box.Show("First", "", "OK", true, callbacks.CreateDelegate<>([&] {
    // This runs inside the press that closes "First". If the box hid itself or dropped its
    // callback after running it, the alert shown here would be lost, so both have to be done
    // before the call.
    box.Show("Second", "", "OK", true, callbacks.CreateDelegate<>([] {}));
  }));
  box.okButton.Get()->OnTap();
  EXPECT_TRUE(box.IsShown());
  EXPECT_EQ(box.headerText.Get()->Text(), "Second");
  // Hide also works without a press, and "Second" still holds its callback at this point.
  box.Hide();
  EXPECT_FALSE(box.IsShown());
}

TEST_F(UI_StartupDialogsTest, ThePrivacyDialogAnswersTrueOnceAndCloses) {
  Engine::SceneObject& object = Object("privacy");
  auto& dialog = object.AddComponent<UI_PrivacyPolicyWidget>();
  // Set before TryInitialize so that the dialog starts closed and the active check after Show
  // measures what Show did.
  dialog.isActiveOnStart = false;
  dialog.titleText = Label(object, "title");
  dialog.descriptionText = Label(object, "description");
  dialog.okButton = Button(object, "ok");
  // The linkInteraction field is left unset here, so this test also covers initialization of a
  // dialog that has no link handling.
  CoreGame::BaseUtils::TryInitialize(dialog);

  std::vector<bool> answers;
  // The answers are kept in a list rather than a flag, so both the value and the number of calls
  // can be checked.
  dialog.Show(callbacks.CreateDelegate<bool>([&](bool yes) { answers.push_back(yes); }));
  EXPECT_TRUE(dialog.IsActiveSelf().Value());
  // No translations here: each text is its id.
  EXPECT_EQ(dialog.titleText.Get()->Text(), "c_privacy_policy_widget_title");
  EXPECT_EQ(dialog.descriptionText.Get()->Text(), "c_privacy_policy_widget_desc");
  EXPECT_EQ(dialog.okButton.Get()->Label()->Text(), "c_privacy_policy_widget_ok_btn");
  dialog.okButton.Get()->OnTap();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(dialog.IsActiveSelf().Value());
  EXPECT_FALSE(dialog.HasCallback());
  // OnTap reaches the button although the dialog is closed. The count stays at one because the
  // callback was released with the first answer.
  dialog.okButton.Get()->OnTap();
  EXPECT_EQ(answers.size(), 1u);
}

// The description is downloaded text: a tapped link opens only an https
// page on a host of the settings screen's pages.
TEST_F(UI_StartupDialogsTest, ThePrivacyDialogOpensOnlyHttpsLinksToOurOwnHosts) {
  struct LinkCase {
    const char* link;
    bool opened;
  };
  const std::vector<LinkCase> cases = {
      {"https://kelvra.example/en-privacy-policy/", true},
      {"HTTPS://Kelvra.Example/other?x=1", true},
      {"https://support.kelvra.example/", true},
      {"https://instagram.example/folvano", true},
      {"http://kelvra.example/en-privacy-policy/", false},
      {"https://evil.example/", false},
      {"https://kelvra.example.evil.example/", false},
      {"https://kelvra.example@evil.example/", false},
      {"https://kelvra.example:8443/", false},
      {"https://evil.example\\@kelvra.example/", false},
      {"https://kelvra.example/a b", false},
      {"https://", false},
      {"market://details?id=kelvra", false},
  };
  Engine::SceneObject& object = Object("privacy");
  auto& dialog = object.AddComponent<UI_PrivacyPolicyWidget>();
  dialog.isActiveOnStart = false;
  Engine::SceneObject& description = Object("description", &object);
  // The label needs a real area, because the tap position is worked out from this rectangle and
  // from the text laid out in it.
  description.GetRectTransform()->SetSizeDelta({1000.0f, 100.0f});
  Engine::TextLabel& label = description.AddComponent<Engine::TextLabel>();
  auto& links = description.AddComponent<CoreGame::UI_LinkInteraction>();
  dialog.descriptionText = &label;
  dialog.linkInteraction = &links;
  CoreGame::BaseUtils::TryInitialize(dialog);
  // The answer is of no interest here; the dialog is shown only so that its links are live.
  dialog.Show(callbacks.CreateDelegate<bool>([](bool) {}));

  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    // The opened addresses and the log capture start empty for each case, so whatever is found
    // below was caused by this one tap.
    Engine::Application::ResetRecords();
    CoreGame::ScopedLogCapture logs("UI_PrivacyPolicyWidget");
    // The link comes first and plain text follows it, so a point just inside the left edge of the
    // text falls on the link.
    label.SetText(std::string("<link=\"") + c.link + "\">tap</link> rest");
    // The text has just changed; without a layout pass now, TextBounds could still describe the
    // previous case's text.
    label.ForceMeshUpdate();
    const Engine::Rect bounds = label.TextBounds();
    const auto corners = description.GetRectTransform()->GetWorldCorners();
    const Engine::Rect rect = description.GetRectTransform()->GetRect();
    Engine::PointerEventData tap;
    // The bounds are local to the rectangle, while the tap is in world space. Corner 0 minus the
    // rectangle's own minimum gives the world position of the local origin: with both x values at
    // -500 the origin is at 0, and text starting at -500 is tapped at -498. The tap is 2 units in
    // from the left and at half the text's height. This holds only while the object is neither
    // scaled nor rotated.
    tap.position = {corners[0].x - rect.x + bounds.x + 2.0f,
                    corners[0].y - rect.y + bounds.y + bounds.height * 0.5f};
    links.OnPointerClick(tap);
    if (c.opened) {
      // The whole list is compared, so the page must be opened exactly once and with the address
      // as written, capitals included.
      EXPECT_EQ(Engine::Application::OpenedURLs(), std::vector<std::string>{c.link});
      EXPECT_TRUE(logs.Events().empty());
    } else {
      EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
      // An assertion rather than an expectation, since the next line indexes the first event and
      // needs it to exist.
      ASSERT_EQ(logs.Events().size(), 1u);
      EXPECT_EQ(logs.Events()[0].Msg(), "A link to a page that is not ours was not opened.");
    }
  }
  // The records are static and would outlive this fixture, so the last case's are cleared for the
  // tests that follow.
  Engine::Application::ResetRecords();
}

TEST_F(UI_StartupDialogsTest, TheCompensationClosesOnlyAfterTheGiftIsOpened) {
  Engine::SceneObject& object = Object("wipe");
  auto& dialog = object.AddComponent<UI_WipeCompensationWidget>();
  dialog.isActiveOnStart = false;
  dialog.titleText = Label(object, "title");
  dialog.descriptionText = Label(object, "description");
  dialog.rewardIcon = &Object("gift", &object).AddComponent<Engine::Image>();
  dialog.openButton = Button(object, "open");
  dialog.closeButton = Button(object, "close");
  CoreGame::BaseUtils::TryInitialize(dialog);

  int closed = 0;
  // An empty reward list is enough, because the order of the two buttons is what is tested, not
  // the reward's contents.
  dialog.Show(GameModels::BM_RewardList(), callbacks.CreateDelegate<>([&] { ++closed; }));
  UI_Button& open = *dialog.openButton.Get();
  UI_Button& close = *dialog.closeButton.Get();
  EXPECT_EQ(dialog.titleText.Get()->Text(), "c_wipe_compensation_widget_title");
  EXPECT_EQ(close.Label()->Text(), "c_wipe_compensation_widget_close_btn");
  EXPECT_TRUE(Shows(&open));
  EXPECT_FALSE(Shows(&close));
  EXPECT_FALSE(close.IsEnabled().Value());
  EXPECT_TRUE(dialog.rewardIcon.Get()->GetSceneObject().ActiveSelf());
  // OnTap bypasses hit testing, so being hidden is not what stops this press: the button's
  // disabled state has to. If it got through, the dialog would close with the gift unopened.
  close.OnTap();
  EXPECT_EQ(closed, 0) << "a hidden, disabled button";

  // Opening swaps the two buttons and takes the gift picture away, but leaves the dialog up and
  // its callback held; only the close press below ends it.
  open.OnTap();
  EXPECT_FALSE(Shows(&open));
  EXPECT_TRUE(Shows(&close));
  EXPECT_FALSE(dialog.rewardIcon.Get()->GetSceneObject().ActiveSelf());
  close.OnTap();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(dialog.IsActiveSelf().Value());
  EXPECT_FALSE(dialog.HasCallback());
}

}  // namespace
