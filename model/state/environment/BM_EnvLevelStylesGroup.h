#pragma once
// BM_EnvLevelStylesGroup: the styles of one group (floors or walls), one
// object per entry of the group's style list in its order (the default
// style last, twice when its own token for the group is set), and the style
// applied now. UpdateActiveStyle picks the first object whose record is that
// very record (not an equal one).
#include <memory>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/state/environment/BM_EnvLevelStyle.h"

namespace CoreGameImpl {
class SD_Style;
}  // namespace CoreGameImpl

namespace GameModels {

class BM_EnvLevelStylesGroup final : public Engine::WeakReferenceable {
 public:
  using StylePtr = std::shared_ptr<BM_EnvLevelStyle>;

  BM_EnvLevelStylesGroup(const std::vector<const CoreGameImpl::SD_Style*>& stylesStaticData,
                         eStyleGroup group);
  ~BM_EnvLevelStylesGroup() override;

  const std::vector<StylePtr>& StylesList() const { return stylesList; }
  CoreGame::IEventedProperty<BM_EnvLevelStylesGroup, StylePtr>& ActiveStyle() {
    return activeStyle;
  }

  void UpdateActiveStyle(const CoreGameImpl::SD_Style& style);
  void Dispose();

 private:
  CoreGame::EventedProperty<BM_EnvLevelStylesGroup, StylePtr> activeStyle{};
  std::vector<StylePtr> stylesList;
};

}  // namespace GameModels
