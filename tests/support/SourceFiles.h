#pragma once
// The source tree's files for tests that read the shipped content.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef GAME_SOURCE_DIR
#error "GAME_SOURCE_DIR must name the source tree"
#endif

namespace TestSupport {

inline std::filesystem::path SourceRoot() {
  return std::filesystem::path(GAME_SOURCE_DIR);
}

inline std::filesystem::path ContentResources() {
  return SourceRoot() / "content" / "resources";
}

// The whole file, or "" when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace TestSupport
