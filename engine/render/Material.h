#pragma once
// Material: how a mesh looks, by shader name, with named colours and an
// optional main texture. An asset (Object) that renderers share.
//
// Colours are unpremultiplied RGBA in 0..1 under their property names
// ("_Color" is the main one, Color()/SetColor(colour)). GetColor of a name
// never set gives opaque white, so an unset material draws plainly. The
// software renderer colours each triangle with the main colour times the
// main texture sampled (nearest) at the triangle's centre in uv: an atlas
// of solid columns, such as the placement grid's, draws each cell in its
// column's colour. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace Engine {

class Material final : public Object {
 public:
  static constexpr std::string_view kMainColor = "_Color";

  explicit Material(std::string shaderName, std::string name = {})
      : Object(std::move(name)), shader_(std::move(shaderName)) {}
  ~Material() override { KillLifeToken(); }

  const std::string& ShaderName() const { return shader_; }
  void SetShaderName(std::string shaderName) { shader_ = std::move(shaderName); }

  bool HasColor(std::string_view property) const { return Find(property) != nullptr; }
  glm::vec4 GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& color);
  glm::vec4 Color() const { return GetColor(kMainColor); }
  void SetColor(const glm::vec4& color) { SetColor(kMainColor, color); }

  const std::shared_ptr<const Texture>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<const Texture> texture) { mainTexture_ = std::move(texture); }

 private:
  const glm::vec4* Find(std::string_view property) const;

  std::string shader_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::shared_ptr<const Texture> mainTexture_;
};

}  // namespace Engine
