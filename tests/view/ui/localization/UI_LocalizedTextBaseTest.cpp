/*
 * Checks how a localized text component fills its label. The fixture imports one English entry
 * from CSV text, and the test builds the component twice: from a prefab template, then by hand.
 * Both times the label is read as soon as the component is in the scene, with no frame in between,
 * so the translation has to be written during that step.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/support/MemoryStorage.h"
#include "view/ui/UiComponents.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"

namespace {

using Kelvra::Game::LocalizationManager;
using Kelvra::Game::UI::UI_LocalizedTextBase;

class UI_LocalizedTextBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template below names its component types as strings, so they are registered before it is
    // parsed.
    CoreGame::RegisterUiComponents();
    Localization::LocalizationPackage::SetCurrent(&package);
    LocalizationManager::SetStorage(&storage);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "m_buy,Text,,Buy {0} <b>now</b>\n");
    LocalizationManager::Init("en");
  }
  void TearDown() override {
    // Both setters were given addresses of fixture members, so they are reset before those members
    // are destroyed.
    LocalizationManager::SetStorage(nullptr);
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  Localization::LocalizationPackage package;
  NetTest::MemoryStorage storage;
  Engine::SceneManager manager;
};

TEST_F(UI_LocalizedTextBaseTest, TheLabelGetsTheTranslationAsItStandsOnceBoundAndWoken) {
  auto t = Engine::Template::Parse("Prefabs/BuyButton", std::string_view(R"({
      "components": [{"type": "UI_LocalizedTextBase",
                      "fields": {"textComp": "#Label:TextLabel", "textId": "m_buy"}}],
      "children": [{"name": "Label", "components": [{"type": "TextLabel",
                                                     "fields": {"text": "placeholder"}}]}]})"));
  Engine::SceneObject& parent = manager.ActiveScene().CreateObject("parent");
  // "#Label:TextLabel" has to resolve to the child made by this same call; otherwise the label
  // would still read "placeholder".
  Engine::SceneObject& root = t->Instantiate(&parent);
  auto* label = root.Find("Label")->GetComponent<Engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  // Placeholders stay: the translation is data, not a format.
  EXPECT_EQ(label->Text(), "Buy {0} <b>now</b>");

  // A later id changes nothing on the label.
  auto* component = root.GetComponent<UI_LocalizedTextBase>();
  component->SetTextId("missing_id");
  EXPECT_EQ(component->TextId(), "missing_id");
  EXPECT_EQ(label->Text(), "Buy {0} <b>now</b>");

  // An unknown id shows the id itself.
  auto& plain = manager.ActiveScene().CreateObject("plain");
  auto& other = plain.AddComponent<Engine::TextLabel>();
  auto bare = std::make_unique<UI_LocalizedTextBase>();
  // The label and the id are set before AttachComponent, since the label already shows the result
  // when that call returns.
  bare->textComp.Set(&other);
  bare->textId = "no_such_text";
  plain.AttachComponent(std::move(bare));
  EXPECT_EQ(other.Text(), "no_such_text");
}

}  // namespace
