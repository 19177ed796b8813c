/*
 * Small components for test scenes and the developer panel act per frame, on a button click, or
 * both. The per-frame ones ask for updates in their constructor, and those with a one-time job
 * switch them off again from inside the update. The button ones bind their listener in Awake, and
 * each click handler ends by calling HideDeveloperPanel on its own object. The two that switch
 * objects tagged "GraphicDetails" keep separate lists, pairing each object with its life state so
 * that a destroyed one is skipped. RegisterTestComponents ties the classes to names.
 */
#include "view/world/debug/TestComponents.h"

#include "core/app/DevelopmentBuild.h"
#include "core/components/GameTagsManager.h"
#include "core/logging/LogManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/VectorMath.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "view/world/debug/FPSDisplay.h"
#include "view/world/debug/GUIController.h"
#include "view/world/debug/IDeveloperPanel.h"
#include "view/world/debug/TestKelvra.h"
#include "view/world/visual/V_VisualSystem.h"

namespace Client::Tests {

void TestSendBuyRequest::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("test", test);
}

}  // namespace Client::Tests

Spinner::Spinner() {
  SetReceivesFrameUpdate(true);
}

void Spinner::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("EulersPerSecond", EulersPerSecond);
}

// Scaling by the frame time keeps the speed independent of the frame rate: a component of 90 gives
// a step of 1.8 in a 0.02 s frame, and fifty such frames add up to 90.
void Spinner::OnFrameUpdate() {
  Engine::Transform& t = GetTransform();
  // About the local axes: the turn is applied after the current rotation.
  t.SetLocalRotation(t.LocalRotation() *
                     Engine::Math::EulerToQuat(EulersPerSecond * Engine::Time::DeltaTime()));
}

TestShader::TestShader() {
  SetReceivesFrameUpdate(true);
}

void TestShader::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("icon", icon);
}

void TestShader::OnFrameUpdate() {
  const Engine::Image* image = icon.Get();
  // A missing image and an image without a material both end up as null here, so one test below
  // covers the two cases.
  const Engine::Material* material = image != nullptr ? image->GetMaterial() : nullptr;
  if (material == nullptr)
    return;
  // The logger is looked up once, in the first frame that gets past the null test, and then shared
  // by all TestShader objects.
  static const auto log = CoreGame::LogManager::GetLogger("TestShader");
  log->Info(material->ShaderName());
}

GlowObject::GlowObject() {
  SetReceivesFrameUpdate(true);
}

void GlowObject::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("GlowColor", GlowColor);
}

// Updates are switched off first, so the colouring happens once; a GlowColor changed afterwards
// does not reach the materials. Renderers is refilled from the scene, which drops anything put
// into it beforehand.
void GlowObject::OnFrameUpdate() {
  SetReceivesFrameUpdate(false);
  Renderers.clear();
  GetSceneObject().GetComponentsInChildren(Renderers, true);
  _materials.clear();
  // Null material slots are left out, which lets the loop below and CurrentColor use the entries
  // unchecked. A material used by two renderers is listed twice, and setting the same colour again
  // changes nothing.
  for (Engine::MeshRenderer* r : Renderers)
    for (const auto& m : r->SharedMaterials())
      if (m != nullptr)
        _materials.push_back(m);
  for (const auto& m : _materials)
    m->SetColor("_GlowColor", GlowColor);
}

// The first material stands for all of them, since they were given the same colour. With an empty
// list, before the first frame or when no material was found, the configured GlowColor is
// returned.
glm::vec4 GlowObject::CurrentColor() const {
  return _materials.empty() ? GlowColor : _materials.front()->GetColor("_GlowColor");
}

TestVisualEffect::TestVisualEffect() {
  SetReceivesFrameUpdate(true);
}

void TestVisualEffect::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("effectId", effectId);
}

void TestVisualEffect::OnFrameUpdate() {
  Engine::EventSystem* events = Engine::EventSystem::Current();
  // The order matters: the event system is tested before its input is read, and the visual system
  // must be alive before Instance() is used below.
  if (events == nullptr || !events->GetInput().GetKeyDown(Engine::KeyCode::Space) ||
      !V_VisualSystem::IsAlive())
    return;
  const glm::vec2 pointer = events->GetInput().PointerPosition(0);
  V_VisualSystem::Instance().SpawnTestVisualEffect(effectId, glm::vec3(pointer, 0.0f));
}

namespace nTest {

DebugOclusionDisabler::DebugOclusionDisabler() {
  SetReceivesFrameUpdate(true);
}

// This runs for one frame only, so renderers added to the object later keep their own setting.
void DebugOclusionDisabler::OnFrameUpdate() {
  SetReceivesFrameUpdate(false);
  std::vector<Engine::MeshRenderer*> renderers;
  GetSceneObject().GetComponents(renderers);
  for (Engine::MeshRenderer* r : renderers)
    r->SetAllowOcclusionWhenDynamic(false);
  renderers.clear();
  GetSceneObject().GetComponentsInChildren(renderers);
  for (Engine::MeshRenderer* r : renderers)
    r->SetAllowOcclusionWhenDynamic(true);
}

}  // namespace nTest

namespace Tests {

// The search starts at the object itself and climbs parent by parent until a panel is found, then
// stops, so a panel further up stays as it is. Without a panel up to the root nothing happens.
void HideDeveloperPanel(Engine::SceneObject& from) {
  std::vector<Engine::Component*> components;
  for (Engine::SceneObject* o = &from; o != nullptr; o = o->Parent()) {
    components.clear();
    o->GetComponents(components);
    for (Engine::Component* c : components) {
      // IDeveloperPanel is a separate interface and not a base of Component, so the panel is found
      // by a cast at run time; components that lack it give null.
      if (auto* panel = dynamic_cast<IDeveloperPanel*>(c)) {
        panel->HideDeveloperPanel();
        return;
      }
    }
  }
}

void TestGraphicsDetails::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  // Only the configured values are described; collected and objGraphicsDetails are filled by Awake
  // at run time.
  visitor.Field("button", button);
  visitor.Field("isEnabled", isEnabled);
}

