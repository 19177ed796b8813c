#pragma once
// StaticDataFile: reads one static-data document of the simulation from the
// packaged resources (StaticDataReader.h gives the format).
//
// Read(path, registry, out, log) loads the text resource at `path` and fills
// `out`. Broken JSON logs "JSON reader exception! File: '<name>', Line: <l>,
// Position: <p>" on `log` (the name is the path's last segment) and raises
// the reader's error again; every other failure (no resources, no file, a
// member or "$type" the classes refuse) is raised without a log line.
// ReadMap does the same into a new map, so a failed read changes nothing the
// caller holds. FindRecord is the lookup every reader offers: the record
// under the id, or "Static data for <what>: '<id>' isn't found! " raised.
// Main thread only.
#include <string>
#include <string_view>

#include "engine/assets/StaticDataObject.h"
#include "engine/assets/StaticDataRegistry.h"

namespace CoreGame {
class ILog;
}

namespace StaticDataFile {

void Read(std::string_view path,
          const Engine::StaticDataRegistry& registry,
          Engine::DataMapField& out,
          CoreGame::ILog& log);

template <class T>
Engine::DataMap<T> ReadMap(std::string_view path,
                           const Engine::StaticDataRegistry& registry,
                           CoreGame::ILog& log) {
  Engine::DataMap<T> fresh;
  Read(path, registry, fresh, log);
  return fresh;
}

[[noreturn]] void ThrowNotFound(std::string_view what, const std::string& id);

template <class T>
const T& FindRecord(const Engine::DataMap<T>& data, std::string_view what, const std::string& id) {
  const T* found = data.Find(id);
  if (found == nullptr)
    ThrowNotFound(what, id);
  return *found;
}

}  // namespace StaticDataFile
