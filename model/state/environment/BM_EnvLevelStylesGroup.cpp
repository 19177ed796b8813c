/*
 * Wraps a list of style records into shared style objects and tracks which one is applied. The
 * list is filled once, at construction; later calls only move the active pointer within it or
 * dispose the entries.
 */
#include "model/state/environment/BM_EnvLevelStylesGroup.h"

#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"

namespace GameModels {

BM_EnvLevelStylesGroup::BM_EnvLevelStylesGroup(
    const std::vector<const CoreGameImpl::SD_Style*>& stylesStaticData,
    eStyleGroup group) {
  stylesList.reserve(stylesStaticData.size());
  for (const CoreGameImpl::SD_Style* style : stylesStaticData)
    stylesList.push_back(std::make_shared<BM_EnvLevelStyle>(*style, group));
}

BM_EnvLevelStylesGroup::~BM_EnvLevelStylesGroup() {
  KillLifeToken();
}

void BM_EnvLevelStylesGroup::UpdateActiveStyle(const CoreGameImpl::SD_Style& style) {
  for (const StylePtr& candidate : stylesList) {
    if (&candidate->StaticData() == &style) {
      activeStyle.SetValue(candidate);
      return;
    }
  }
  // With no matching record the group has no active style, so readers must accept null.
  activeStyle.SetValue(nullptr);
}

void BM_EnvLevelStylesGroup::Dispose() {
  for (const StylePtr& style : stylesList)
    style->Dispose();
}

}  // namespace GameModels
