#pragma once
// UI_OrderSubTask: an order row that also tells whether the restaurant can
// cook the dish now. Not available: the recipe's first missing topping
// ("c_order_screen_dont_have_topping" with the name of the appliance, sold
// in the ingredients shop, that holds it), else its first missing spice
// ("c_order_screen_dont_have_spice" with the spice's name); the row takes
// the sub-task style "NotAvailable" and shows its attention icon, and
// TryFix shows the tip for that reason (spoken by "Cook"). A portion
// served in full, or whose missing dishes all cook, counts as available and
// shows the done or wait icon instead of count and gold. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "view/ui/cooking/UI_OrderPortion.h"

namespace CoreGame {

class UI_OrderSubTask : public UI_OrderPortion {
 public:
  static constexpr const char* cCharacterId = "Cook";

  ~UI_OrderSubTask() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateStateView() override;
  void UpdateAvailability();
  void SetAvailableView(bool isAvailable);
  // Runs the fix of the reason shown; nothing while available.
  void TryFix();
  void TryFix_EnvObj(const std::string& prodTokenTypeId);
  void TryFix_Spices(const std::string& spiceId);
  // The text id of the appliance the ingredients shop sells that stores
  // the token; empty when none does.
  static std::string GetMissingEnvObjTextName(const std::string& prodTokenTypeId);

  bool IsAvailable() const { return isAvailable; }
  // Empty while available.
  const std::string& NotAvailableReasonText() const { return notAvailableReasonText; }

  // ---- editor settings ----
  Engine::Ref<Engine::Image> attentionIcon;
  Engine::Ref<Engine::Image> statusIcon;

 private:
  bool isAvailable = true;
  std::string notAvailableReasonText;
  std::function<void()> fixAction;
};

}  // namespace CoreGame
