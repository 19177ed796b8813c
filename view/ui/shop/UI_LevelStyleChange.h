#pragma once
// The level style change screen: every floor style and every wall style as
// a trade lot.
//
// UI_LevelStyleChangeScreen (content of the LevelStyleChange screen) mounts
// its floor and wall groups once, when prepared, with the player's styles.
// UI_LevelStyleChangeGroup loads one lot per style of its group, in the
// group's order, under its content (a style listed twice gets one lot).
// UI_LevelStyleChangeLot: a style's lot. Not owned, it shows the price and
// buys; owned, its button is in the Custom state and applies the style; worn,
// the activated widget replaces the button. Buying and applying are one
// ChangeStyleEnvLevelRequest through the styles' one operation: it names the
// floor and the wall style to wear afterwards (this lot's style in its own
// group, the worn one in the other) and the lot only when the style is
// bought. A tap while a change runs gets that request back and sends nothing.
// The lots keep their order. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shop/UI_TradeLot.h"

namespace GameModels {
class BM_EnvLevelStyle;
class BM_EnvLevelStylesGroup;
}  // namespace GameModels

namespace CoreGame {

class UI_LevelStyleChangeLot : public UI_TradeLot {
 public:
  ~UI_LevelStyleChangeLot() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  using UI_TradeLot::MountData;
  void MountData(const std::shared_ptr<GameModels::BM_EnvLevelStyle>& model,
                 GameModels::BM_EnvLevelStylesGroup& groupModel,
                 const std::string& defaultStyleName,
                 const std::string& lockedStyleName);
  bool IsAvailable() const override;
  void UpdateView() override;
  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
  void UpdateLotSortingOrder() override {}
  void ClearModel() override;

  bool IsActivated() const;
  bool IsOwned() const;
  GameModels::BM_EnvLevelStyle* LevelStyleModel() const { return levelStyle.get(); }

  Engine::Ref<Engine::Image> styleIcon;
  Engine::Ref<UI_Widget> activatedStateWidget;

 protected:
  void InitialPrepare() override;

 private:
  std::shared_ptr<GameModels::BM_EnvLevelStyle> levelStyle;
  WeakRef<GameModels::BM_EnvLevelStylesGroup> styleGroup;
};

class UI_LevelStyleChangeGroup : public UI_Behaviour {
 public:
  ~UI_LevelStyleChangeGroup() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_EnvLevelStylesGroup& group);
  const std::vector<WeakRef<UI_LevelStyleChangeLot>>& Lots() const { return lots; }

  Engine::Ref<Engine::Transform> content;

  static constexpr const char* cLevelLotPrefabName =
      "Prefabs/UI/ChangeStyles/UI_EnvLevelChangeStyleLot";

 private:
  void OnLotLoaded(UI_LevelStyleChangeLot* lot, size_t index);

  WeakCallbacksStorage loadCallbacks;
  WeakRef<GameModels::BM_EnvLevelStylesGroup> group;
  std::vector<WeakRef<UI_LevelStyleChangeLot>> lots;
};

class UI_LevelStyleChangeScreen : public UI_Widget_Content {
 public:
  ~UI_LevelStyleChangeScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_LevelStyleChangeGroup> floorsGroup;
  Engine::Ref<UI_LevelStyleChangeGroup> wallsGroup;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
