#pragma once
// A desync reload as the end-to-end tests force one: the client drops its
// model, loads again and settles on a new one.
#include <sstream>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace ClientTest {

// Forces a desync and steps until the reload has loaded, built a new model
// and finished what it sent; `out` is the client's output, shown when the
// load fails.
inline ::testing::AssertionResult ReloadAfterDesync(CoreGame::App::ClientApp& client,
                                                    const std::ostringstream& out) {
  const GameModels::BM_Root* oldRoot = &GameModels::GameModelsRoot::BaseRoot();
  client.Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client.Step();
  if (!client.StepUntilLoaded(240))
    return ::testing::AssertionFailure() << "the reload did not load\n" << out.str();
  if (!client.StepUntilIdle(120))
    return ::testing::AssertionFailure() << "the reloaded client did not finish what it sent";
  if (&GameModels::GameModelsRoot::BaseRoot() == oldRoot)
    return ::testing::AssertionFailure() << "the reload builds a new model";
  return ::testing::AssertionSuccess();
}

}  // namespace ClientTest
