#pragma once
// Components developers put into test scenes or onto the developer panel.
// Nothing else calls them; they act when a scene holds them or a button
// bound to them is pressed. Registered by name in development builds only.
// (The developer panel's component hides itself through IDeveloperPanel.)
//   TestEnvironment, TestSendBuyRequest  do nothing (markers of test scenes)
//   Spinner              turns its object each frame by EulersPerSecond x the
//                        frame time, about its local axes
//   TestGraphicsDetails  its button flips the objects tagged "GraphicDetails"
//                        (collected when created) on and off, then hides the
//                        developer panel
//   GlowObject           sets the glow colour of its renderers' materials
//   TestShaderLod        its button sets the maximum level of detail of each
//                        shader named, then hides the developer panel
//   TestShader           logs the shader of its image's material each frame
//   DebugOclusionDisabler  switches dynamic occlusion of its renderers
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Engine {
class Image;
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace Engine

namespace Client::Tests {

class TestEnvironment final : public Engine::Component {};

class TestSendBuyRequest final : public Engine::Component {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  std::string test = "test_internal_lot";
};

}  // namespace Client::Tests

class Spinner final : public Engine::Component {
 public:
  Spinner();
  void Describe(Engine::FieldVisitor& visitor) override;
  glm::vec3 EulersPerSecond{0.0f};

 protected:
  void OnFrameUpdate() override;
};

// Colours "_GlowColor" of every material of the renderers of its object and
// all descendants, once, in its first frame.
class GlowObject final : public Engine::Component {
 public:
  GlowObject();
  void Describe(Engine::FieldVisitor& visitor) override;
  // The colour the materials hold (GlowColor before they were collected).
  glm::vec4 CurrentColor() const;

  glm::vec4 GlowColor{1.0f};
  std::vector<Engine::MeshRenderer*> Renderers;

 protected:
  void OnFrameUpdate() override;

 private:
  std::vector<std::shared_ptr<Engine::Material>> _materials;
};

// In a frame in which the space key goes down, spawns the UI effect
// effectId at the pointer (the mouse's last position) through the visual
// system; nothing without one.
class TestVisualEffect final : public Engine::Component {
 public:
  TestVisualEffect();
  void Describe(Engine::FieldVisitor& visitor) override;
  std::string effectId;

 protected:
  void OnFrameUpdate() override;
};

// Each frame in which its icon exists and has a material, writes the name of
// that material's shader to the log ("TestShader", info).
class TestShader final : public Engine::Component {
 public:
  TestShader();
  void Describe(Engine::FieldVisitor& visitor) override;
  Engine::Ref<Engine::Image> icon;

 protected:
  void OnFrameUpdate() override;
};

namespace nTest {

// In its first frame switches dynamic occlusion off for the mesh renderers
// of its own object, then on for those of its object and its active
// descendants, so all of those end with it on (inactive ones keep theirs).
class DebugOclusionDisabler final : public Engine::Component {
 public:
  DebugOclusionDisabler();

 protected:
  void OnFrameUpdate() override;
};

}  // namespace nTest

namespace Tests {

// Hides the nearest developer panel among the object's ancestors.
void HideDeveloperPanel(Engine::SceneObject& from);

class TestGraphicsDetails final : public Engine::Component {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

  Engine::Ref<Engine::Button> button;
  bool isEnabled = true;
  // Collected when created; absent when nothing could be looked up.
  bool collected = false;
  struct Collected {
    Engine::SceneObject* object;
    std::shared_ptr<const Engine::LifeState> life;
  };
  std::vector<Collected> objGraphicsDetails;

 protected:
  void Awake() override;
};

// Its button switches between high and low graphics: the listed objects
// and those tagged "GraphicDetails" (collected 2 s after creation) on or
// off, each listed shader's maximum level of detail to lodLvl; then it
// hides the developer panel.
class TestDisableEnableShadowsBtn final : public Engine::Component {
 public:
  TestDisableEnableShadowsBtn();
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

  Engine::RefList<Engine::SceneObject> graphicObject;
  bool HighGraphic = true;
  int32_t lodLvl = 400;
  std::vector<std::string> shaders;
  Engine::Ref<Engine::Button> button;
  std::vector<TestGraphicsDetails::Collected> objGraphicsDetails;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;

 private:
  float sinceCreated = 0.0f;
};

class TestShaderLod final : public Engine::Component {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

  int32_t lodLvl = 0;
  std::vector<std::string> shaders;
  Engine::Ref<Engine::Button> button;

 protected:
  void Awake() override;
};

// Registers FPSDisplay and GUIController by name, and the test components
// in development builds only.
void RegisterTestComponents();

}  // namespace Tests
