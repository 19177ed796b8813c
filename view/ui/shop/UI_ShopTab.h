#pragma once
// UI_ShopTab: one tab of the shop, listing the environment-object lots of
// one shop group as lot widgets (UI_ShopItem_EnvObj), at most one widget per
// lot type id, built once and reused: a fill recomputes the elements, sorts
// them (stable, by SortingOrder) and moves existing widgets between the
// to-buy container (in the inventory, buyable, blocked by progress, in that
// order) and the owned container (at the limit, shown with its header only
// when not empty). Widgets load through the resource manager; a load still
// pending for a lot type id is not started again (the later fill's
// container wins), so every id ends with one widget. IsLoadingComplete turns
// true (and the list goes to its top) when no load is pending.
//
// ShowLot scrolls the list to a widget over 0.5 s (the scroll view off
// meanwhile), clamped to the list (UI_ScrollClamp), and can make it glow;
// a fixed target brings the list back to it whenever the pointers are
// released. The kinds differ only in their group and templates.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_GameShopEntry;
class BM_GameShopGroup;
class BM_SimpleToken;
class BM_TradeLot;
}  // namespace GameModels

namespace CoreGame {

class UI_ShopItem_EnvObj;
class UI_TradeLot;
class UI_Widget_Content;

// One shop entry as a fill sees it.
struct UI_ShopTabElement {
  const GameModels::BM_GameShopEntry* ShopEntry = nullptr;
  GameModels::BM_SimpleToken* Token = nullptr;
  bool MaxLimitReached = false;
  int32_t SortingOrder = 0;
  int32_t invCount = 0;

  bool CanPlace() const { return invCount > 0; }
  bool CanBuy() const { return !MaxLimitReached && Token == nullptr; }
  // A lot that does not sell an environment object is an InvalidCastException.
  static UI_ShopTabElement Make(const GameModels::BM_GameShopEntry& entry);
};

class UI_ShopTab : public UI_Widget {
 public:
  using LotMatch = std::function<bool(const GameModels::BM_TradeLot&)>;
  using WidgetMatch = std::function<bool(const UI_TradeLot&)>;

  UI_ShopTab();
  ~UI_ShopTab() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- kinds ----
  virtual GameModels::BM_GameShopGroup* Group() const = 0;
  virtual std::string SpecialLotPrefab() const = 0;
  virtual std::string DefaultLotPrefab() const = 0;
  bool CheckLot(const std::string& lotTypeId) const;

  // ---- operations ----
  void FillLots();
  bool HasLot(const std::string& lotTypeId) const;
  UI_TradeLot* ShowLot(UI_TradeLot* target, bool isFixedTarget, bool addGlow);
  UI_TradeLot* ShowLot(const std::string& lotTypeId, bool isFixedTarget, bool addGlow);
  UI_TradeLot* ShowLot(const WidgetMatch& match, bool isFixedTarget, bool addGlow);
  UI_TradeLot* FindLot(const std::string& lotTypeId) const;
  UI_TradeLot* FindLot(const WidgetMatch& match) const;
  GameModels::BM_TradeLot* FindTradeLot(const LotMatch& match) const;
  GameModels::BM_TradeLot* FindTradeLot(const std::vector<LotMatch>& matches) const;
  void UpdateParent(UI_Widget_Content& parent);
  void Clear();
  void UpdateScrollPos(bool updateCanvas);

  IFlag& IsLoadingComplete() { return isLoadingComplete; }
  bool IsTargetFixed = false;
  // The built widgets in the order they were added.
  size_t LotCount() const { return lots.size(); }
  UI_TradeLot* LotAt(size_t index) const;
  size_t PendingLoads() const { return lotLoaders.size(); }
  UI_TradeLot* ActiveGlow() const { return activeGlow.Target(); }
  UI_TradeLot* ScrollTarget() const { return scrollTarget.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::RectTransform> scrollContainer;
  Engine::Ref<Engine::RectTransform> toBuyContainer;
  Engine::Ref<Engine::RectTransform> ownedContainer;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::TextLabel> ownedGroupHeader;
  Engine::Ref<Engine::SceneObject> ownedContainerParent;

 protected:
  void OnCreated() override;
  void OnConstructed() override;
  void StartShowing(bool isInstant) override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteShowing() override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  struct PendingLoad {
    bool limitMax = false;
    std::optional<WeakDelegateArgs1<UI_ShopItem_EnvObj*>> handle;
  };

  void CreateLot(const UI_ShopTabElement& element, bool limitMax);
  void OnLotLoaded(UI_ShopItem_EnvObj* widget, const std::string& lotTypeId);
  void CheckForCompleteLoading(const std::string* completedLotTypeId);
  void MoveInto(UI_TradeLot& widget, bool limitMax);
  void FlushMoves();
  void ScrollToTop();
  void OnPointersReleased();

  Flag isLoadingComplete{false, this};
  std::vector<std::pair<std::string, WeakRef<UI_TradeLot>>> lots;
  // The same widgets by lot type id, looked up for every lot at each refill.
  std::unordered_map<std::string, WeakRef<UI_TradeLot>> lotsById;
  std::map<std::string, PendingLoad, std::less<>> lotLoaders;
  std::vector<UI_ShopTabElement> elements;
  std::vector<const UI_ShopTabElement*> ordered;
  Engine::TweenRef<Engine::Tweens::Vec2Tween> tween;
  WeakRef<UI_TradeLot> activeGlow;
  WeakRef<UI_TradeLot> scrollTarget;
  bool addGlowEffect = false;
  WeakRef<UI_Widget_Content> parentScreen;
  WeakCallbacksStorage parentCallbacks;
  int releaseListener = 0;
  bool loadingInFill = false;
  // A refill's moves of lots already in their container, applied together
  // (FlushMoves) before anything else can see the order.
  struct KeptMove {
    Engine::SceneObject* object;
    Engine::SceneObject* container;
  };
  std::vector<KeptMove> keptMoves;
  bool batchingMoves = false;
};

class UI_ShopTab_Ingredients final : public UI_ShopTab {
 public:
  ~UI_ShopTab_Ingredients() override { MarkDestroyed(); }
  GameModels::BM_GameShopGroup* Group() const override;
  std::string SpecialLotPrefab() const override;
  std::string DefaultLotPrefab() const override;
};

class UI_ShopTab_Furniture final : public UI_ShopTab {
 public:
  ~UI_ShopTab_Furniture() override { MarkDestroyed(); }
  GameModels::BM_GameShopGroup* Group() const override;
  std::string SpecialLotPrefab() const override;
  std::string DefaultLotPrefab() const override;
};

class UI_ShopTab_Decoration final : public UI_ShopTab {
 public:
  ~UI_ShopTab_Decoration() override { MarkDestroyed(); }
  GameModels::BM_GameShopGroup* Group() const override;
  std::string SpecialLotPrefab() const override;
  std::string DefaultLotPrefab() const override;
  // The available built lot with the highest beauty (above 0), or none.
  std::optional<std::string> TryFindAvailableLot_MaxBeauty() const;
};

}  // namespace CoreGame
