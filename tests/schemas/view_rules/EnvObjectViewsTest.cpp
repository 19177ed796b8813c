/*
 * Checks that missing view data for environment objects fails with an exception naming the
 * problem, first for single entries and blocks, then for a whole object type list. The last test
 * covers animation clips, where an empty name is normal and means nothing to play.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/EnvObjectViews.h"

namespace {

TEST(EnvObjectViews, RequiredPartsAreClearErrors) {
  client_view_data::ViewDataEnvObjectsCollection views;
  auto& oven = (*views.mutable_envobjectsdata())["oven"];
  oven.mutable_animdata()->mutable_prod()->set_useanimname("use");
  auto& chair = (*views.mutable_envobjectsdata())["chair"];
  // This creates AnimData with a stove block only, so chair has animation data but no Prod block.
  chair.mutable_animdata()->mutable_stove();
  (*views.mutable_envobjectsdata())["bare"];

  EXPECT_EQ(ViewRules::RequireProdBlock(ViewRules::FindEnvObjectView(views, "oven"), "oven")
                .useanimname(),
            "use");
  try {
    ViewRules::RequireProdBlock(chair, "chair");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "View of production object type 'chair' has no Prod block.");
  }
  // The bare entry exists without AnimData, a different failure from sofa below, which has no
  // entry at all.
  EXPECT_THROW(ViewRules::RequireAnimData(views.envobjectsdata().at("bare"), "bare"),
               CoreGame::NullReferenceException);
  EXPECT_THROW(ViewRules::FindEnvObjectView(views, "sofa"), CoreGame::NullReferenceException);
}

TEST(EnvObjectViews, EveryObjectTypeAndTheFixedIdsNeedEntries) {
  client_view_data::ViewDataEnvObjectsCollection views;
  (*views.mutable_envobjectsdata())["logic_comm_phone"];
  (*views.mutable_envobjectsdata())["oven"];
  std::vector<config_game::EnvObjType> types(1);
  types[0].set_envobjtypeid("oven");
  // The only listed type, oven, has a view, so the throw comes from the fixed id
  // logic_comm_spices, required whatever the list contains.
  EXPECT_THROW(ViewRules::CheckEnvObjectViews(views, types), CoreGame::NullReferenceException);
  (*views.mutable_envobjectsdata())["logic_comm_spices"];
  EXPECT_NO_THROW(ViewRules::CheckEnvObjectViews(views, types));
  // Now both fixed ids are present and the new type alone lacks a view.
  types.emplace_back().set_envobjtypeid("sofa");
  EXPECT_THROW(ViewRules::CheckEnvObjectViews(views, types), CoreGame::NullReferenceException);
}

TEST(EnvObjectViews, EmptyClipsPlayNothing) {
  const std::string empty;
  const std::string use = "use";
  EXPECT_EQ(ViewRules::ClipToPlay(empty), nullptr);
  // The address is compared: the caller's own string is returned, not a copy, so it must outlive
  // the pointer.
  EXPECT_EQ(ViewRules::ClipToPlay(use), &use);
}

}  // namespace
