#pragma once
// LogWrapper: debug log calls that exist only in development builds
// (core/app/DevelopmentBuild.h) or when FORCE_LOG is given. Otherwise the
// macros expand to nothing, so their arguments are not even evaluated.
//
//   KELVRA_DEBUG_LOG(log, "websocket error: " + text);
#include <functional>
#include <memory>

#include "core/app/DevelopmentBuild.h"
#include "core/logging/ILog.h"
#include "core/logging/ILogContext.h"

namespace Kelvra::CoreImpl::Logging {

struct LogWrapper {
  static void Debug(CoreGame::ILog& logger, const CoreGame::LogValue& message) {
    logger.Debug(message);
  }
  static void Info(CoreGame::ILog& logger, const CoreGame::LogValue& message) {
    logger.Info(message);
  }
  static void GetDebugLogContext(CoreGame::ILog& logger,
                                 const std::function<void(CoreGame::ILogContext&)>& callback) {
    auto context = logger.GetContext();
    callback(*context);
  }
};

}  // namespace Kelvra::CoreImpl::Logging

#if GAME_DEVELOPMENT_BUILD || defined(FORCE_LOG)
#define KELVRA_LOG_ENABLED 1
#define KELVRA_DEBUG_LOG(logger, message) \
  ::Kelvra::CoreImpl::Logging::LogWrapper::Debug((logger), (message))
#define KELVRA_INFO_LOG(logger, message) \
  ::Kelvra::CoreImpl::Logging::LogWrapper::Info((logger), (message))
#else
#define KELVRA_LOG_ENABLED 0
#define KELVRA_DEBUG_LOG(logger, message) ((void)0)
#define KELVRA_INFO_LOG(logger, message) ((void)0)
#endif
