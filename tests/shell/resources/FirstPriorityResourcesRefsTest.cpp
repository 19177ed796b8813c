/*
 * Parses small scene templates from JSON text and checks which asset paths the component holds
 * afterwards. The runtime and the shell component registration come first, then the test reads a
 * filled field set, accepts a missing one and expects a refusal for a path that climbs out of the
 * content root.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/runtime/Runtime.h"
#include "shell/ShellComponents.h"
#include "shell/resources/FirstPriorityResourcesRefs.h"

namespace {

using CoreGameImpl::FirstPriorityResourcesRefs;

// The component only holds what its scene names, in order.
TEST(FirstPriorityResourcesRefsTest, TheSceneNamesItsAssetsByPath) {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  CoreGame::RegisterShellComponents();
  auto t = Engine::Template::Parse("Scenes/Boot", std::string_view(R"({ "name": "Boot",
    "components": [ { "type": "FirstPriorityResourcesRefs", "fields": {
      "settingsAssets": ["App/SingletonsData/AppSettings", "App/SingletonsData/UI_StylesStorage"],
      "textAssets": ["Configs/ActionTreesData"] } } ] })"));
  const auto* refs = t->Root().GetComponent<FirstPriorityResourcesRefs>();
  // A fatal check, because every later line dereferences refs.
  ASSERT_NE(refs, nullptr);
  // The size is asserted before indexing: with fewer than two entries, reading index 1 would be
  // out of range.
  ASSERT_EQ(refs->settingsAssets.size(), 2u);
  EXPECT_EQ(refs->settingsAssets[1].Path(), "App/SingletonsData/UI_StylesStorage");
  ASSERT_EQ(refs->textAssets.size(), 1u);
  EXPECT_EQ(refs->textAssets[0].Path(), "Configs/ActionTreesData");
  // An empty component is valid; a path that leaves the content is not.
  EXPECT_NO_THROW(Engine::Template::Parse(
      "Scenes/Empty",
      std::string_view(R"({"components": [{"type": "FirstPriorityResourcesRefs"}]})")));
  EXPECT_THROW(Engine::Template::Parse("Scenes/Bad", std::string_view(R"({"components": [
      {"type": "FirstPriorityResourcesRefs", "fields": {"textAssets": ["../secret"]}}]})")),
               Engine::TemplateError);
}

}  // namespace
