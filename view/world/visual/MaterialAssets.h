#pragma once
// MaterialAssets: world materials kept as content files, named by resource
// path (for example "Materials/TableOak"), read through the current
// runtime's resources. A file is one JSON object:
//   {"shader": "Standard", "color": [r, g, b, a]}
// "shader" is required; "color" (the main colour, 0..1) is optional and
// opaque white without it; any other member is an error. The material is
// named by its path. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Material;
}

class MaterialAssets {
 public:
  // Raises CoreGame::Exception when the text is no such object.
  static std::shared_ptr<Engine::Material> Parse(std::string_view json, std::string name);
  // Null, with an error logged, when the file is missing or broken.
  static std::shared_ptr<Engine::Material> Load(std::string_view path);
};
