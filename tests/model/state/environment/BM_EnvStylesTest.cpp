/*
 * Checks how the model builds its floor and wall style groups, which style of a group is active,
 * and when a style counts as available. SetUp rewrites the configs before each test, and the test
 * then calls Load and CreateModel itself, so it can still damage the configs first. Documents go
 * in through ApplyAndFlush, or through Apply and Flush apart where the moment of a change matters.
 * Results are mostly read back from the groups as style ids.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_EnvLevelStylesGroup;
using GameModels::BM_EnvStyles;
using ModelTest::ModelFixture;

class BM_EnvStylesTest : public ModelFixture {
 protected:
  void SetUp() override {
    configs.AddToken("floor_marble");
    // Clearing the styles and lots first makes marble's lot number 0, the index the lot test
    // deletes. The style "it" has to be added last, because the missing-default test erases the
    // last entry.
    configs.styles.clear();
    configs.shop.clear_internallottypes();
    configs.AddStyle("marble", "floor_marble", "");
    configs.AddStyle("brick", "floor_brick", "wall_brick");  // its token is no valuable element
    configs.AddStyle("it", "floor_it", "");                  // the default, listed twice for floors
  }

  BM_EnvStyles& Styles() { return *Root().EnvironmentsModel().StylesModel(); }
  // Each id is followed by a space, the last one too, so expected strings end in a space.
  static std::string Names(BM_EnvLevelStylesGroup& group) {
    std::string out;
    for (const auto& style : group.StylesList())
      out += style->StaticData().StyleTypeId() + " ";
    return out;
  }
  // A group without an active style gives "none", so a failed expectation prints a word instead of
  // dereferencing null.
  static std::string Active(BM_EnvLevelStylesGroup& group) {
    const auto& active = group.ActiveStyle().Value();
    return active ? active->StaticData().StyleTypeId() : "none";
  }
  // Calling mutable_activestyles makes the message present in the document, which a bare
  // PDataGameBase lacks.
  static pdata::PDataGameBase Doc(const std::string& floor, const std::string& wall) {
    pdata::PDataGameBase doc;
    doc.mutable_environments()->mutable_activestyles()->set_floorstyletokentypeid(floor);
    doc.mutable_environments()->mutable_activestyles()->set_wallstyletokentypeid(wall);
    return doc;
  }
};

TEST_F(BM_EnvStylesTest, GroupsEndWithTheDefaultStyle) {
  Load();
  CreateModel();
  // "it" has a floor token, so it is listed by itself and then once more as the closing default.
  // It has no wall token, so the walls show it just once, and marble is missing there for the same
  // reason.
  EXPECT_EQ(Names(Styles().FloorStyles()), "marble brick it it ");
  EXPECT_EQ(Names(Styles().WallStyles()), "brick it ");
  // Until the document names a style, the default one (its first object).
  EXPECT_EQ(Active(Styles().FloorStyles()), "it");
  // Two floor entries read "it", so the id alone can't tell them apart; the pointer ties the
  // active style to index 2.
  EXPECT_EQ(Styles().FloorStyles().ActiveStyle().Value(), Styles().FloorStyles().StylesList()[2]);
  EXPECT_EQ(Styles().WallStyles().StylesList()[0]->RealTokenTypeId(), "wall_brick");
  EXPECT_EQ(Styles().ChangeLevelStyleOperationData().Uid(), "ChangeLevelStyleOperation");

  ApplyAndFlush(pdata::PDataGameBase());  // no ActiveStyles: unchanged
  EXPECT_EQ(Active(Styles().FloorStyles()), "it");
}

TEST_F(BM_EnvStylesTest, TheDocumentPicksTheActiveStyles) {
  Load();
  CreateModel();
  ApplyAndFlush(Doc("floor_marble", "wall_brick"));
  EXPECT_EQ(Active(Styles().FloorStyles()), "marble");
  EXPECT_EQ(Active(Styles().WallStyles()), "brick");
  // Marble is active from the pass before, so this checks a return to the default. The wall keeps
  // brick, since each group picks its own style.
  ApplyAndFlush(Doc("", "wall_brick"));
  EXPECT_EQ(Active(Styles().FloorStyles()), "it");
  EXPECT_EQ(Styles().FloorStyles().ActiveStyle().Value(), Styles().FloorStyles().StylesList()[2]);
}

TEST_F(BM_EnvStylesTest, AnUnknownStyleShowsTheDefaultAndIsReported) {
  Load();
  CreateModel();
  ApplyAndFlush(Doc("floor_marble", ""));
  // The capture starts after the first document, so the single event expected below belongs to the
  // unknown style.
  CoreGame::ScopedLogCapture capture;
  ApplyAndFlush(Doc("floor_newer", ""));
  EXPECT_EQ(Active(Styles().FloorStyles()), "it");
  const auto log = capture.EventsOf("BM_EnvStyles");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(
      log[0].Msg(),
      "Style 'floor_newer' not found in view data 'view_data_styles'; the default style is shown.");
}

TEST_F(BM_EnvStylesTest, AvailabilityFollowsTheStyleToken) {
  Load();
  CreateModel();
  const auto& floors = Styles().FloorStyles().StylesList();
  EXPECT_FALSE(floors[0]->IsAvailable().Value());  // marble: held 0
  EXPECT_TRUE(floors[1]->IsAvailable().Value());   // brick: no such element
  pdata::PDataGameBase doc;
  ModelTest::SetToken(doc, "floor_marble", 1);
  Apply(doc);
  EXPECT_FALSE(floors[0]->IsAvailable().Value());  // at the flush
  Flush();
  EXPECT_TRUE(floors[0]->IsAvailable().Value());
  // Availability is not a latch: a count going from 1 back to 0 takes it away again.
  ModelTest::SetToken(doc, "floor_marble", 0);
  ApplyAndFlush(doc);
  EXPECT_FALSE(floors[0]->IsAvailable().Value());
}

TEST_F(BM_EnvStylesTest, AStyleWithoutItsLotFailsConstruction) {
  configs.shop.mutable_internallottypes()->DeleteSubrange(0, 1);  // lot_floor_marble
  Load();
  try {
    CreateModel();
    // FAIL records the failure and returns from the test, so a missing exception can't pass
    // silently.
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with lot_floor_marble not found.");
  }
}

// The default style is required: a clear error when the styles are loaded,
// and when the model is built without them, never a null read later.
TEST_F(BM_EnvStylesTest, AMissingDefaultStyleIsAClearErrorAtLoad) {
  configs.styles.erase(configs.styles.end() - 1);
  try {
    Load();
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Default style 'it' not found in view data 'view_data_styles'.");
  }

  // The styles still lack "it", but with withStyles off Load gets through, and the same message
  // has to come from CreateModel.
  configs.withStyles = false;
  Load();
  try {
    CreateModel();
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Default style 'it' not found in view data 'view_data_styles'.");
  }
}

}  // namespace
