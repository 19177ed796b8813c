/*
 * Connects the engine's own component types to two tables: the bounds gatherer learns how to
 * measure the three renderers that have a shape, and the component registry receives a name, a
 * runtime type and a factory for each built-in type. The box functions and the factories capture
 * nothing, so they stay valid after the registering call returns. A box is worked out from the
 * component passed in at the time of the call, so it follows the object as it moves. The
 * registry's storage stays behind the callback, which is the one route by which entries leave
 * here.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/VideoPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/effects/HighlightEffect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/LongPressGesture.h"
#include "engine/input/PressGesture.h"
#include "engine/input/ReleaseGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/navigation/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

// Builds a factory from the type alone: each call of the returned lambda makes a separate,
// default-constructed T and hands its ownership to the caller. T therefore needs a default
// constructor, and any other setup has to happen after creation.
template <class T>
ComponentRegistry::Factory FactoryOf() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace

void ComponentRegistry::AddBuiltIns(const AddFn& add) {
  // The world boxes the bounds gatherer reads of the built-in renderers.
  RendererBounds::Register<MeshRenderer>(+[](const MeshRenderer& r) { return r.WorldBounds(); });
  // The shapes the world drawer draws for objects and characters without a
  // mesh: attention arrows, masks and tap boxes enclose what is drawn.
  RendererBounds::Register<FootprintBox>(+[](const FootprintBox& b) {
    // The object's whole matrix is used here, so whatever scale it holds stretches the box. The
    // character box below is built without scale.
    return RendererBounds::BoxOf(b.GetSceneObject().GetTransform().LocalToWorldMatrix(),
                                 b.LocalMin(), b.LocalMax());
  });
  RendererBounds::Register<CharacterShape>(+[](const CharacterShape& c) {
    const Transform& t = c.GetSceneObject().GetTransform();
    // Rotation applies first, then the move, so the shape turns about its own origin. With a
    // position of (10, 0, 0) and a quarter turn about y, the local point (1, 0, 0) turns to (0, 0,
    // -1) and lands at (10, 0, -1); the reverse order would swing it round the world origin to (0,
    // 0, -11). Scale is left out, so scaling the object does not change this box.
    const glm::mat4 model =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return RendererBounds::BoxOf(model, c.LocalMin(), c.LocalMax());
  });
  // The name, the typeid and the factory's type must be changed together: an entry that pairs one
  // type's id with another type's factory still compiles.
  add("ParticleSystem", typeid(ParticleSystem), FactoryOf<ParticleSystem>());
  add("HighlightEffect", typeid(HighlightEffect), FactoryOf<HighlightEffect>());
  add("Camera", typeid(Camera), FactoryOf<Camera>());
  add("BoxCollider", typeid(BoxCollider), FactoryOf<BoxCollider>());
  add("SphereCollider", typeid(SphereCollider), FactoryOf<SphereCollider>());
  add("Canvas", typeid(Canvas), FactoryOf<Canvas>());
  add("CanvasScaler", typeid(CanvasScaler), FactoryOf<CanvasScaler>());
  add("CanvasGroup", typeid(CanvasGroup), FactoryOf<CanvasGroup>());
  add("TextLabel", typeid(TextLabel), FactoryOf<TextLabel>());
  add("Animator", typeid(Animator), FactoryOf<Animator>());
  add("Animation", typeid(Animation), FactoryOf<Animation>());
  add("VideoPlayer", typeid(VideoPlayer), FactoryOf<VideoPlayer>());
  add("Seeker", typeid(Seeker), FactoryOf<Seeker>());
  add("Image", typeid(Image), FactoryOf<Image>());
  // Several types here, such as RawImage, ToggleGroup, RectMask2D and LayoutElement, have no
  // include bearing their own name, so removing a header that looks unrelated can break this list.
  add("RawImage", typeid(RawImage), FactoryOf<RawImage>());
  add("SkeletonGraphic", typeid(SkeletonGraphic), FactoryOf<SkeletonGraphic>());
  add("Button", typeid(Button), FactoryOf<Button>());
  add("Toggle", typeid(Toggle), FactoryOf<Toggle>());
  add("ToggleGroup", typeid(ToggleGroup), FactoryOf<ToggleGroup>());
  add("Slider", typeid(Slider), FactoryOf<Slider>());
  add("InputField", typeid(InputField), FactoryOf<InputField>());
  add("ScrollRect", typeid(ScrollRect), FactoryOf<ScrollRect>());
  add("PressGesture", typeid(PressGesture), FactoryOf<PressGesture>());
  add("ReleaseGesture", typeid(ReleaseGesture), FactoryOf<ReleaseGesture>());
  add("TapGesture", typeid(TapGesture), FactoryOf<TapGesture>());
  add("LongPressGesture", typeid(LongPressGesture), FactoryOf<LongPressGesture>());
  add("TransformGesture", typeid(TransformGesture), FactoryOf<TransformGesture>());
  add("FlickGesture", typeid(FlickGesture), FactoryOf<FlickGesture>());
  add("Mask", typeid(Mask), FactoryOf<Mask>());
  // Registered under the bare name, without the Fsm namespace the class lives in.
  add("StateMachine", typeid(Fsm::StateMachine), FactoryOf<Fsm::StateMachine>());
  add("RectMask2D", typeid(RectMask2D), FactoryOf<RectMask2D>());
  add("SpriteMask", typeid(SpriteMask), FactoryOf<SpriteMask>());
  add("HorizontalLayoutGroup", typeid(HorizontalLayoutGroup), FactoryOf<HorizontalLayoutGroup>());
  add("VerticalLayoutGroup", typeid(VerticalLayoutGroup), FactoryOf<VerticalLayoutGroup>());
  add("GridLayoutGroup", typeid(GridLayoutGroup), FactoryOf<GridLayoutGroup>());
  add("ContentSizeFitter", typeid(ContentSizeFitter), FactoryOf<ContentSizeFitter>());
  add("LayoutElement", typeid(LayoutElement), FactoryOf<LayoutElement>());
  add("EventTrigger", typeid(EventTrigger), FactoryOf<EventTrigger>());
  add("AudioListener", typeid(AudioListener), FactoryOf<AudioListener>());
  add("MeshFilter", typeid(MeshFilter), FactoryOf<MeshFilter>());
  add("MeshRenderer", typeid(MeshRenderer), FactoryOf<MeshRenderer>());
  add("FootprintBox", typeid(FootprintBox), FactoryOf<FootprintBox>());
  add("CharacterShape", typeid(CharacterShape), FactoryOf<CharacterShape>());
  // Unlike the three entries before MeshFilter's neighbours in the drawing group, a label has no
  // box function above, so its text adds nothing to the bounds registered here.
  add("WorldLabel", typeid(WorldLabel), FactoryOf<WorldLabel>());
}

}  // namespace Engine
