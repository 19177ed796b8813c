// The language chooser on a model run: a button per plain language code of
// the config (others logged and skipped, a repeated one once), a tap on the
// current language only closes it, another sends the change and only the
// back end's success makes it current and reloads the game.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profiles/profiles.pb.h"

#include "core/app/AppState.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/Instantiate.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"
#include "view/world/services/IAppState_Lobby.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_ChooseLanguageWidget;
using Kelvra::Game::LocalizationManager;

// Runs the language chooser against a real model, with request completions supplied by hand. The
// recording lobby registers itself as the lobby instance, so the reload that follows a language
// change ends up as an entry in a list the tests can read. The fixture fills the config before the
// model is built and fixes the current language to "en"; a chooser is then built, tapped by code,
// and the request it queued is popped and completed. What the tests compare is the current
// language code, whether the chooser is still active and the recorded reasons.
class RecordingLobby final : public CoreGame::IAppState_Lobby {
 public:
  RecordingLobby() { SetInstance(this); }
  ~RecordingLobby() override { SetInstance(nullptr); }
  const pdata::PDataShared* ProfileData() const override { return nullptr; }
  void EnableDesyncState(CoreGame::eDesyncStateReason reason) override {
    desyncs.push_back(std::string(CoreGame::ToString(reason)));
  }
  std::vector<std::string> desyncs;
};

class UI_ChooseLanguageWidgetTest : public PopupFixture {
 protected:
  UI_ChooseLanguageWidgetTest() {
    // Four entries that must end as two buttons: "../up" is not a plain code and the second "de"
    // repeats the first. They have to be in the config before Load().
    for (const char* code : {"en", "de", "../up", "de"})
      configs.global.mutable_profilesettings()->add_supportedlanguages(code);
    CoreGame::AppSettings::Instance().SetIsTechLanguageEnabled(false);
    Load();
    CreateModel();
    LocalizationManager::Init("en");
    LocalizationManager::SetLanguageCode("en");
  }
  ~UI_ChooseLanguageWidgetTest() override {
    // The settings and the current language are reached through statics that outlive the fixture,
    // and one test ends with "de" as current, so both are set again here for whatever runs next.
    CoreGame::AppSettings::Instance().SetIsTechLanguageEnabled(true);
    LocalizationManager::SetLanguageCode("en");
  }

  // A chooser as its template builds it: a list holding the button to copy.
  UI_ChooseLanguageWidget& Chooser() {
    Engine::SceneObject& root = Scene().CreateObject("chooser", Engine::TransformKind::Rect);
    Engine::SceneObject& list = root.CreateChild("list");
    auto source = Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Buttons/UI_Button");
    EXPECT_NE(source, nullptr);
    Engine::SceneObject& button = Engine::Instantiate(source->Root(), &list);
    auto& chooser = root.AddComponent<UI_ChooseLanguageWidget>();
    // The button to copy is wired before TryInitialize, so the widget already has it when it
    // initialises.
    chooser.languageButton = button.GetComponent<CoreGame::UI_Button>();
    CoreGame::BaseUtils::TryInitialize(root);
    chooser.ShowWidget(true);
    Frame();
    return chooser;
  }
  static std::vector<std::string> Codes(const UI_ChooseLanguageWidget& chooser) {
    std::vector<std::string> codes;
    // Entries come in the order of the chooser's own container, not of the config: "en" is
    // configured first, yet "de" is expected first. An entry whose button is gone is left out.
    for (const auto& [code, ref] : chooser.LangButtons())
      if (ref.Target() != nullptr)
        codes.push_back(code);
    return codes;
  }
  void Tap(UI_ChooseLanguageWidget& chooser, const std::string& code) {
    // at() throws for a code without a button, so a tap on a missing language fails the test
    // instead of passing unnoticed.
    chooser.LangButtons().at(code).Target()->OnTap();
    Frame();
  }
  std::shared_ptr<CoreGame::Requests::Request> LanguageRequest() {
    // Takes one request off the queue whatever its type; one of another type is dropped and
    // reported as null. Callers therefore empty the queue before the tap they want to observe.
    auto request = PopRequest();
    if (request == nullptr ||
        dynamic_cast<const profiles::ChangeLanguageRequest*>(&request->RequestData()) == nullptr)
      return nullptr;
    return request;
  }

  RecordingLobby recording;
  CoreGame::ScopedLogCapture capture{"UI_ChooseLanguageWidget"};
};

TEST_F(UI_ChooseLanguageWidgetTest, OnlyPlainCodesGetAButtonAndEachCodeOne) {
  UI_ChooseLanguageWidget& chooser = Chooser();
  EXPECT_EQ(Codes(chooser), (std::vector<std::string>{"de", "en"}));
  // The source button is itself a child of this list, so a count of two leaves room for only one
  // copy beside it.
  EXPECT_EQ(chooser.languageButton.Get()->GetSceneObject().Parent()->ChildCount(), 2u);
  std::vector<std::string> warnings;
  for (const auto& e : capture.Events())
    warnings.push_back(e.message);
  // Exactly one warning: the repeated "de" is skipped without a message.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "{code=../up, msg=A language that is no plain language code gets no button.}"}));
}

TEST_F(UI_ChooseLanguageWidgetTest, OnlyTheBackEndsSuccessChangesTheLanguageAndReloads) {
  UI_ChooseLanguageWidget& chooser = Chooser();
  // Requests queued while the model and chooser were set up are dropped, so a null after the tap
  // speaks of the tap alone.
  while (PopRequest() != nullptr) {
  }
  Tap(chooser, "en");
  EXPECT_EQ(PopRequest(), nullptr) << "the current language sends nothing";
  EXPECT_FALSE(chooser.IsActive().Value());

  chooser.ShowWidget(true);
  Frame();
  Tap(chooser, "de");
  auto refused = LanguageRequest();
  ASSERT_NE(refused, nullptr);
  // The static_cast is sound because LanguageRequest() returns only requests that passed the
  // dynamic_cast to this type.
  EXPECT_EQ(static_cast<const profiles::ChangeLanguageRequest&>(refused->RequestData()).lang(),
            "de");
  // A request completes twice: first the local prediction, then the back end's answer. Here both
  // refuse.
  refused->Complete(400, nullptr);
  refused->CompleteByServer(400);
  Frame();
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  EXPECT_TRUE(chooser.IsActive().Value()) << "a refused change leaves the chooser open";
  EXPECT_TRUE(recording.desyncs.empty());

  // The refusal left the chooser open, so it is tapped again without another ShowWidget; a refused
  // request must not block the next one.
  Tap(chooser, "de");
  auto accepted = LanguageRequest();
  ASSERT_NE(accepted, nullptr);
  accepted->Complete(200, nullptr);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en")
      << "the prediction alone is not enough";
  accepted->CompleteByServer(200);
  Frame();
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
  EXPECT_FALSE(chooser.IsActive().Value());
  // One entry for the whole test: the refusal added none and the success asked for a single
  // reload.
  EXPECT_EQ(recording.desyncs, (std::vector<std::string>{"ChangeSettings"}));
}

}  // namespace
}  // namespace PopupTest
