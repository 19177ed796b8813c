/*
 * Checks the root model and its holder: the order in which the root's children are built, the
 * single holder, disposal, and what passes over a document do to existing objects. The fixture
 * configures a table worth 3 beauty and a floor grid, and WithTable returns a document that places
 * that table on such a grid. Apply runs a pass without the deferred events, which Flush then
 * delivers, so some tests look at the model between the two.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Root;
using GameModels::GameModelsRoot;
using ModelTest::ModelFixture;

class BM_RootTest : public ModelFixture {
 protected:
  void SetUp() override {
    configs.AddEnvObject("table").mutable_decor()->set_beauty(3);
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
  }

  static pdata::PDataGameBase WithTable() {
    pdata::PDataGameBase doc;
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    auto* table = doc.mutable_environments()->add_placedobjects();
    // The table's parent grid id must match the grid added above, which has id 1. Its own id, 7,
    // is the key under which the tests find it.
    table->set_envobjtypeid("table");
    table->set_envobjinvid(7);
    table->set_parentgridinvid(1);
    return doc;
  }
};

TEST_F(BM_RootTest, ChildrenAreBuiltBeforeTheRootAndLinkedOnlyInInit) {
  // Built alone, as the holder's property builds it: configs only, no links.
  auto root = std::make_shared<BM_Root>();
  // Narrative is not there until the root is initialised, so a root built alone returns null.
  EXPECT_EQ(root->Narrative(), nullptr);
  const uint32_t rootId = root->GetGameCycleUniqueId();
  for (const CoreGame::UpdatableObject* child :
       std::initializer_list<const CoreGame::UpdatableObject*>{
           &root->Account(), &root->Inventory(), &root->Productions(), &root->TradeLots(),
           &root->GameShop(), &root->Utils(), &root->Events(), &root->TaskContainers(),
           &root->Tasks(), &root->Energy()}) {
    // The ids grow as objects are built, so a smaller one means built earlier. All the children
    // listed here come before the root.
    EXPECT_LT(child->GetGameCycleUniqueId(), rootId);
  }
  EXPECT_LT(root->Account().GetGameCycleUniqueId(), root->Energy().GetGameCycleUniqueId());
  // The environments model is the exception: it is built after the root has its id.
  EXPECT_GT(root->EnvironmentsModel().GetGameCycleUniqueId(), rootId);
  root->Dispose();

  BM_Root& created = CreateModel();
  EXPECT_NE(created.Narrative(), nullptr);
}

TEST_F(BM_RootTest, OneHolderAtATime) {
  CreateModel();
  GameModelsRoot* first = GameModelsRoot::Instance();
  // The second call must throw and leave the first holder in place.
  EXPECT_THROW(GameModelsRoot::CreateInstance(), CoreGame::NotImplementedException);
  EXPECT_EQ(GameModelsRoot::Instance(), first);
  EXPECT_FALSE(GameModelsRoot::WasDestroyed());

  GameModelsRoot::DestroyInstance();
  EXPECT_TRUE(GameModelsRoot::WasDestroyed());
  GameModelsRoot::DestroyInstance();  // nothing left to destroy
  // Without a holder BaseRoot throws instead of returning null.
  EXPECT_THROW(GameModelsRoot::BaseRoot(), CoreGame::NullReferenceException);

  // A destroyed holder does not block a new one.
  CreateModel();
  EXPECT_NE(GameModelsRoot::Instance(), nullptr);
}

TEST_F(BM_RootTest, DisposingTwiceDoesNothingTheSecondTime) {
  BM_Root& root = CreateModel();
  int destroyed = 0;
  CoreGame::WeakCallbacksStorage listener;
  root.DestroyEvent().AddListener(listener, CoreGame::Callback<CoreGame::UpdatableObject*>(
                                                [&](CoreGame::UpdatableObject*) { ++destroyed; }));
  root.Dispose();
  // The second call must not raise the destroy event again, so the count stays at 1.
  root.Dispose();
  EXPECT_EQ(destroyed, 1);
  // Disposing the root disposes its children as well.
  EXPECT_TRUE(root.Account().IsDisposed());
  EXPECT_TRUE(root.Narrative()->IsDisposed());
}

TEST_F(BM_RootTest, AnAbsentDocumentResetsAndThePassDropsWhatNoDataTouched) {
  BM_Root& root = CreateModel();
  ApplyAndFlush(WithTable());
  ASSERT_EQ(root.EnvironmentsModel().ObjectsAll().Elements().size(), 1u);

  // The pass is written out because the document is null. The order matters: what UpdateData does
  // not touch after PreProcess is dropped by the end of the pass, which is how the table and its
  // grid disappear.
  CoreGame::UpdatablesStorage::PreProcess();
  GameModelsRoot::Instance()->UpdateData(nullptr);
  CoreGame::UpdatablesStorage::Process();
  CoreGame::UpdatablesStorage::PostProcess();
  Flush();
  EXPECT_EQ(GameModelsRoot::Instance()->LastApplyedPdata(), nullptr);
  EXPECT_TRUE(root.EnvironmentsModel().ObjectsAll().Elements().empty());
  EXPECT_TRUE(root.EnvironmentsModel().Grids().Elements().empty());
}

TEST_F(BM_RootTest, TwoApplicationsUpdateTheSameObjects) {
  BM_Root& root = CreateModel();
  pdata::PDataGameBase doc = WithTable();
  Apply(doc);
  // Kept across the second pass, so that comparing it with the later lookup tells an update in
  // place from a rebuilt object.
  const auto first = root.EnvironmentsModel().ObjectsAll().Elements().at(7);
  doc.mutable_environments()->mutable_placedobjects(0)->set_posx(4);
  Apply(doc);
  Flush();
  const auto second = root.EnvironmentsModel().ObjectsAll().Elements().at(7);
  EXPECT_EQ(first, second);
  // Only posx was set, so the other coordinate keeps the default of 0.
  EXPECT_EQ(second->GridPos().Value(), (GameModels::BM_EnvObject::GridPosition{4, 0}));
  // The holder points at the fixture's current document, not at the local doc.
  EXPECT_EQ(GameModelsRoot::Instance()->LastApplyedPdata(), &current);
}

// The inventory is updated after the energy model, whose instant listener
// on the energy token therefore sees the new amount within the pass.
TEST_F(BM_RootTest, TheUpdateOrderLetsInventoryListenersSeeTheirChangeInThePass) {
  BM_Root& root = CreateModel();
  pdata::PDataGameBase doc = WithTable();
  ModelTest::SetToken(doc, "energy", 12);
  Apply(doc);
  // Energy follows its token through the instant event, before the flush.
  EXPECT_EQ(root.Energy().Amount().Value(), 12);
  Flush();
  // The beauty comes from the one placed table, whose decor is worth 3.
  EXPECT_EQ(root.Account().Beauty().Value(), 3);
}

}  // namespace
