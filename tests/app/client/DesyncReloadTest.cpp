// The test support's desync reload knows a new model from the old one by the
// old one's life, not its address: without a reload it reports no new
// model, after one it does, and a witness made on the new model sees that
// model as current.
#include <memory>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"

namespace {

class DesyncReload : public ClientTest::ClientTestBed {
 protected:
  DesyncReload() : ClientTestBed("desync-reload") {}
};

TEST_F(DesyncReload, TheWitnessTellsAReloadFromFramesWithout) {
  std::unique_ptr<CoreGame::App::ClientApp> client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ASSERT_TRUE(client->StepUntilIdle(120));

  const ClientTest::ModelRebuilt first;
  for (int i = 0; i < 60; ++i)
    client->Step();
  EXPECT_FALSE(first()) << "frames without a reload keep the model";

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  EXPECT_TRUE(first());
  const ClientTest::ModelRebuilt second;
  EXPECT_FALSE(second()) << "the new model is the current one";

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  EXPECT_TRUE(second());
  EXPECT_TRUE(first());
}

}  // namespace
