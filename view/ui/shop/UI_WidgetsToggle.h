#pragma once
// UI_WidgetsToggle: tab buttons that switch between groups of widgets. One
// toggle is active at a time; its button is disabled (the active tab cannot
// be pressed) and the labels show its texts. A toggle of type Enable enables
// and disables its widgets, one of type Show shows and hides them.
// ActivateToggle raises TabToggleEvent with the index every time, also for
// the toggle already active. Each spawn starts again at defaultToggleIndex.
// Main thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakEvent.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_WidgetsToggle : public UI_Behaviour {
 public:
  enum class ActiveType : int32_t { Enable = 0, Show = 1 };

  struct Toggle {
    std::string tag;
    std::string textName;
    std::string descriptionName;
    ActiveType type = ActiveType::Enable;
    Engine::Ref<UI_Button> button;
    Engine::RefList<UI_Widget> enableWidgets;
    bool IsActive = false;

    void Describe(Engine::FieldVisitor& visitor);
    const std::string& Tag() const { return tag; }
    void Activate(bool active);
  };

  ~UI_WidgetsToggle() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ActivateToggle(int32_t index);
  void ActivateToggle(const std::string& toggleTag);
  void ActivateDefaultToggle() { ActivateToggle(defaultToggleIndex); }
  int32_t CurrentIndex() const { return currentIndex; }
  IWeakEventArgs1<int32_t>& TabToggleEvent() { return tabToggleEvent; }
  size_t Count() const { return toggles.items.size(); }
  const Toggle* At(size_t index) const;

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  int32_t defaultToggleIndex = 0;
  Engine::RecordList<Toggle> toggles;

 protected:
  void InitialPrepare() override;

 private:
  void InitToggles();
  void UpdateLabels();
  Toggle* Find(int32_t index);

  int32_t currentIndex = 0;
  WeakEventArgs1<int32_t> tabToggleEvent;
};

}  // namespace CoreGame
