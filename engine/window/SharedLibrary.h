#pragma once
// SharedLibrary: a library opened while the process runs (dlopen), for a
// dependency only some runs need, so that the others map none of it.
//
// Open fails with the loader's message, which names the file. Resolve finds
// one symbol by name, or fails naming it and the library. A library once
// opened stays loaded until the process ends: what it set up (threads,
// exit handlers) may outlive any owner of the handle.
#include <optional>
#include <string>
#include <utility>

namespace Engine {

class SharedLibrary {
 public:
  static std::optional<SharedLibrary> Open(const std::string& file, std::string& error);

  // The function named `symbol`, typed as `out`.
  template <typename Function>
  bool Resolve(const char* symbol, Function*& out, std::string& error) const {
    void* address = Find(symbol, error);
    out = reinterpret_cast<Function*>(address);
    return address != nullptr;
  }

 private:
  SharedLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}
  void* Find(const char* symbol, std::string& error) const;

  void* handle_;
  std::string file_;
};

}  // namespace Engine
