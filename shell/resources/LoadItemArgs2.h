#pragma once
// LoadItemArgs2<T1, T2>: waits for two loads and hands both results over
// together. Data1Delegate() / Data2Delegate() are the callbacks to pass to
// the two loads (made once, in the item's own storage). A result that
// arrives first is deactivated until the other one is there; then both are
// activated, the callback gets both and the item disposes itself. Disposing
// it earlier cancels what has not arrived; an arrived result stays
// deactivated and belongs to the caller. Copies share one item, whose
// state takes a recycled block (a spawn makes one every time).
// Main thread only.
#include <memory>
#include <optional>
#include <type_traits>

#include "core/events/WeakDelegate.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace CoreGameImpl {

template <class T1, class T2>
class LoadItemArgs2 : public CoreGame::WeakDelegateArgs2<T1*, T2*> {
  using Base = CoreGame::WeakDelegateArgs2<T1*, T2*>;

 public:
  LoadItemArgs2(CoreGame::WeakCallbacksStorage& callbackStorage,
                CoreGame::Callback<T1*, T2*> callback)
      : Base(callbackStorage, std::move(callback)),
        state(std::allocate_shared<State>(Engine::RecycledAllocator<State>{}, callbackStorage)) {}

  T1* Data1() const { return state->data1; }
  T2* Data2() const { return state->data2; }
  bool IsLoaded() const { return state->data1 != nullptr && state->data2 != nullptr; }

  const CoreGame::WeakDelegateArgs1<T1*>& Data1Delegate() {
    if (!state->initDelegateData1)
      state->initDelegateData1.emplace(
          *state->storage, [self = *this](T1* data) mutable { self.OnData1Loaded(data); });
    return *state->initDelegateData1;
  }
  const CoreGame::WeakDelegateArgs1<T2*>& Data2Delegate() {
    if (!state->initDelegateData2)
      state->initDelegateData2.emplace(
          *state->storage, [self = *this](T2* data) mutable { self.OnData2Loaded(data); });
    return *state->initDelegateData2;
  }

  void OnData1Loaded(T1* data) {
    state->data1 = data;
    if (!CheckLoadingResult())
      SetActive(data, false);
  }
  void OnData2Loaded(T2* data) {
    state->data2 = data;
    if (!CheckLoadingResult())
      SetActive(data, false);
  }

  void Dispose() override {
    Base::Dispose();
    if (state->initDelegateData1)
      state->initDelegateData1->Dispose();
    if (state->initDelegateData2)
      state->initDelegateData2->Dispose();
  }

 private:
  struct State {
    explicit State(CoreGame::WeakCallbacksStorage& s) : storage(&s) {}
    CoreGame::WeakCallbacksStorage* storage;
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    std::optional<CoreGame::WeakDelegateArgs1<T1*>> initDelegateData1;
    std::optional<CoreGame::WeakDelegateArgs1<T2*>> initDelegateData2;
  };

  bool CheckLoadingResult() {
    if (!IsLoaded())
      return false;
    SetActive(state->data1, true);
    SetActive(state->data2, true);
    this->Invoke(state->data1, state->data2);
    Dispose();
    return true;
  }

  template <class T>
  static void SetActive(T* data, bool active) {
    if (data == nullptr)
      return;
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
      data->SetActive(active);
    else if constexpr (std::is_base_of_v<Engine::Component, T>)
      data->GetSceneObject().SetActive(active);
  }

  std::shared_ptr<State> state;
};

}  // namespace CoreGameImpl
