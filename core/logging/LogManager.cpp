/*
 * Gives callers a facade logger by name or type, through a registered factory or the built-in one.
 * The built-in factory turns a type into a dotted name and wraps the repository's logger of that
 * name. The registered factory is shared state behind one mutex.
 */
#include "core/logging/LogManager.h"

#include <cstdlib>
#include <mutex>

#include <cxxabi.h>

#include "core/Exceptions.h"
#include "core/logging/LogLibFactory.h"
#include "core/logging/LogLibLogImpl.h"
#include "core/logging/LogLibRepository.h"

namespace CoreGame {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<ILogFactory>& RegisteredFactory() {
  static std::shared_ptr<ILogFactory> factory;
  return factory;
}

// Returns a copy of the shared_ptr, so the factory stays alive and its GetLogger runs after the
// lock is released.
std::shared_ptr<ILogFactory> CurrentFactory() {
  std::lock_guard lock(RegistryMutex());
  return RegisteredFactory();
}

}  // namespace

ILogFactory& LogManager::Default() {
  static LogLibFactory factory;
  return factory;
}

std::unique_ptr<ILog> LogManager::GetLogger(std::string_view name) {
  if (auto factory = CurrentFactory())
    return factory->GetLogger(name);
  return Default().GetLogger(name);
}

std::unique_ptr<ILog> LogManager::GetLogger(const std::type_info& type) {
  if (auto factory = CurrentFactory())
    return factory->GetLogger(type);
  return Default().GetLogger(type);
}

void LogManager::Registry(std::shared_ptr<ILogFactory> factory) {
  if (!factory)
    throw ArgumentNullException("factory");
  std::lock_guard lock(RegistryMutex());
  auto& registered = RegisteredFactory();
  // Compares pointers, so another instance of the same factory class counts as different and is
  // refused.
  if (registered && registered != factory)
    throw InvalidOperationException("Don't register log factory many times");
  registered = std::move(factory);
}

std::string LogLibFactory::TypeLoggerName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  std::string dotted;
  dotted.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Turns each "::" into one dot and skips its second colon: "CoreGame::WeakEventArgs0" becomes
    // "CoreGame.WeakEventArgs0". A lone colon is kept.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

std::unique_ptr<ILog> LogLibFactory::GetLogger(const std::type_info& type) {
  return GetLogger(TypeLoggerName(type));
}

std::unique_ptr<ILog> LogLibFactory::GetLogger(std::string_view name) {
  // Each call makes a new wrapper, but equal names share one back-end logger and so its level and
  // appenders.
  return std::make_unique<LogLibLogImpl>(LogLibRepository::Instance().GetLogger(name));
}

}  // namespace CoreGame
