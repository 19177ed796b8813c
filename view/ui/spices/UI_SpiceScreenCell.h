#pragma once
// The cells of the spice storage screen. UI_SpiceScreenCell is their common
// base. A cupboard cell draws one box: locked (the lock widget, its unlock
// button unless the screen's mode disables it, tag "_NotBuyed"), empty (the
// add button only while the table is empty and adding is allowed, tag
// "_Empty") or filled (the spice's name faded in and its count, tag
// "_Filled"); the tags are "UI_SpicesScreen_Cupboard_<position>" followed by
// the state. A table cell is the parent of one table stack's item. Main
// thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/spices/CountWidget.h"
#include "view/ui/spices/LockWidget.h"

namespace GameModels {
class BM_InventorySpicesBox;
class BM_InventoryUnallocatedSpices;
}  // namespace GameModels

namespace CoreGame {

class UI_SpiceScreenCell : public UI_Behaviour {
 public:
  std::string ToString() const;

 protected:
  virtual const char* ClassName() const { return "UI_SpiceScreenCell"; }
};

class UI_SpiceScreenCupboardCell final : public UI_SpiceScreenCell {
 public:
  static constexpr const char* cTagPrefix = "UI_SpicesScreen_Cupboard_";

  ~UI_SpiceScreenCupboardCell() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Initialize();
  void MountData(int cupboardIdx, GameModels::BM_InventorySpicesBox& model);
  void UpdateView(GameModels::BM_InventorySpicesBox& cupboardModel, bool smoothly);
  void UpdateView(bool smoothly);
  void SetToEmptyUnlockedCell(bool smoothly);
  void ToAlpha(float finishAlpha);
  void AddButtonClickHandler();
  void DisableAdd(bool value) { addDisabled = value; }
  void DisableUnlock(bool value) { unlockDisabled = value; }
  void UnallocatedSpicesCountChanged();

  int CupboardIdx() const { return cupboardIdx; }
  GameModels::BM_InventorySpicesBox* Model() const { return model.Target(); }
  const std::string& TagEmpty() const { return cupboardGameTag_Empty; }
  const std::string& TagFilled() const { return cupboardGameTag_Filled; }
  const std::string& TagNotBuyed() const { return cupboardGameTag_NotBuyed; }
  bool IsFading() const;

  // ---- editor settings ----
  CountWidget countWidget;
  LockWidget lockWidget;
  Engine::Ref<Engine::SceneObject> cellWidget;
  Engine::Ref<Engine::TextLabel> spiceName;
  Engine::Ref<Engine::SceneObject> spiceNameWidget;
  Engine::Ref<Engine::Button> addButton;
  float durationChangeAlpha = 0.5f;

  bool addDisabled = false;
  bool unlockDisabled = false;

 private:
  const char* ClassName() const override { return "UI_SpiceScreenCupboardCell"; }
  void SetUnlockButtonShown(bool shown);

  int cupboardIdx = -1;
  WeakRef<GameModels::BM_InventorySpicesBox> model;
  Engine::CanvasGroup* spiceNameWidgetCanvasGroup = nullptr;
  Engine::UiEvent<>::Handle addClick = 0;
  Engine::TweenRef<Engine::Tween> tweenCore;
  std::string cupboardGameTag_Empty;
  std::string cupboardGameTag_Filled;
  std::string cupboardGameTag_NotBuyed;
};

class UI_SpiceScreenTableCell final : public UI_SpiceScreenCell {
 public:
  ~UI_SpiceScreenTableCell() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Initialize() {}
  void MountData(GameModels::BM_InventoryUnallocatedSpices& bmTableSpice);
  void UpdateView(GameModels::BM_InventoryUnallocatedSpices&) {}
  Engine::Transform* ContentTransform() const { return contentTransform.Get(); }
  GameModels::BM_InventoryUnallocatedSpices* Model() const { return model.Target(); }
  void SetModel(GameModels::BM_InventoryUnallocatedSpices* value);

  Engine::Ref<Engine::Transform> contentTransform;

 private:
  const char* ClassName() const override { return "UI_SpiceScreenTableCell"; }
  WeakRef<GameModels::BM_InventoryUnallocatedSpices> model;
};

}  // namespace CoreGame
