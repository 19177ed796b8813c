#pragma once
// UI_BankLotsGroup: one group of the bank (special offers, packages, gems or
// gold): the lot widgets of its view-data items, at most maxCount of them
// (0: no limit), topped up with placeholders of the last item's template to
// minCount. A refill that would show the same lots, in order, keeps its
// widgets. Loads are keyed by lot type id, so overlapping fills end with one
// widget per id. An item whose lot the model lacks, or whose template path
// is unsafe, is logged with the lot and the group and skipped; the rest
// fills. A lot that stops being relevant turns into a placeholder in place.
//
// While a purchase of one of its real-money lots runs, the group closes the
// camera, scene and UI input and shows the WaitingForProcessing widget; any
// completion, and the group's despawn, frees them. IsLoadingComplete turns
// true once no load is pending. Every arriving widget marks the UI root's
// layout for the frame's rebuild. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace client_view_data {
class ViewData_BankGroup;
class ViewData_BankItem;
}  // namespace client_view_data

namespace GameModels {
class BM_TradeLot;
}

namespace CoreGame {

class UI_BankLotsGroup : public UI_Behaviour {
 public:
  using Flag = EventedProperty<Engine::Object, bool>;
  using IFlag = IEventedProperty<Engine::Object, bool>;
  using LotMatch = std::function<bool(UI_TradeLot&)>;

  UI_BankLotsGroup();
  ~UI_BankLotsGroup() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // `groupName` names the group in log lines.
  void SetLots(const client_view_data::ViewData_BankGroup& viewData,
               int maxCount,
               int minCount,
               const std::string& groupName);
  // Cancels the pending loads and gives every widget back, as before a
  // despawn; the group shows nothing until the next fill.
  void Clear();
  // Whether a fill with these settings now would show exactly what the
  // group shows: the same lots (the model's objects), templates, styles and
  // placeholders, with no load pending.
  bool ShowsFillOf(const client_view_data::ViewData_BankGroup& viewData,
                   int maxCount,
                   int minCount) const;
  Engine::RectTransform* TryGetTargetLot(const std::string& lotTypeId) const;
  UI_TradeLot* GetLot(const LotMatch& match) const;
  std::vector<UI_TradeLot*> GetLots(const LotMatch& match) const;
  void SortContent();

  IFlag& IsLoadingComplete() { return isLoadingComplete; }
  size_t LotCount() const { return lots.size(); }
  UI_BankLotWidget* LotAt(size_t index) const;
  size_t PlaceholderCount() const { return placeHolders.size(); }
  size_t PendingLoads() const { return loaders.size(); }
  bool IsInputLocked() const { return lockCount > 0; }
  // The topmost rect of the chain of rects above `from` (the UI root).
  static Engine::RectTransform* UiRootOf(Engine::SceneObject& from);

  // ---- editor settings ----
  Engine::Ref<Engine::RectTransform> container;

 protected:
  void ClearBeforeDespawn() override;

 private:
  struct PendingLoad {
    std::optional<WeakDelegateArgs1<UI_BankLotWidget*>> handle;
  };
  struct Lot {
    WeakRef<UI_BankLotWidget> widget;
    std::string lotTypeId;
    std::unique_ptr<WeakCallbacksStorage> subscriptions;
  };
  using Selected =
      std::vector<std::pair<const client_view_data::ViewData_BankItem*, GameModels::BM_TradeLot*>>;

  // The kept items with their lots; a lot the model lacks is left out (and
  // logged with `log`).
  Selected Select(const client_view_data::ViewData_BankGroup& viewData,
                  int maxCount,
                  bool log) const;

  void AddLot(const client_view_data::ViewData_BankItem& item,
              const client_view_data::ViewData_BankGroup& group,
              GameModels::BM_TradeLot& lot);
  void AddPlaceholder(const client_view_data::ViewData_BankItem& item, size_t slot);
  void Load(const std::string& key,
            const std::string& path,
            std::function<void(UI_BankLotWidget&)> onLoaded);
  void OnLotMounted(UI_BankLotWidget& widget, GameModels::BM_TradeLot& lot);
  void OnLotNoLongerRelevant(UI_BankLotWidget& widget);
  void CheckForCompleteLoading(const std::string* completedKey);
  void ClearLoaders();
  void ClearLots();
  void Lock();
  void Unlock();
  void Place(UI_BankLotWidget& widget);

  Flag isLoadingComplete{false, this};
  std::map<std::string, PendingLoad, std::less<>> loaders;
  std::vector<Lot> lots;
  std::vector<WeakRef<UI_BankLotWidget>> placeHolders;
  std::unique_ptr<WeakCallbacksStorage> loadCallbacks;
  std::string groupName;
  // What the stale check compares of the view data the group was last
  // filled from: its styles and each item's lot id and template.
  struct FilledFrom {
    std::string defaultStyle;
    std::string lockedStyle;
    std::vector<std::pair<std::string, std::string>> items;  // lot id, template

    explicit FilledFrom(const client_view_data::ViewData_BankGroup& viewData);
    bool Matches(const client_view_data::ViewData_BankGroup& viewData) const;
  };
  std::optional<FilledFrom> filledFrom;
  int lockCount = 0;
};

}  // namespace CoreGame
