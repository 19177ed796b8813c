/*
 * Builds the rows, requests a tab for each non-null group and keeps the active tab's row in front.
 * Mounting places the rows, including the default tab's, without waiting for the tabs, which are
 * stored by game tag as they arrive. Clicks and lookups by tag share one activation path that
 * repaints the tabs and swaps rows. A row keeps its index in tabRows when its position changes;
 * activeTabsRowIndex names the row now in front.
 */
#include "view/ui/controls/UI_Tabs.h"

#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_RecipesScreen.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"

namespace CoreGame {

namespace {

void Paint(UI_Tab* tab, const UI_Style* style) {
  if (tab == nullptr || style == nullptr)
    return;
  // The stored style is const but SetStyle takes a mutable pointer, so it gets a copy. The copy
  // dies with this call, so SetStyle must not keep the pointer.
  UI_Style copy = *style;
  tab->SetStyle(&copy);
}

}  // namespace

UI_Tabs::~UI_Tabs() {
  MarkDestroyed();
}

void UI_Tabs::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("startOffset", startOffset);
  visitor.Field("rowHeight", rowHeight);
  visitor.Field("rowSpacing", rowSpacing);
  visitor.Field("paddingInRow", paddingInRow);
  visitor.Field("tabSpacing", tabSpacing);
}

void UI_Tabs::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // Each tab first (a pooled one goes back to its pool), then its row.
  for (auto& [id, tab] : tabs)
    BaseUtils::Destroy(&tab->GetSceneObject());
  tabs.clear();
  for (Engine::RectTransform* row : tabRows)
    BaseUtils::Destroy(&row->GetSceneObject());
  tabRows.clear();
  activeTab.SetValue(nullptr);
  activeTabsRowIndex = 0;
  size = 0.0f;
}

Engine::RectTransform& UI_Tabs::CreateTabsRowImpl(float& y) {
  Engine::SceneObject& row = GetSceneObject().CreateChild("TabsRow", Engine::TransformKind::Rect);
  Engine::RectTransform& rect = *row.GetRectTransform();
  rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
  rect.SetLocalScale({1.0f, 1.0f, 1.0f});
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.0f});
  // Both anchors sit at the top edge, so y runs down into negative values. With startOffset 0,
  // rowHeight 100 and rowSpacing 10, the first row spans 0 to -100 and y leaves as -110.
  const float top = y;
  y -= rowHeight;
  rect.SetOffsetMax({0.0f, top});
  rect.SetOffsetMin({0.0f, y});
  y -= rowSpacing;
  auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
  Engine::RectOffset padding;
  if (paddingInRow.size() == 4)
    padding = {paddingInRow[0], paddingInRow[1], paddingInRow[2], paddingInRow[3]};
  layout.SetPadding(padding);
  layout.SetSpacing(tabSpacing);
  layout.SetChildAlignment(Engine::TextAnchor::LowerCenter);
  layout.SetChildControl(true, true);
  layout.SetChildForceExpand(true, true);
  tabRows.push_back(&rect);
  return rect;
}

void UI_Tabs::MountData(const std::string& tabPrefabPath,
                        const std::string& defaultTab,
                        const Rows& tabsList) {
  tabs.clear();
  float y = startOffset;
  const size_t firstRow = tabRows.size();
  // The last row is in front unless the default tab is found in another. With three rows on an
  // empty strip and the default in row 0, the swap after the loop exchanges rows 2 and 0.
  activeTabsRowIndex = static_cast<int>(firstRow + tabsList.size()) - 1;
  for (size_t r = 0; r < tabsList.size(); ++r) {
    Engine::RectTransform& row = CreateTabsRowImpl(y);
    const int rowIndex = static_cast<int>(firstRow + r);
    for (const GameModels::IBM_UiGroup* group : tabsList[r]) {
      if (group == nullptr)
        continue;
      if (group->ViewData().gametag() == defaultTab)
        activeTabsRowIndex = rowIndex;
      // The group is captured by pointer and read when the tab arrives, so the model must outlive
      // the load.
      CoreGameImpl::ResourceManager::Load<UI_Tab>(
          tabPrefabPath, WeakCallbacks(),
          {this, [this, group, rowIndex,
                  defaultTab](UI_Tab* tab) { OnTabLoaded(tab, group, rowIndex, defaultTab); }},
          &row.GetSceneObject());
    }
  }
  if (!tabsList.empty())
    SwitchRowsPositions(static_cast<int>(tabRows.size()) - 1, activeTabsRowIndex);
  // Takes back the spacing added after the last row: from 0, two rows of 100 with spacing 10 leave
  // y at -220 and size at -210.
  size = y + rowSpacing;
}

void UI_Tabs::OnTabLoaded(UI_Tab* tab,
                          const GameModels::IBM_UiGroup* group,
                          int rowIndex,
                          const std::string& defaultTab) {
  if (tab == nullptr)
    return;
  tab->MountData(*group, rowIndex);
  Paint(tab, UI_StylesStorage::GetTabStyle_Inactive());
  tab->OnClick().AddListener(WeakCallbacks(),
                             {this, [this](UI_Tab* clicked) { SetActiveTab(clicked); }});
  const std::string& id = group->ViewData().gametag();
  if (id == defaultTab) {
    // Set directly rather than through SetActiveTab, because MountData itself brings this row to
    // the front.
    activeTab.SetValue(tab);
    Paint(tab, UI_StylesStorage::GetTabStyle_Active());
  }
  // For a repeated tag emplace keeps the first tab, and a lookup by id activates that one.
  tabs.emplace(id, tab);
}

bool UI_Tabs::SetActiveTab(const std::string& tabId) {
  auto found = tabs.find(tabId);
  if (found == tabs.end())
    return false;
  SetActiveTab(found->second);
  return true;
}

void UI_Tabs::SetActiveTab(UI_Tab* tab) {
  if (tab == nullptr)
    return;
  activeTab.SetValue(tab);
  Paint(tab, UI_StylesStorage::GetTabStyle_Active());
  if (UI_Tab* previous = activeTab.PrevValue(); previous != nullptr && previous != tab)
    Paint(previous, UI_StylesStorage::GetTabStyle_Inactive());
  // The swap needs the old front index, so it is updated afterwards. With row 2 in front of three,
  // activating row 0 trades those two; activating row 1 next trades it with row 0, which lands in
  // the middle.
  SwitchRowsPositions(tab->TabsRowIndex(), activeTabsRowIndex);
  activeTabsRowIndex = tab->TabsRowIndex();
}

void UI_Tabs::SwitchRowsPositions(int row1, int row2) {
  if (row1 == row2 || row1 < 0 || row2 < 0 || static_cast<size_t>(row1) >= tabRows.size() ||
      static_cast<size_t>(row2) >= tabRows.size())
    return;
  Engine::RectTransform& a = *tabRows[static_cast<size_t>(row1)];
  Engine::RectTransform& b = *tabRows[static_cast<size_t>(row2)];
  const glm::vec2 aMin = a.OffsetMin();
  const glm::vec2 aMax = a.OffsetMax();
  a.SetOffsetMin(b.OffsetMin());
  a.SetOffsetMax(b.OffsetMax());
  b.SetOffsetMin(aMin);
  b.SetOffsetMax(aMax);
  // Both indices are read before either is set, as moving one row can shift the other.
  const size_t aIndex = a.GetSceneObject().GetSiblingIndex();
  const size_t bIndex = b.GetSceneObject().GetSiblingIndex();
  a.GetSceneObject().SetSiblingIndex(bIndex);
  b.GetSceneObject().SetSiblingIndex(aIndex);
}

}  // namespace CoreGame
