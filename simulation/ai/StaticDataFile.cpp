/*
 * Loads a text resource, parses it into the caller's map and reports failures as exceptions,
 * adding a log line for syntax errors only.
 */
#include "simulation/ai/StaticDataFile.h"

#include <string>

#include "core/Exceptions.h"
#include "core/logging/ILog.h"
#include "engine/assets/Resources.h"
#include "engine/assets/StaticDataReader.h"

namespace StaticDataFile {

void Read(std::string_view path,
          const Engine::StaticDataRegistry& registry,
          Engine::DataMapField& out,
          CoreGame::ILog& log) {
  const Engine::Resources* resources = Engine::Resources::Current();
  // Absent resources and an absent file both leave this empty and raise the same exception; a file
  // that exists but has no text still goes to the reader.
  std::optional<std::string> text;
  if (resources != nullptr)
    text = resources->LoadText(path);
  if (!text)
    throw CoreGame::Exception("Static data resource '" + std::string(path) + "' isn't found!");
  try {
    Engine::StaticDataReader(registry).ReadMap(*text, out);
  } catch (const Engine::StaticDataError& e) {
    if (e.GetKind() == Engine::StaticDataError::Kind::Syntax) {
      // "Configs/ActionTreesData" is logged as "ActionTreesData"; a path without a slash is logged
      // whole.
      const size_t slash = path.rfind('/');
      const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
      log.Error("JSON reader exception! File: '" + std::string(name) + "', Line: " +
                    std::to_string(e.Line()) + ", Position: " + std::to_string(e.Position()),
                e);
    }
    // A bare throw passes on the original exception object, with its kind and position intact.
    throw;
  }
}

void ThrowNotFound(std::string_view what, const std::string& id) {
  throw CoreGame::Exception("Static data for " + std::string(what) + ": '" + id +
                            "' isn't found! ");
}

}  // namespace StaticDataFile
