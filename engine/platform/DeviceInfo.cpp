/*
 * Builds a DeviceInfo from the locale environment, uname, the thread library and sysconf. A query
 * that fails leaves its field at the default.
 */
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/platform/Device.h"

namespace Engine {

namespace {

SystemLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even if it maps to Unknown: LC_ALL=C
    // hides LANG=de_DE.
    if (value != nullptr && *value != '\0')
      return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace

DeviceInfo DeviceInfo::FromSystem() {
  DeviceInfo info;
  info.systemLanguage = LanguageFromEnvironment();
  struct utsname names {};
  if (::uname(&names) == 0) {
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
    info.processorType = names.machine;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is not known.
  info.processorCount = cores > 0 ? static_cast<int32_t>(cores) : 1;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 on failure. The product is taken in 64 bits: 4194304 pages of 4096 bytes make
  // 16384 MB.
  if (pages > 0 && pageSize > 0)
    info.systemMemorySize =
        static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
  return info;
}

}  // namespace Engine
