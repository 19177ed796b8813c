/*
 * Checks that CloneDocument makes a deep copy on an arena of its own and that the returned shared
 * pointer keeps this arena alive. The tests change or destroy one side and then read the other, so
 * a copy that still pointed into its source would show.
 */
#include <memory>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "requests/prediction/PDataDocuments.h"
#include "schemas/support/MessageEquality.h"
#include "tests/requests/support/RoadTestSupport.h"

namespace {

using CoreGame::App::Prediction::CloneDocument;

TEST(PDataDocuments, CloneIsAnEqualIndependentDocumentOnItsOwnArena) {
  auto source = std::make_unique<pdata::PDataGameBase>(RequestsTest::SmallGameBase());
  source->mutable_visitortasksprogress()->add_groupsdata()->set_grouptypeid("Visitors");
  std::shared_ptr<pdata::PDataGameBase> clone = CloneDocument(*source);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(*clone, *source));
  EXPECT_NE(clone->GetArena(), nullptr);
  EXPECT_NE(clone->GetArena(), source->GetArena());

  RequestsTest::SetToken(*clone, "coins", 1);
  EXPECT_EQ(RequestsTest::TokenCount(*source, "coins"), 100u);
  // Destroys the source before the nested string is read, so the clone must own its submessages
  // and not just the top level.
  source.reset();
  EXPECT_EQ(clone->visitortasksprogress().groupsdata(0).grouptypeid(), "Visitors");
}

// Holders share one document; the arena lives until the last one lets go,
// and a clone of a clone is a new arena again.
TEST(PDataDocuments, SharedHoldersKeepTheArenaAlive) {
  std::shared_ptr<const pdata::PDataGameBase> record;
  {
    std::shared_ptr<pdata::PDataGameBase> valid = CloneDocument(RequestsTest::SmallGameBase());
    // Shares the document without cloning it; after the block this is its one remaining holder.
    record = valid;
    std::shared_ptr<pdata::PDataGameBase> next = CloneDocument(*valid);
    EXPECT_NE(next->GetArena(), valid->GetArena());
  }
  EXPECT_EQ(RequestsTest::TokenCount(*record, "coins"), 100u);

  pdata::PDataShared shared;
  shared.mutable_settings()->mutable_languagedata()->set_lang("fr");
  EXPECT_EQ(CloneDocument(shared)->settings().languagedata().lang(), "fr");
}

}  // namespace
