#pragma once
// PDataWrapper<T>: a document held as the back end last sent it, with the
// back end's version of it (not the document's own Version field). No
// document and version 0 until the first load.
#include <cstdint>
#include <optional>

namespace KelvraLib::Impl {

template <class T>
struct PDataWrapper {
  std::optional<T> PData;
  uint64_t Version = 0;
};

}  // namespace KelvraLib::Impl
