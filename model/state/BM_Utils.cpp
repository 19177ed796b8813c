#include "model/state/BM_Utils.h"

#include <algorithm>
#include <limits>

#include "rules/HandlersUtils.h"

namespace GameModels {

int32_t BM_Utils::CalculateCurrentBeauty() const {
  if (lastDocument == nullptr)
    return 0;
  const uint32_t beauty =
      CoreGameImpl::Requests::Handlers::HandlersUtils::CalculateCurrentBeauty(*lastDocument);
  return static_cast<int32_t>(
      std::min<uint32_t>(beauty, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace GameModels
