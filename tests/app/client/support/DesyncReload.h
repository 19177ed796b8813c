#pragma once
// A desync reload as the end-to-end tests force one: the client drops its
// model, loads again and settles on a new one.
#include <sstream>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "core/events/WeakRef.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace ClientTest {

// Whether the model the witness saw at its making has been destroyed and
// another one stands in its place. The old root is known by its life token,
// not by its address, which the allocator may give the new root.
class ModelRebuilt {
 public:
  ModelRebuilt() : oldRoot(&GameModels::GameModelsRoot::BaseRoot()) {}
  bool operator()() const {
    return !oldRoot.IsAlive() && GameModels::GameModelsRoot::Instance() != nullptr &&
           GameModels::GameModelsRoot::Instance()->BaseModelRoot().Value() != nullptr;
  }

 private:
  CoreGame::WeakRef<const GameModels::BM_Root> oldRoot;
};

// Forces a desync and steps until the reload has loaded, built a new model
// and finished what it sent; `out` is the client's output, shown when the
// load fails.
inline ::testing::AssertionResult ReloadAfterDesync(CoreGame::App::ClientApp& client,
                                                    const std::ostringstream& out) {
  const ModelRebuilt rebuilt;
  client.Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client.Step();
  if (!client.StepUntilLoaded(240))
    return ::testing::AssertionFailure() << "the reload did not load\n" << out.str();
  if (!client.StepUntilIdle(120))
    return ::testing::AssertionFailure() << "the reloaded client did not finish what it sent";
  if (!rebuilt())
    return ::testing::AssertionFailure() << "the reload builds a new model";
  return ::testing::AssertionSuccess();
}

}  // namespace ClientTest
