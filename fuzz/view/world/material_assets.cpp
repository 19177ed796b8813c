// World material files from any text: the reader either refuses the text
// with an exception or gives a material with a shader name and a main
// colour, without crashing or narrowing a number a float cannot hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Exceptions.h"
#include "engine/render/Material.h"
#include "view/world/visual/MaterialAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto material = MaterialAssets::Parse(text, "fuzz");
    if (material->ShaderName().empty())
      __builtin_trap();
    (void)material->Color();
  } catch (const CoreGame::Exception&) {
  }
  return 0;
}
