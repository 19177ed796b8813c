/*
 * Offers a tap target around a scene object, with an optional icon button. MountData sizes the
 * collider from the renderers near the dummy, places the HUD anchor and decides whether the button
 * shows. A tap and a button click both end in the dummy's click event, which is what listeners
 * follow.
 */
#include "view/world/environment/V_InteractionDummy.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "view/world/ui/IUI_Button.h"
#include "view/world/ui/IUI_CommonIcons.h"

V_InteractionDummy::V_InteractionDummy() = default;

V_InteractionDummy::~V_InteractionDummy() {
  KillLifeToken();
}

void V_InteractionDummy::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("hudTransform", hudTransform);
  v.Field("hudRectTransform", hudRectTransform);
  v.Field("worldCollider", worldCollider);
  v.Field("icon", icon);
  v.Field("button", button);
}

void V_InteractionDummy::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  Engine::SceneObject* node = button.Get();
  auto* face = node == nullptr ? nullptr : node->GetComponent<CoreGame::IUI_Button>();
  // Without a button there is nothing to forward; OnTap then raises the click event itself.
  if (face == nullptr)
    return;
  face->ClickEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<CoreGame::IUI_Button*>(
                           this, [this](CoreGame::IUI_Button*) { clickEvent.Invoke(this); }));
}

void V_InteractionDummy::OnTap() {
  Engine::SceneObject* node = button.Get();
  IUI_TapHandler* buttonTap = node == nullptr ? nullptr : node->GetComponent<IUI_TapHandler>();
  if (buttonEnabled && buttonTap != nullptr) {
    buttonTap->OnTap();
    // Returns here because the button's click already comes back through the listener added in
    // InitialPrepare; going on would raise the event twice for one tap.
    return;
  }
  clickEvent.Invoke(this);
}

// Collects the boxes into renderersBounds and tells whether there was at least one. On false,
// renderersBounds keeps its earlier value, so callers must check the result before using it.
bool V_InteractionDummy::CalculateBounds() {
  Engine::SceneObject* parent = GetSceneObject().Parent();
  if (parent == nullptr)
    return false;
  std::vector<Engine::Component*> renderers;
  Engine::RendererBounds::GetRenderersInChildren(*parent, ~0, renderers);
  bool any = false;
  for (Engine::Component* renderer : renderers) {
    if (!renderer->IsActiveAndEnabled())
      continue;
    const Engine::Bounds box = Engine::RendererBounds::WorldBoundsOf(*renderer);
    if (any) {
      renderersBounds.Encapsulate(box);
    } else {
      // The first box replaces the old value instead of extending it, or the bounds of an earlier
      // mount would stay in the union.
      renderersBounds = box;
      any = true;
    }
  }
  return any;
}

Engine::Bounds V_InteractionDummy::Bounds() const {
  const Engine::BoxCollider* box = worldCollider.Get();
  // Without a collider the result is a box of no size at the dummy's position.
  return box != nullptr ? box->WorldBounds() : Engine::Bounds(GetTransform().Position(), {});
}

void V_InteractionDummy::MountData(const std::string& iconName, const glm::vec3& hudOffset) {
  Engine::BoxCollider* box = worldCollider.Get();
  // The collider is tested first, so the renderers are not searched when there is nothing to fit.
  if (box != nullptr && CalculateBounds()) {
    const Engine::Transform& own = GetTransform();
    // The union is in world space while the collider's centre is local, hence the conversion: for
    // an unturned, unscaled dummy at x = 3, a union centred at x = 5 gives a local centre of x =
    // 2.
    box->SetCenter(own.InverseTransformPoint(renderersBounds.center));
    // Turning the size vector is what fits the box; its components may come
    // out negative for a turned dummy, and the box keeps them as they are.
    box->SetSize(own.Rotation() * (renderersBounds.Size() / own.LossyScale()));
  }
  if (Engine::SceneObject* anchor = hudTransform.Get())
    anchor->GetTransform().SetLocalPosition(hudOffset);
  if (iconName.empty()) {
    // Also needed on a repeated mount, where the button may still be on from an earlier icon.
    EnableButton(false);
    return;
  }
  CoreGame::IUI_CommonIcons* icons = CoreGame::IUI_CommonIcons::Instance();
  if (Engine::Image* image = icon.Get(); image != nullptr && icons != nullptr)
    image->SetSpriteName(icons->GetSprite(iconName).Path());
  EnableButton(true);
}

void V_InteractionDummy::EnableButton(bool enable) {
  // Recorded even when there is no button node; OnTap checks for the button's tap handler as well,
  // so it still falls back to the direct click.
  buttonEnabled = enable;
  Engine::SceneObject* node = button.Get();
  if (node == nullptr)
    return;
  if (IUI_TapHandler* tap = node->GetComponent<IUI_TapHandler>())
    if (Engine::Component* component = tap->TapComponent())
      component->SetEnabled(enable);
  node->SetActive(enable);
}
