#pragma once
// UI_Tabs: a tab strip of one or more rows built from model groups, with
// one active tab. Rows are given top to bottom; the row that holds the
// active tab always sits in the front position (the bottom row, next to the
// content below): activating a tab in another row swaps that row with the
// one in front (their offsets and sibling indices), so the front row is
// drawn last. Tabs are instances of a template loaded through the resource
// manager and may arrive after MountData returns; each keeps the index of
// the row it was requested for. Size, read after mounting, is the bottom
// edge of the last row from the top of the strip (negative). The rows,
// tabs and active tab go when the strip despawns, so a strip reused from
// its owner's pool (on a new model after a reload) holds no group of the
// old one. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "view/ui/controls/UI_Tab.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_Tabs : public UI_Behaviour {
 public:
  using Rows = std::vector<std::vector<const GameModels::IBM_UiGroup*>>;

  ~UI_Tabs() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& tabPrefabPath,
                 const std::string& defaultTab,
                 const Rows& tabsList);
  bool SetActiveTab(const std::string& tabId);
  void SetActiveTab(UI_Tab* tab);

  float Size() const { return size; }
  void SetSize(float value) { size = value; }
  IEventedProperty<Engine::Object, UI_Tab*>& ActiveTab() { return activeTab; }
  const std::vector<Engine::RectTransform*>& TabRows() const { return tabRows; }
  int ActiveTabsRowIndex() const { return activeTabsRowIndex; }

  // ---- editor settings ----
  float startOffset = 0.0f;
  float rowHeight = 100.0f;
  float rowSpacing = 0.0f;
  // left, right, top, bottom
  std::vector<int32_t> paddingInRow{0, 0, 0, 0};
  float tabSpacing = 0.0f;

 protected:
  void ClearBeforeDespawn() override;

 private:
  Engine::RectTransform& CreateTabsRowImpl(float& y);
  void OnTabLoaded(UI_Tab* tab,
                   const GameModels::IBM_UiGroup* group,
                   int rowIndex,
                   const std::string& defaultTab);
  void SwitchRowsPositions(int row1, int row2);

  float size = 0.0f;
  EventedProperty<Engine::Object, UI_Tab*> activeTab;
  std::vector<Engine::RectTransform*> tabRows;
  int activeTabsRowIndex = 0;
  std::map<std::string, UI_Tab*> tabs;
};

}  // namespace CoreGame