void TestGraphicsDetails::Awake() {
  if (Engine::Button* b = button.Get()) {
    // The listener holds its own share of the life state, so it can still ask whether the
    // component lives after the component is gone. That test has to come before anything is
    // reached through this.
    b->OnClick().AddListener([this, life = GetLifeToken().State()] {
      if (life->alive)
        OnClick();
    });
  }
  // Without a tag manager at this moment collected stays false, and a click then just hides the
  // panel. Objects tagged later are not picked up.
  if (CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance()) {
    collected = true;
    for (Engine::SceneObject* o : tags->TryFindEntities("GraphicDetails"))
      objGraphicsDetails.push_back({o, o->GetLifeToken().State()});
  }
}

void TestGraphicsDetails::OnClick() {
  if (collected) {
    // The flag is flipped before it is applied: starting from true, the first click switches the
    // objects off and the second switches them on again.
    isEnabled = !isEnabled;
    for (const Collected& c : objGraphicsDetails)
      if (c.life->alive)
        c.object->SetActive(isEnabled);
  }
  HideDeveloperPanel(GetSceneObject());
}

TestDisableEnableShadowsBtn::TestDisableEnableShadowsBtn() {
  SetReceivesFrameUpdate(true);
}

void TestDisableEnableShadowsBtn::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("graphicObject", graphicObject);
  visitor.Field("HighGraphic", HighGraphic);
  visitor.Field("lodLvl", lodLvl);
  visitor.Field("shaders", shaders);
  visitor.Field("button", button);
}

void TestDisableEnableShadowsBtn::Awake() {
  if (Engine::Button* b = button.Get()) {
    b->OnClick().AddListener([this, life = GetLifeToken().State()] {
      if (life->alive)
        OnClick();
    });
  }
}

void TestDisableEnableShadowsBtn::OnFrameUpdate() {
  // Frame times are summed until 2 s are reached: with frames of 0.5 s the sums 0.5, 1.0 and 1.5
  // return early, and the fourth frame, at 2.0, collects.
  sinceCreated += Engine::Time::DeltaTime();
  if (sinceCreated < 2.0f)
    return;
  // The lookup is tried once. If no tag manager exists by then, the list stays empty and clicks
  // act on graphicObject and the shaders alone.
  SetReceivesFrameUpdate(false);
  if (CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance())
    for (Engine::SceneObject* o : tags->TryFindEntities("GraphicDetails"))
      objGraphicsDetails.push_back({o, o->GetLifeToken().State()});
}

// HighGraphic is read and not flipped, so repeated clicks apply the same state. A click within the
// first 2 s finds objGraphicsDetails still empty and leaves the tagged objects alone.
void TestDisableEnableShadowsBtn::OnClick() {
  // Entries of the list may be null and are skipped.
  for (size_t i = 0; i < graphicObject.Size(); ++i)
    if (Engine::SceneObject* o = graphicObject[i])
      o->SetActive(HighGraphic);
  for (const std::string& shader : shaders)
    Engine::QualitySettings::SetShaderMaximumLOD(shader, lodLvl);
  for (const TestGraphicsDetails::Collected& c : objGraphicsDetails)
    if (c.life->alive)
      c.object->SetActive(HighGraphic);
  HideDeveloperPanel(GetSceneObject());
}

void TestShaderLod::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("lodLvl", lodLvl);
  visitor.Field("shaders", shaders);
  visitor.Field("button", button);
}

void TestShaderLod::Awake() {
  if (Engine::Button* b = button.Get()) {
    b->OnClick().AddListener([this, life = GetLifeToken().State()] {
      if (life->alive)
        OnClick();
    });
  }
}

// An empty shader list changes no level of detail, yet the panel is still hidden.
void TestShaderLod::OnClick() {
  for (const std::string& shader : shaders)
    Engine::QualitySettings::SetShaderMaximumLOD(shader, lodLvl);
  HideDeveloperPanel(GetSceneObject());
}

void RegisterTestComponents() {
  // The overlay's own components exist in every build.
  Engine::ComponentRegistry::Register<FPSDisplay>("FPSDisplay");
  Engine::ComponentRegistry::Register<Sources::Debugs::Helpers::GUIController>("GUIController");
  // Placement decides availability: a registration above this test exists in all builds, one below
  // it in development builds only.
  if constexpr (!CoreGame::cIsDevelopmentBuild)
    return;
  Engine::ComponentRegistry::Register<Client::Tests::TestEnvironment>("TestEnvironment");
  Engine::ComponentRegistry::Register<Client::Tests::TestSendBuyRequest>("TestSendBuyRequest");
  Engine::ComponentRegistry::Register<Spinner>("Spinner");
  Engine::ComponentRegistry::Register<GlowObject>("GlowObject");
  Engine::ComponentRegistry::Register<TestGraphicsDetails>("TestGraphicsDetails");
  Engine::ComponentRegistry::Register<TestShaderLod>("TestShaderLod");
  Engine::ComponentRegistry::Register<TestShader>("TestShader");
  Engine::ComponentRegistry::Register<TestVisualEffect>("TestVisualEffect");
  Engine::ComponentRegistry::Register<TestDisableEnableShadowsBtn>("TestDisableEnableShadowsBtn");
  Engine::ComponentRegistry::Register<nTest::DebugOclusionDisabler>("DebugOclusionDisabler");
  Engine::ComponentRegistry::Register<TestKelvra>("TestKelvra");
}

}  // namespace Tests
