/*
 * Logs the number of a search type that the search template's switch does not handle, through a
 * logger fetched once on the first call.
 */
#include "simulation/ai/BM_AIUtils.h"

#include "core/logging/LogManager.h"

namespace BM_AIUtils {

void LogUnknownSearchType(eInteractionSearchType searchType) {
  static const auto log = CoreGame::LogManager::GetLogger("BM_AIUtils");
  log->ErrorFormat("Not implemented SearchType for interactions: '{0}'",
                   {static_cast<int32_t>(searchType)});
}

}  // namespace BM_AIUtils
