#pragma once
// SubState_LoadDynamic: the main-part loading step. Loads the object
// templates of the start list (loaded when the counter of running loads
// drops below 1, inside its start call for an empty list), registers the
// object pools (the screens', the customers' and the reward flights') and preloads the tutorial
// cutscenes. The pools and preloads do not hold the step back. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/ILobbyResources.h"
#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::App {

class AppState;

class SubState_LoadDynamic final : public SubState {
 public:
  using NameCounts = std::vector<std::pair<std::string, int32_t>>;

  explicit SubState_LoadDynamic(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadDynamic; }

  void PoolableResourcesLoad();
  void PreloadTutorialCutscenes();
  // The 50 cutscene templates, in preload order.
  static const std::vector<std::string>& TutorialCutscenePaths();

  template <class TItem, class TSelector>
  static void CollectUniqueCount(const TItem& items, NameCounts& result, TSelector selector) {
    for (const auto& item : items) {
      const std::string name = selector(item);
      bool found = false;
      for (auto& [existing, count] : result) {
        if (existing == name) {
          ++count;
          found = true;
          break;
        }
      }
      if (!found)
        result.emplace_back(name, 1);
    }
  }

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override;

 private:
  ILobbyResources* Resources() const;

  WeakRef<AppState> appState;
  std::shared_ptr<ILobbyResources::Counter> dynamicPrefabsLoadProgress;
};

}  // namespace CoreGame::App
