/*
 * Checks how character view data is turned into HUD prefabs, speaker names, phone callers, visitor
 * names, spawn tags and movement types. Most tests read the small collection built by
 * Characters(), with a fully described Cook and a sparse Waiter to trigger the fallbacks. Display
 * lookups tend to fall back to another value, whereas PhoneCaller and CheckCharacterRoles throw
 * when required data is absent.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/CharacterViewRules.h"

namespace {

using client_view_data::ViewData_CharacterAiEnums;

// Builds a collection that passes CheckCharacterRoles: both staff roles name existing entries,
// those entries have IconsData, and there is a generated visitor group. Tests that need broken
// data start from this one and change it.
client_view_data::ViewDataCharactersCollection Characters() {
  client_view_data::ViewDataCharactersCollection c;
  auto& cook = (*c.mutable_personalizedcharactersdata())["Cook"];
  cook.set_name("cook_name");
  cook.mutable_iconsdata()->set_small_icon("cook_face");
  cook.set_customhudprefabname("UI/HUD/cook_hud");
  auto& waiter = (*c.mutable_personalizedcharactersdata())["Waiter"];
  waiter.set_name("");
  // Calling the mutable accessor marks IconsData as present without setting an icon. The role
  // check needs the message itself, while the phone caller finds no portrait in it.
  waiter.mutable_iconsdata();
  auto* roles = c.mutable_specificcharactersdata();
  roles->set_charactercooktypeid("Cook");
  roles->set_characterwaitertypeid("Waiter");
  c.mutable_generatedcharactersdata()->add_groups()->add_prefabnames("Visitors/w1");
  return c;
}

TEST(CharacterViewRules, HudFallsBackToTheGlobalOne) {
  const auto c = Characters();
  client_view_data::ViewData_GlobalPrefabs prefabs;
  prefabs.set_prefab_character_hud("UI/HUD/character_hud");
  EXPECT_EQ(ViewRules::CharacterHudPrefab(&c.personalizedcharactersdata().at("Cook"), prefabs),
            "UI/HUD/cook_hud");
  // Waiter has an entry without its own HUD, and the null pointer below stands for having no
  // entry; both end at the global prefab.
  EXPECT_EQ(ViewRules::CharacterHudPrefab(&c.personalizedcharactersdata().at("Waiter"), prefabs),
            "UI/HUD/character_hud");
  EXPECT_EQ(ViewRules::CharacterHudPrefab(nullptr, prefabs), "UI/HUD/character_hud");
}

TEST(CharacterViewRules, SpeakerNames) {
  const auto c = Characters();
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Cook", false, false, ""), "cook_name");
  // An id without an entry is returned as its own text id rather than raising an error.
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Stranger", false, false, ""), "Stranger");
  // The first flag selects the player's name even though Cook has an entry.
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Cook", true, false, ""),
            "c_conversation_player_name_key");
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "", false, false, ""),
            "c_conversation_player_name_key");
  // On the phone the caller's entry names the speaker.
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Stranger", false, true, "Cook"), "cook_name");
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Cook", false, true, ""), "cook_name");
  // The caller argument counts only when the phone flag is set, so Waiter is ignored here.
  EXPECT_EQ(ViewRules::SpeakerNameTextId(c, "Cook", false, false, "Waiter"), "cook_name");
}

TEST(CharacterViewRules, PhoneCallerHidesEmptyParts) {
  const auto c = Characters();
  // Null members tell the caller to hide that part of the display, so each pointer is asserted
  // before it is read.
  const auto cook = ViewRules::PhoneCaller(c, "Cook");
  ASSERT_NE(cook.NameTextId, nullptr);
  EXPECT_EQ(*cook.NameTextId, "cook_name");
  ASSERT_NE(cook.Portrait, nullptr);
  EXPECT_EQ(*cook.Portrait, "cook_face");
  const auto waiter = ViewRules::PhoneCaller(c, "Waiter");
  EXPECT_EQ(waiter.NameTextId, nullptr);
  EXPECT_EQ(waiter.Portrait, nullptr);
  const auto none = ViewRules::PhoneCaller(c, "");
  EXPECT_EQ(none.NameTextId, nullptr);
  EXPECT_EQ(none.Portrait, nullptr);
  // An unknown caller id throws, in contrast to SpeakerNameTextId, which would return the id
  // itself.
  EXPECT_THROW(ViewRules::PhoneCaller(c, "Stranger"), CoreGame::NullReferenceException);
}

TEST(CharacterViewRules, VisitorNameGroups) {
  // The text id joins group, kind and a zero-based number.
  EXPECT_EQ(ViewRules::VisitorFirstNameTextId("woman_common", 0), "woman_common_NAME_0");
  EXPECT_EQ(ViewRules::VisitorSurnameTextId("man_common", 12), "man_common_SURNAME_12");
  const std::set<std::string> texts = {"woman_common_NAME_0", "woman_common_NAME_1",
                                       "woman_common_NAME_3", "woman_common_SURNAME_0"};
  // First names 0 and 1 exist but 2 does not, so number 3 is never counted. Numbers in a group
  // must run without gaps from 0.
  const auto size = ViewRules::CountNameGroup(
      "woman_common", [&](const std::string& id) { return texts.count(id) != 0; });
  EXPECT_EQ(size.FirstNames, 2u);  // stops at the first missing text
  EXPECT_EQ(size.Surnames, 1u);
  // This lookup accepts each id, so only the limit of 5 ends the count.
  EXPECT_EQ(ViewRules::CountNameGroup(
                "x", [](const std::string&) { return true; }, 5)
                .FirstNames,
            5u);
  EXPECT_EQ(ViewRules::ComposeVisitorName("Anna", "Berg"), "Anna Berg");
}

TEST(CharacterViewRules, StaffSpawnPoints) {
  EXPECT_EQ(ViewRules::StaffSpawnPointTag("Cook"), "Cook_SpawnPoint");
  EXPECT_EQ(ViewRules::StaffSpawnPointTag("Waiter"), "Waiter_SpawnPoint");
  // The type id is matched with case, and an unknown one gives no tag.
  EXPECT_FALSE(ViewRules::StaffSpawnPointTag("cook").has_value());
}

TEST(CharacterViewRules, MovementTypeResolution) {
  using M = ViewData_CharacterAiEnums;
  // The first type wins if specified, then the second; with neither specified the result is Walk.
  EXPECT_EQ(ViewRules::ResolveMovementType(M::Run, M::Walk), M::Run);
  EXPECT_EQ(ViewRules::ResolveMovementType(M::NotSpecified, M::Run), M::Run);
  EXPECT_EQ(ViewRules::ResolveMovementType(M::NotSpecified, M::NotSpecified), M::Walk);
  EXPECT_TRUE(ViewRules::MovesAtRunSpeed(M::Run));
  EXPECT_FALSE(ViewRules::MovesAtRunSpeed(M::Walk));
  // Only Run counts as running speed, so a value cast from 7 is treated as not running.
  EXPECT_FALSE(ViewRules::MovesAtRunSpeed(static_cast<M::eMovementType>(7)));
}

TEST(CharacterViewRules, RolesMustBePresent) {
  auto c = Characters();
  EXPECT_NO_THROW(ViewRules::CheckCharacterRoles(c));
  // Story characters are held to the same rule as staff: being listed requires a matching
  // personalized entry.
  c.mutable_specificcharactersdata()->add_storycharacterstypeids("Grandma");
  try {
    ViewRules::CheckCharacterRoles(c);
    // Reached only without an exception; the message has to name the listed character.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(),
                 "The story character 'Grandma' has no entry in PersonalizedCharactersData.");
  }
  (*c.mutable_personalizedcharactersdata())["Grandma"];
  // The entry for Grandma now exists but is empty, so having an entry is not enough.
  EXPECT_THROW(ViewRules::CheckCharacterRoles(c),
               CoreGame::NullReferenceException);  // no IconsData
  c.clear_generatedcharactersdata();
  EXPECT_THROW(ViewRules::CheckCharacterRoles(c), CoreGame::NullReferenceException);
}

}  // namespace
