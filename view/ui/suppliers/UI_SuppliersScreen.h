#pragma once
// UI_SuppliersScreen: the suppliers of the "Phone" task group's best task
// (entry "Phone", task container 3): one supplier card per sub-task, the
// refresh button that regenerates the task for the group's price, the time
// left (or the sold-out time once every supplier is bought), and an extra
// supplier card per SubTaskCountToCreate entry still locked for which a
// trade lot grants all of its tokens (the first such lot, in lot order).
// Everything is rebuilt when the best task changes; open suppliers are kept
// at the top, newest first. A card template that does not load is logged and
// skipped. ShowExtraLot scrolls (clamped to the list, UI_ScrollClamp) to the
// extra card of a lot and makes it glow.
//
// UI_SuppliersScreen_Frame: keeps the latest ShowExtraLot command and applies
// it whenever the content is ready to control, until ClearOldModel.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shell/IUI_SuppliersScreen_Frame.h"
#include "view/ui/suppliers/UI_SupplierCard.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_SuppliersScreen : public UI_Widget_Content {
 public:
  using ShowedCallback = IUI_SuppliersScreen_Frame::ShowedCallback;

  UI_SuppliersScreen();
  ~UI_SuppliersScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowExtraLot(const std::string& lotTypeId,
                    const ShowedCallback* showedCallback,
                    bool addGlowEffect);
  void ShowTarget(Engine::SceneObject* target, float glowEffectTime);

  size_t SupplierCardCount() const { return suppliersCards.size(); }
  UI_SupplierCard* SupplierCardAt(size_t index) const;
  size_t ExtraCardCount() const { return extraSuppliersCards.size(); }
  UI_ExtraSupplierCard* ExtraCardAt(size_t index) const;
  Engine::SceneObject* ActiveGlow() const { return activeGlow.Target(); }
  glm::vec2 ScrollDestination() const { return scrollDestination; }

  static constexpr const char* cGroupId = "Phone";
  static constexpr uint32_t cTaskContainer = 3;
  static constexpr const char* cSupplierCardPath = "Prefabs/UI/Suppliers/UI_SupplierCard";
  static constexpr const char* cExtraSupplierCardPath = "Prefabs/UI/Suppliers/UI_ExtraSupplierCard";

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::Ref<Engine::SceneObject> defaultTimerGroup;
  Engine::Ref<Engine::TextLabel> defaultTimerText;
  Engine::Ref<Engine::TextLabel> defaultDescText;
  Engine::Ref<Engine::SceneObject> soldOutTimerGroup;
  Engine::Ref<Engine::TextLabel> soldOutTimerText;
  Engine::Ref<Engine::TextLabel> soldOutDescText;
  Engine::Ref<Engine::RectTransform> cardsContainer;
  Engine::Ref<UI_BuyStateButton> refreshButton;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::RectTransform> scrollContainer;
  Engine::Ref<UI_Button> closeButton;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void UpdateView();
  void ClearView();
  void BindTimers(GameModels::Base::Tasks::BM_Task& task);
  void BindSupplierCards(GameModels::Base::Tasks::BM_Task& task);
  void BindExtraCards();
  void Sort();
  void RemoveGlow();
  void StopTween();
  template <class T>
  T* LoadCard(const char* path);

  std::unique_ptr<WeakCallbacksStorage> dynamicCallbacks;
  std::vector<WeakRef<UI_SupplierCard>> suppliersCards;
  std::vector<WeakRef<UI_ExtraSupplierCard>> extraSuppliersCards;
  WeakRef<Engine::SceneObject> activeGlow;
  Engine::TweenRef<Engine::Tweens::Vec2Tween> tween;
  glm::vec2 scrollDestination{0.0f, 0.0f};
};

class SuppliersScreenData {
 public:
  virtual ~SuppliersScreenData() = default;
  virtual void InitScreenContent(UI_SuppliersScreen& screenContent) = 0;
};

class UI_SuppliersScreen_Frame : public UI_Screen_Specific<UI_SuppliersScreen>,
                                 public IUI_SuppliersScreen_Frame {
 public:
  ~UI_SuppliersScreen_Frame() override { MarkDestroyed(); }

  void ShowExtraLot(const std::string& lotTypeId,
                    ShowedCallback showedCallback,
                    bool addGlowEffect) override;
  void ClearOldModel() override;
  SuppliersScreenData* CurrentShopScreenData() const { return currentShopScreenData.get(); }
  void UpdateLoadedContent();

 protected:
  void OnReadyToControl() override;

 private:
  std::unique_ptr<SuppliersScreenData> currentShopScreenData;
};

}  // namespace CoreGame
