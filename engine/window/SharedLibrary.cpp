/*
 * Turns dlopen and dlsym failures into text in the caller's error string, which stays untouched on
 * success.
 */
#include "engine/window/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& file, std::string& error) {
  // Its own symbols stay its own: nothing it brings replaces ours.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW binds functions up front, so an unresolved one fails here and not at its first call.
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : file + ": cannot be opened";
    return std::nullopt;
  }
  return SharedLibrary(handle, file);
}

void* SharedLibrary::Find(const char* symbol, std::string& error) const {
  dlerror();
  void* address = dlsym(handle_, symbol);
  if (address == nullptr)
    error = file_ + " has no " + symbol;
  return address;
}

}  // namespace Engine
