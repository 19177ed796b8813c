#pragma once
// The client's side of the UI scene's overlays: the loading chain that the
// loading screen (UI_LoadingLevelWidget) drives. The overlays themselves
// are the UI's own widgets; the client's player answers them
// (ClientUiManager). Main thread only.
#include <cstddef>
#include <cstdint>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "view/ui/widgets/IAppState_Loading.h"

namespace CoreGame::App {

// The app state's loading chain as the UI scene's loading screen drives it:
// installed as IAppState_Loading while it lives; it repeats each sub-state's
// start with the sub-state's type id.
class ClientLoadingChain final : public IAppState_Loading {
 public:
  ClientLoadingChain();
  ~ClientLoadingChain() override;
  ClientLoadingChain(const ClientLoadingChain&) = delete;
  ClientLoadingChain& operator=(const ClientLoadingChain&) = delete;

  IWeakEventArgs1<int32_t>& SubStateStartLoadingEvent() override { return subStateStarted_; }
  bool IsReadyToLoad() const override;
  void StartStatesLoading() override;
  size_t SubStatesCount() const override;
  size_t LoadedSubStatesCount() const override;

 private:
  WeakEventArgs1<int32_t> subStateStarted_;
  WeakCallbacksStorage listeners_;
};

}  // namespace CoreGame::App
