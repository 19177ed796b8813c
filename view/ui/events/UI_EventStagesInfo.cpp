/*
 * Lays out an event's stage bar and fills it from the player's score. MountData spreads markers
 * and separators over the bar's current width using the stage count, then reads the score from the
 * inventory and lets the view rules turn it into a fill. Nothing here listens for changes, so a
 * new score or a resized bar needs another mount.
 */
#include "view/ui/events/UI_EventStagesInfo.h"

#include <string>

#include "config_game/config_events_types.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Event.h"
#include "model/state/GameModelsRoot.h"
#include "schemas/view_rules/EventViewRules.h"

namespace CoreGame {

namespace {

ILog& EventStagesInfoLog() {
  static const auto log = LogManager::GetLogger("UI_EventStagesInfo");
  return *log;
}

// The player's event score, none without the element.
GameModels::BM_ValuableElement* EventScore() {
  // Checked before the inventory is touched, because the models root may already be gone.
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  const auto& elements = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
  const auto found = elements.find(std::string(GameModels::BM_ValuableElement::cEventScore));
  return found != elements.end() ? found->second.get() : nullptr;
}

}  // namespace

void UI_EventReward::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
}

void UI_EventStagesInfo::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("progress", progress);
  visitor.Field("rewards", rewards);
  visitor.Field("separations", separations);
  visitor.Field("score", score);
}

void UI_EventStagesInfo::MountData(GameModels::BM_Event& value) {
  model = &value;
  const config_game::EventType& config = value.StaticData();
  const int stages = config.stagetypes_size();
  // The first stage sits at the bar's start, so 5 stages leave 4 steps of 0.25. A single stage has
  // no step, and the check avoids dividing by zero.
  const float step = stages > 1 ? 1.0f / static_cast<float>(stages - 1) : 0.0f;
  Engine::Image* bar = progress.Get();
  Engine::RectTransform* barRect =
      bar != nullptr ? bar->GetSceneObject().GetRectTransform() : nullptr;
  const float width = barRect != nullptr ? barRect->GetRect().width : 0.0f;

  for (size_t i = 0; i < rewards.items.size(); ++i) {
    UI_EventReward* marker = rewards[i];
    if (marker == nullptr)
      continue;
    // Marker i stands for stage i + 1. With 5 stages, markers 0 to 3 are used; on a bar 400 wide
    // they sit at 100, 200, 300 and 400.
    const bool used = static_cast<int>(i) + 1 < stages;
    marker->GetSceneObject().SetActive(used);
    if (!used)
      continue;
    if (Engine::RectTransform* rect = marker->GetSceneObject().GetRectTransform()) {
      // The marker at the bar's end gets its pivot on its right edge, so it does not stick out
      // past the bar.
      const bool last = static_cast<int>(i) + 2 == stages;
      rect->SetPivot({last ? 1.0f : 0.5f, rect->Pivot().y});
      rect->SetAnchoredPosition({step * static_cast<float>(i + 1) * width, 0.0f});
    }
    marker->MountData(config.stagetypes(static_cast<int>(i) + 1).reward());
  }
  for (size_t j = 0; j < separations.items.size(); ++j) {
    Engine::RectTransform* line = separations[j];
    if (line == nullptr)
      continue;
    // One separator fewer than markers: with 5 stages, 0 to 2 are used, and the bar's end gets
    // none.
    const bool used = static_cast<int>(j) + 1 < stages - 1;
    line->GetSceneObject().SetActive(used);
    if (used)
      line->SetAnchoredPosition({step * static_cast<float>(j + 1) * width, 0.0f});
  }

  // These defaults stand when the score element is not found: an empty bar and "0".
  float fill = 0.0f;
  std::string shown = "0";
  if (GameModels::BM_ValuableElement* element = EventScore()) {
    const int64_t amount = element->Amount().Value();
    const ViewRules::EventFill result = ViewRules::EventStagesFill(config, amount);
    if (result.stageWithoutToken.has_value()) {
      EventStagesInfoLog().Error(
          "Event '" + value.EventTypeId() + "' stage " + std::to_string(*result.stageWithoutToken) +
          " has no token in its required condition; the bar stops before it.");
    }
    fill = result.fill;
    shown = std::to_string(amount);
  }
  if (bar != nullptr)
    bar->SetFillAmount(fill);
  if (Engine::TextLabel* label = score.Get())
    label->SetText(shown);
}

}  // namespace CoreGame
