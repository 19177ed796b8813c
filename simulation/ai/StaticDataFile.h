#pragma once
// StaticDataFile: reads one static-data document of the simulation from the
// packaged resources (StaticDataReader.h gives the format).
//
// Read(path, registry, out, log) loads the text resource at `path` and fills
// `out`. Broken JSON logs "JSON reader exception! File: '<name>', Line: <l>,
// Position: <p>" on `log` (the name is the path's last segment) and raises
// the reader's error again; every other failure (no resources, no file, a
// member or "$type" the classes refuse) is raised without a log line.
// Main thread only.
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

}  // namespace StaticDataFile
