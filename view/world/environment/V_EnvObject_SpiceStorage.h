#pragma once
// V_EnvObject_SpiceStorage: the view of the spice cupboard. Each cell shows
// the box model of the spice its bound box holds.
//
// Binding: when the component is prepared, the inventory's spice boxes are
// bound in list order to the cells in order, until either runs out; a box
// that joins the inventory later is bound at once to the next free cell, so
// a box bought in play shows without a reload. A cell follows its box's
// spice id: empty clears it, another id swaps the model, the same id loads
// nothing. Clearing cancels a box model still loading. A spice without
// token view data is a configuration error (raises).
//
// Taps (after the click event): with the cook's hand shown and working on a
// fixed recipe, a special recipe that still lacks a spice some box holds
// sends TakeSpicesWithHandRequest (that box, count 1) and plays the
// attention clip; a special recipe whose missing spices are in no box shows
// the tips widget's missing-spices tip (character "Cook"); any other recipe
// shows "notification_msg_no_spices_in_current_recipe". Without the hand
// the tap opens the spice storage screen. A successful take shows "<count
// left> <spice name>" on the count tip. GetTapPriority is 3 while the hand
// lacks a spice a box holds, else 0. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/environment/V_EnvObject.h"

namespace GameModels {
class BM_InventorySpicesBox;
class BM_Recipe;
}  // namespace GameModels

class V_EnvObject_SpiceStorage : public V_EnvObject {
 public:
  static constexpr std::string_view cNoSpicesInRecipeText =
      "notification_msg_no_spices_in_current_recipe";
  static constexpr std::string_view cTipsCharacterId = "Cook";
  static constexpr int32_t cSpiceTapPriority = 3;

  class SpiceBoxCell {
   public:
    explicit SpiceBoxCell(Engine::SceneObject* holder);
    ~SpiceBoxCell();
    SpiceBoxCell(const SpiceBoxCell&) = delete;
    SpiceBoxCell& operator=(const SpiceBoxCell&) = delete;

    void Init(CoreGame::WeakCallbacksStorage& weakCallbacks,
              GameModels::BM_InventorySpicesBox& spiceBox);
    void UpdateView(const std::string& spiceTokenTypeId);
    void Clear();
    void CreateBoxView(const std::string& spiceTokenTypeId);

    const std::string& SpiceTokenTypeId() const { return spiceTokenTypeId; }
    Engine::SceneObject* BoxView() const { return boxView.Target(); }
    bool IsLoading() const { return loading; }
    bool IsBound() const { return weakCallbacks != nullptr; }

   private:
    void OnBoxLoaded(Engine::SceneObject* box);

    CoreGame::WeakRef<Engine::SceneObject> holder;
    std::string spiceTokenTypeId;
    CoreGame::WeakRef<Engine::SceneObject> boxView;
    CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> loader;
    bool loading = false;
    CoreGame::WeakCallbacksStorage* weakCallbacks = nullptr;
    // Ends the cell's own callbacks (loads) with the cell.
    std::unique_ptr<CoreGame::WeakCallbacksStorage> loadCallbacks;
  };

  V_EnvObject_SpiceStorage();
  ~V_EnvObject_SpiceStorage() override;

  int32_t GetTapPriority() const override;
  bool IsReadyToTap() override { return true; }
  void OnTap() override;

  // The special ingredients of `recipe` not yet prepared in the hand,
  // duplicates kept.
  static std::vector<std::string> GetSpicesForRecipe(const GameModels::BM_Recipe& recipe);

  const std::vector<std::unique_ptr<SpiceBoxCell>>& Cells() const { return cells; }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values: the count tip, and one holder per cupboard cell.
  Engine::Ref<Engine::SceneObject> spicesCountTip;
  Engine::RefList<Engine::SceneObject> spiceBoxCells;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void BindBox(GameModels::BM_InventorySpicesBox& box);
  GameModels::BM_InventorySpicesBox* FindBoxWithMissingSpice(
      const std::vector<std::string>& missing) const;
  void OnTakeCompleted(bool isSuccess, const std::string& spiceId);
  void PlayAttention();

  std::vector<std::unique_ptr<SpiceBoxCell>> cells;
  std::vector<CoreGame::WeakRef<GameModels::BM_InventorySpicesBox>> boundBoxes;
};
