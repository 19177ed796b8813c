#pragma once
// QualitySettings: the graphics settings a quality preset sets, recorded for
// the drawing code and for tests: the quality level (an index into the
// project's levels, 0 by default), each shader's maximum level of detail by
// shader name (unset reads as no limit, -1) and the target frame rate
// (-1, the platform's default, until set). Values are kept as given. One set
// per process; Reset restores the defaults. Main thread only.
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class QualitySettings {
 public:
  static int QualityLevel() { return State().qualityLevel; }
  static void SetQualityLevel(int level) { State().qualityLevel = level; }

  static int ShaderMaximumLOD(std::string_view shaderName) {
    const auto& lods = State().shaderLods;
    auto it = lods.find(shaderName);
    return it == lods.end() ? -1 : it->second;
  }
  static void SetShaderMaximumLOD(std::string_view shaderName, int lod) {
    State().shaderLods.insert_or_assign(std::string(shaderName), lod);
  }

  static int TargetFrameRate() { return State().targetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

  static void Reset() { State() = {}; }

 private:
  struct Values {
    int qualityLevel = 0;
    std::map<std::string, int, std::less<>> shaderLods;
    int targetFrameRate = -1;
  };
  static Values& State() {
    static Values values;
    return values;
  }
};

}  // namespace Engine
