#pragma once
// Console: the engine's console log of the gateway code, the "Console"
// logger.
#include "core/logging/ILog.h"

namespace NetProto {

CoreGame::ILog& Console();

}  // namespace NetProto
