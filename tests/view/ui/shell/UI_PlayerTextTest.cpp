// Strings the player typed (the name, the user id) put into the shell's
// labels show as typed: on a rich-text label their markup is escaped, on a
// plain one they stand as they are.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "rules/HandlersUtils.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/ui/shell/UI_Debug.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_SettingsScreen.h"

namespace CoreGame {
namespace {

// Each "<" is wrapped in a noparse pair and ">" stays as it is: the "<" before "b>" and the one
// before "/b>" make two wraps.
constexpr const char* kEscapedName = "<noparse><</noparse>b>Ann<noparse><</noparse>/b>";

// The parameter says whether the label takes rich text, and with it which of the two texts is
// expected.
class UI_PlayerTextTest : public testing::TestWithParam<bool> {
 protected:
  UI_PlayerTextTest() {
    BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>());
    CoreGameImpl::Requests::Handlers::HandlersUtils::SetProfileAttrs(false, profile.document,
                                                                     {pdata::ProfileAttr_Tester});
    // A lone "<" that opens no tag must be escaped like the ones in the name.
    profile.document.mutable_settings()->mutable_commoninfo()->set_userid("u<7");
    profile.document.mutable_settings()->mutable_namedata()->set_name("<b>Ann</b>");
  }

  Engine::SceneObject& Object(const char* name) {
    return rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
  }
  Engine::TextLabel& Label(Engine::SceneObject& parent) {
    auto& label =
        parent.CreateChild("label", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
    // Set before the component under test writes its text, as the escaping depends on it.
    label.SetRichText(GetParam());
    return label;
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WorldViewTest::FakeAppState_Lobby profile;
};

TEST_P(UI_PlayerTextTest, TheTesterLabel) {
  auto& object = Object("debug");
  // The component is made apart from the object so that its label can be wired first;
  // AttachComponent then takes it over, and TryInitialize writes the text.
  auto made = std::make_unique<UI_Debug>();
  Engine::TextLabel& label = Label(object);
  made->debugLabel = &label;
  BaseUtils::TryInitialize(static_cast<UI_Debug&>(object.AttachComponent(std::move(made))));
  EXPECT_EQ(label.Text(), GetParam() ? std::string("u<noparse><</noparse>7 / ") + kEscapedName
                                     : std::string("u<7 / <b>Ann</b>"));
}

TEST_P(UI_PlayerTextTest, TheSettingsScreensPlayerLine) {
  Localization::LocalizationPackage package;
  Localization::LocalizationPackage::SetCurrent(&package);
  package.GlobalSources()[0]->ImportCSV(
      "Key,Type,Desc,English [en]\n"
      "c_settings_player_idprefix,Text,,Player: {0}\n");
  Kelvra::Game::LocalizationManager::Init("en");
  auto& object = Object("settings");
  auto made = std::make_unique<UI_SettingsScreen>();
  Engine::TextLabel& label = Label(object);
  made->playerIdText = &label;
  BaseUtils::TryInitialize(
      static_cast<UI_SettingsScreen&>(object.AttachComponent(std::move(made))));
  // The {0} of the imported line takes the name alone; the user id has no place in it.
  EXPECT_EQ(label.Text(), GetParam() ? std::string("Player: ") + kEscapedName
                                     : std::string("Player: <b>Ann</b>"));
  // The package is local to the test, so the global pointer must be cleared before it goes.
  // EXPECT_EQ above lets the test run on after a mismatch, so this line is reached then too.
  Localization::LocalizationPackage::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(RichAndPlain, UI_PlayerTextTest, testing::Bool());

}  // namespace
}  // namespace CoreGame
