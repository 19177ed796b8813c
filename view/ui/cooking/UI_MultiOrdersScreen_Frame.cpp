/*
 * Returns one logger, fetched on the first call and shared by every frame.
 */
#include "view/ui/cooking/UI_MultiOrdersScreen_Frame.h"

#include "core/logging/LogManager.h"

namespace CoreGame {

ILog& UI_MultiOrdersScreen_Frame::FrameLog() const {
  static const auto log = LogManager::GetLogger("UI_MultiOrdersScreen_Frame");
  return *log;
}

}  // namespace CoreGame
