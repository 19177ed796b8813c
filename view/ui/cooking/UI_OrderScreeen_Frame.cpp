/*
 * Supplies the frame's logger, looked up on the first call and kept afterwards.
 */
#include "view/ui/cooking/UI_OrderScreeen_Frame.h"

#include "core/logging/LogManager.h"

namespace CoreGame {

ILog& UI_OrderScreeen_Frame::FrameLog() const {
  static const auto log = LogManager::GetLogger("UI_OrderScreeen_Frame");
  return *log;
}

}  // namespace CoreGame
