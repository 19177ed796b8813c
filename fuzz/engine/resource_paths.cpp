// Resource paths from data: a path is safe only when it is relative and has
// no empty, "." or ".." segment, and whatever it names (through links
// included) resolves to a regular file inside the content root, or to
// nothing. The root holds a file, a folder link inside it, and links to a
// folder and a file outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "fuzz/support/FuzzCheck.h"

using Engine::Resources;
using FuzzSupport::Check;
namespace fs = std::filesystem;

namespace {

struct Content {
  fs::path base;
  fs::path root;
  std::unique_ptr<Resources> resources;

  Content() {
    base = fs::temp_directory_path() / ("fuzz_resource_paths_" + std::to_string(::getpid()));
    root = base / "content";
    fs::create_directories(root / "App" / "SingletonsData");
    fs::create_directories(base / "outside");
    std::ofstream(root / "App" / "SingletonsData" / "AppSettings.json") << "{}";
    std::ofstream(root / "a.bytes") << "a";
    std::ofstream(base / "outside" / "secret.txt") << "secret";
    std::ofstream(base / "outside.json") << "{}";
    fs::create_directory_symlink(root / "App", root / "inside");
    fs::create_directory_symlink(base / "outside", root / "escape");
    fs::create_symlink(base / "outside.json", root / "leak.json");
    root = fs::canonical(root);
    resources = std::make_unique<Resources>(root);
  }
};

Content& TheContent() {
  static Content content;
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(TheContent().base, ec);
    });
    return true;
  }();
  (void)cleanup;
  return content;
}

bool HasUnsafeSegment(std::string_view path) {
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..")
      return true;
    if (slash == std::string_view::npos)
      return false;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Content& content = TheContent();
  const std::string path(reinterpret_cast<const char*>(data), size);
  const bool safe = Resources::IsSafePath(path);
  if (safe) {
    Check(!HasUnsafeSegment(path), "a safe path has no empty, '.' or '..' segment");
    Check(path.find_first_of(std::string("\\:\0", 3)) == std::string::npos,
          "a safe path has no backslash, ':' or NUL");
    const fs::path joined = (content.root / path).lexically_normal();
    const auto rel = joined.lexically_relative(content.root);
    Check(!rel.empty() && *rel.begin() != "..", "a safe path stays under the root as written");
  }
  const auto file = content.resources->Resolve(path);
  if (!file)
    return 0;
  Check(safe, "only a safe path resolves");
  std::error_code ec;
  Check(fs::is_regular_file(*file, ec), "a path resolves to a regular file");
  const fs::path real = fs::canonical(*file, ec);
  Check(!ec, "a resolved file exists");
  const auto rel = real.lexically_relative(content.root);
  Check(!rel.empty() && *rel.begin() != "..", "a resolved file is inside the root");
  return 0;
}
