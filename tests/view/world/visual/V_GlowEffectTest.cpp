/*
 * Checks the life of a glow on world objects and on UI lots: adding, refreshing, delayed or
 * instant removal, fading, and giving back what it changed. The tests add and remove glows through
 * the logic utilities, advance time with the scene's Tick, and read the outcome from the glow
 * component, the highlight or image materials, and the visual system's list. One test draws a
 * glowing sprite and reads pixels, and the last checks the packing and axis arithmetic behind the
 * shine.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/effects/HighlightEffect.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiGlow.h"
#include "shell/resources/PoolInstanceBehaviour.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/visual/UI_GlowEffect.h"
#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"

namespace {

using WorldViewTest::VisualTestScene;

class V_GlowEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first argument carries the name of the profile that world glows take by default. The two
    // names after it are the materials for UI images: one for ordinary images, one for images that
    // use the black-and-white shader.
    scene.system->SetGlowSettings({"outline", 0.5f, 1.0f}, "Glow", "GlowBW");
  }
  // Both conditions are needed: a destroyed component is released only at the end of the frame, so
  // finding one does not yet mean the glow still lives.
  bool HasGlow(Engine::SceneObject& o) {
    V_GlowEffect* glow = o.GetComponent<V_GlowEffect>();
    return glow != nullptr && glow->IsAlive();
  }
  // Frames of 0.5 s until `seconds` have passed.
  void Run(float seconds) {
    // The small margin keeps rounding from adding a frame. Run(1.5f) ticks at t = 0, 0.5 and 1.0,
    // three times; a length that is no multiple of 0.5 is rounded up to the next frame.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.5f)
      scene.Tick(0.5f);
  }

  VisualTestScene scene;
};

TEST_F(V_GlowEffectTest, APermanentWorldGlowStaysUntilRemovedThenFadesOut) {
  Engine::SceneObject& chair = scene.CreateObject("chair");
  // A duration of 0 makes the glow permanent.
  V_GlowEffect& glow = V_LogicUtils::AddGlowToObject(chair, 0.0f);
  EXPECT_TRUE(glow.IsPermanent());
  EXPECT_FALSE(glow.IsAutoRemovable());
  EXPECT_FALSE(glow.IsUIEffect());
  ASSERT_NE(glow.WorldEffect(), nullptr);
  EXPECT_EQ(glow.WorldEffect()->Profile().name, "outline") << "the default profile";
  EXPECT_TRUE(glow.WorldEffect()->Highlighted());
  EXPECT_EQ(scene.system->GlowEffects(), std::vector<V_GlowEffect*>{&glow});

  EXPECT_EQ(&V_LogicUtils::AddGlowToObject(chair, 5.0f), &glow);
  EXPECT_TRUE(glow.IsPermanent()) << "asking again leaves a permanent glow alone";
  // Twice the 5 s asked for above, so a glow that had taken that duration would be gone by now.
  Run(10.0f);
  EXPECT_TRUE(HasGlow(chair));

  // The second argument asks for instant removal and the third gives a delay in seconds. With
  // neither, the highlight goes off in this call while the component stays to fade.
  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(chair, false, 0.0f));
  EXPECT_TRUE(glow.IsAutoRemovable());
  EXPECT_FALSE(chair.GetComponent<Engine::HighlightEffect>()->Highlighted());
  EXPECT_TRUE(HasGlow(chair)) << "fading out";
  Run(0.5f);
  EXPECT_TRUE(HasGlow(chair)) << "still fading out";
  // This makes 1.5 s since the removal. The fade therefore ends after 0.5 s and by 1.5 s, and it
  // takes the highlight component and the system's list entry with it.
  Run(1.0f);
  EXPECT_FALSE(HasGlow(chair));
  EXPECT_EQ(chair.GetComponent<Engine::HighlightEffect>(), nullptr);
  EXPECT_TRUE(scene.system->GlowEffects().empty());
  // With nothing left to remove the answer is false, even for an instant removal.
  EXPECT_FALSE(V_LogicUtils::RemoveGlowFromObject(chair, true, 0.0f));
}

TEST_F(V_GlowEffectTest, TimedGlowsCountDownAndARefreshSetsTheTimeLeft) {
  struct Case {
    const char* label;
    float refreshWith;    // after 2 s; < 0: no refresh
    float switchedOffAt;  // seconds from the start; 0: never (within 20 s)
  };
  const Case cases[] = {
      {"3 s", -1.0f, 3.0f},
      {"3 s refreshed with 3 after 2", 3.0f, 5.0f},
      // Odd but intended: refreshed with 0 it stops counting and stays.
      {"refreshed with 0", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Engine::SceneObject& o = scene.CreateObject(c.label);
    V_GlowEffect& glow = V_LogicUtils::AddGlowToObject(o, 3.0f);
    EXPECT_TRUE(glow.IsAutoRemovable()) << c.label;
    Engine::HighlightEffect& outline = *glow.WorldEffect();
    float offAt = 0.0f;
    // Multiples of 0.5 are exact in a float, so t can be compared with == below. The loop ends at
    // the first frame with the highlight off; offAt stays 0 if that does not happen in 40 frames.
    for (float t = 0.5f; t <= 20.0f && offAt == 0.0f; t += 0.5f) {
      scene.Tick(0.5f);
      // The refresh comes after the tick that reaches 2 s, so the new time starts counting with
      // the next frame.
      if (t == 2.0f && c.refreshWith >= 0.0f)
        V_LogicUtils::AddGlowToObject(o, c.refreshWith);
      if (!outline.Highlighted())
        offAt = t;
    }
    EXPECT_FLOAT_EQ(offAt, c.switchedOffAt) << c.label;
    if (c.switchedOffAt == 0.0f) {
      EXPECT_TRUE(glow.IsPermanent()) << c.label;
      // Being permanent and being marked for automatic removal are separate states: the refresh
      // with 0 sets the first without clearing the second.
      EXPECT_TRUE(glow.IsAutoRemovable()) << c.label << ": still marked";
    }
  }
}

TEST_F(V_GlowEffectTest, ARemovalWithADelayWaitsThenFadesEvenWhenInstant) {
  Engine::SceneObject& o = scene.CreateObject("o");
  V_GlowEffect& glow = V_LogicUtils::AddGlowToObject(o, 0.0f);
  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(o, true, 2.0f));
  // 1.5 s of the 2 s delay pass with the highlight still on; the next half second completes the
  // delay and starts the fade.
  Run(1.5f);
  EXPECT_TRUE(glow.WorldEffect()->Highlighted());
  Run(0.5f);
  ASSERT_TRUE(HasGlow(o)) << "the instant flag matters only without a delay";
  EXPECT_FALSE(glow.WorldEffect()->Highlighted());

  Engine::SceneObject& other = scene.CreateObject("other");
  V_LogicUtils::AddGlowToObject(other, 0.0f);
  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(other, true, 0.0f));
  // No tick in between: without a delay, the instant flag ends the glow inside the call.
  EXPECT_FALSE(HasGlow(other));
}

TEST_F(V_GlowEffectTest, AUIGlowShinesOnEveryImageAndGivesTheirMaterialsBack) {
  Engine::SceneObject& lot = scene.CreateObject("lot", Engine::TransformKind::Rect);
  auto& plain = lot.AddComponent<Engine::Image>();
  plain.SetMaterial("Default");
  Engine::SceneObject& icon = lot.CreateChild("icon", Engine::TransformKind::Rect);
  auto& grey = icon.AddComponent<Engine::Image>();
  // An image already on the black-and-white material must get the matching glow material, or it
  // would regain its colour while glowing.
  grey.SetMaterial(UI_GlowEffect::cBWShaderName);
  // Switched off to show that the search for images also covers inactive children.
  icon.SetActive(false);

  V_GlowEffect& glow = V_LogicUtils::AddGlowToObject(lot, 0.0f);
  EXPECT_TRUE(glow.IsUIEffect());
  EXPECT_EQ(glow.UiEffectsCount(), 2u) << "inactive images included";
  EXPECT_EQ(plain.Material(), "Glow");
  EXPECT_EQ(grey.Material(), "GlowBW");

  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(lot, false, 0.0f));
  EXPECT_FALSE(HasGlow(lot)) << "a UI glow goes at once";
  scene.Tick(0.5f);  // destroyed components are released at the frame's end
  // The materials are compared only after the tick because they are given back when the glow's
  // components are released, not when it stops counting as alive.
  EXPECT_EQ(plain.Material(), "Default");
  EXPECT_EQ(grey.Material(), UI_GlowEffect::cBWShaderName);
}

// The pop-up clip moves the lot's node while it plays; clearing the glow
// mid-clip stops it and puts the node back exactly where it was. A lot
// whose animation has no pop-up keeps its own clip and its node.
TEST_F(V_GlowEffectTest, ALotPopUpPlaysAndClearingRestoresItsNode) {
  const glm::quat rotation{0.0f, 0.0f, 1.0f, 0.0f};  // half a turn about y, exactly unit
  // These values and those of the scale are exact in binary, so the restored node can be compared
  // with EXPECT_EQ and no tolerance.
  const glm::vec3 position{12.5f, -40.0f, 3.0f};
  const glm::vec3 scale{0.75f, 1.25f, 1.0f};
  // Builds a lot with an image, which makes its glow a UI one, and with a looping clip under the
  // given name. The node is posed here, before a glow is added, because this pose is what clearing
  // must bring back.
  auto makeLot = [&](const char* name, const char* clip) -> Engine::SceneObject& {
    Engine::SceneObject& lot = scene.CreateObject(name, Engine::TransformKind::Rect);
    lot.AddComponent<Engine::Image>();
    Engine::RectTransform& rect = *lot.GetRectTransform();
    rect.SetLocalRotation(rotation);
    rect.SetAnchoredPosition3D(position);
    rect.SetLocalScale(scale);
    auto& animation = lot.AddComponent<Engine::Animation>();
    animation.AddClip({clip, 1.0f, Engine::WrapMode::Loop, {}});
    return lot;
  };

  Engine::SceneObject& lot = makeLot("lot", V_GlowEffect::cPopUpClip);
  auto& animation = *lot.GetComponent<Engine::Animation>();
  V_LogicUtils::AddGlowToObject(lot, 0.0f);
  // The test never calls Play for this clip: adding the glow started it.
  EXPECT_TRUE(animation.IsPlaying(V_GlowEffect::cPopUpClip));
  scene.Tick(0.5f);
  Engine::RectTransform& rect = *lot.GetRectTransform();
  rect.SetLocalRotation(glm::quat{0.0f, 1.0f, 0.0f, 0.0f});  // where the clip has it now
  rect.SetAnchoredPosition3D({0.0f, 8.0f, -1.0f});
  rect.SetLocalScale(glm::vec3{1.4f});
  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(lot, true, 0.0f));
  scene.Tick(0.5f);  // destroyed components are released at the frame's end
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(rect.LocalRotation(), rotation);
  EXPECT_EQ(rect.AnchoredPosition3D(), position);
  EXPECT_EQ(rect.LocalScale(), scale);

  Engine::SceneObject& plain = makeLot("plain", "Idle");
  auto& idle = *plain.GetComponent<Engine::Animation>();
  // This clip has to be started by hand, since adding a glow starts only the pop-up clip.
  ASSERT_TRUE(idle.Play("Idle"));
  V_LogicUtils::AddGlowToObject(plain, 0.0f);
  Engine::RectTransform& plainRect = *plain.GetRectTransform();
  plainRect.SetAnchoredPosition3D({5.0f, 5.0f, 0.0f});  // moved by its owner while glowing
  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(plain, true, 0.0f));
  scene.Tick(0.5f);
  EXPECT_TRUE(idle.IsPlaying("Idle")) << "its own clip is not the glow's to stop";
  // The owner's new position survives. Had the glow put back the pose from before it was added,
  // this would be 12.5, -40, 3 again.
  EXPECT_EQ(plainRect.AnchoredPosition3D(), glm::vec3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(plainRect.LocalRotation(), rotation);
  EXPECT_EQ(plainRect.LocalScale(), scale);
}

// A glowing sprite through the real drawer, with the visual system's own
// glow materials: the glow colour around it, the sprite inside; once the
// glow is gone the sprite draws as it did before.
TEST(UI_GlowEffectDrawing, TheDrawerShowsTheGlowAroundTheSpriteAndTheSpriteInside) {
  VisualTestScene scene;
  Engine::SceneObject& canvasObject = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  Engine::SceneObject& lot = canvasObject.CreateChild("lot", Engine::TransformKind::Rect);
  Engine::RectTransform& rect = *lot.GetRectTransform();
  // With both anchors and the pivot at the corner, the anchored position is the sprite's
  // bottom-left corner. At 100, 100 it covers x from 100 to 140 and y from 100 to 120.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({40, 20});
  // Red, then blue, four texels each: a filtered sample a texel from the middle is one colour.
  auto texture = std::make_shared<Engine::Texture>(8, 1);
  // Four bytes a texel: offset 0 is red, 2 is blue and 3 is alpha. For x = 5 this sets bytes 22
  // and 23. Stretched over 40 units, a texel is 5 wide, so red ends and blue begins at x = 120.
  for (size_t x = 0; x < 8; ++x)
    texture->rgba[x * 4 + (x < 4 ? 0 : 2)] = texture->rgba[x * 4 + 3] = 255;
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->texture = texture;
  sprite->width = 8;
  sprite->height = 1;
  auto& image = lot.AddComponent<Engine::Image>();
  image.SetSprite(sprite);
  rect.SetAnchoredPosition({100, 100});  // from the canvas's bottom-left corner
  scene.Tick(0.016f);                    // the canvas takes the screen

  Engine::SoftwareRenderer renderer;
  const auto draw = [&] {
    renderer.BeginFrame(800, 600, {0, 0, 0, 1});
    scene.runtime.Runtime().Drawer().Draw({&canvas}, renderer);
    renderer.EndFrame();
  };
  draw();
  const glm::u8vec4 red(255, 0, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255);
  ASSERT_EQ(renderer.PixelAt(110, 110), red);
  // Two pixels beyond the right edge. It is black before the glow, so the colour found there later
  // can only come from the glow.
  ASSERT_EQ(renderer.PixelAt(142, 110), black);

  V_LogicUtils::AddGlowToObject(lot, 0.0f);
  EXPECT_EQ(image.Material(), Engine::kGlowMaterial);
  draw();
  const glm::u8vec4 glow(255, 214, 64, 255);
  EXPECT_EQ(renderer.PixelAt(110, 110), red) << "inside: the sprite";
  EXPECT_EQ(renderer.PixelAt(130, 110), blue) << "inside: the sprite";
  // One to three pixels outside the sprite: right, left, above, below and off the top right
  // corner.
  for (const glm::ivec2 around : {glm::ivec2(142, 110), glm::ivec2(98, 110), glm::ivec2(120, 121),
                                  glm::ivec2(120, 97), glm::ivec2(141, 121)})
    EXPECT_EQ(renderer.PixelAt(around.x, around.y), glow) << around.x << ", " << around.y;
  EXPECT_EQ(renderer.PixelAt(160, 110), black) << "beyond the halo";

  EXPECT_TRUE(V_LogicUtils::RemoveGlowFromObject(lot, true, 0.0f));
  // The tick lets the removed glow's components be released, so that the image has its own
  // material again when drawn.
  scene.Tick(0.016f);
  draw();
  EXPECT_EQ(renderer.PixelAt(110, 110), red);
  EXPECT_EQ(renderer.PixelAt(142, 110), black) << "no glow left";
}

TEST_F(V_GlowEffectTest, AGlowNeverOutlivesTheDespawnOfItsPooledObject) {
  Engine::SceneObject& pooled = scene.CreateObject("pooled");
  auto& marker = pooled.AddComponent<CoreGameImpl::PoolInstanceBehaviour>();
  // The child has no marker of its own; the one on its parent decides whether a glow may stay on
  // it.
  Engine::SceneObject& part = pooled.CreateChild("part");

  V_LogicUtils::AddGlowToObject(part, 0.0f);
  EXPECT_FALSE(HasGlow(part)) << "the object sits in its pool";
  EXPECT_EQ(part.GetComponent<Engine::HighlightEffect>(), nullptr);

  marker.PrepareToSpawn();
  V_LogicUtils::AddGlowToObject(part, 0.0f);
  EXPECT_TRUE(HasGlow(part));
  marker.PrepareToDespawn();
  // Gone inside the despawn call, with no tick and no fade, so an object back in its pool carries
  // no glow into its next use.
  EXPECT_FALSE(HasGlow(part));
  scene.Tick(0.5f);
  EXPECT_TRUE(scene.system->GlowEffects().empty());
  // Marked as a correct destroy so the marker's own check stays quiet.
  marker.MarkCorrectDestroyFlag();
}

TEST(UI_GlowEffectPacking, PackerAndShineAxis) {
  struct Case {
    float x, y, packed;
  };
  const Case cases[] = {
      {1.0f, 0.0f, 4095.0f},
      {0.0f, 1.0f, 16773120.0f},
      {0.5f, 0.5f, 8386559.0f},
      {-3.0f, 2.0f, 16773120.0f},  // clamped
      {0.3f, UI_GlowEffect::cMagicNumber, 1228.0f},
  };
  // Each value is clamped to 0..1, scaled by 4095 and cut to a whole number; the second is then
  // shifted by 4096. For 0.5 and 0.5 that is 2047 + 2047 * 4096 = 8386559. The largest result is
  // 2^24 - 1, which a float still holds exactly.
  for (const Case& c : cases)
    EXPECT_EQ(Packer::ToFloat(c.x, c.y), c.packed) << c.x << ", " << c.y;
  // The drawing reads back what the packer wrote: 12 bits a value.
  EXPECT_EQ(Engine::UnpackGlowPair(Packer::ToFloat(1.0f, 1.0f)), glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(Engine::UnpackGlowPair(Packer::ToFloat(0.0f, 0.0f)), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(Engine::UnpackGlowPair(Packer::ToFloat(0.5f, 0.25f)),
            glm::vec2(2047.0f / 4095.0f, 1023.0f / 4095.0f));
  // The packed value is 1228, below 4096, so nothing is left for the second value.
  EXPECT_EQ(Engine::UnpackGlowPair(Packer::ToFloat(0.3f, UI_GlowEffect::cMagicNumber)).y, 0.0f);

  // The centre of the rectangle sits at 0.5 on both axes, whatever the angle.
  const Engine::Rect r{-50.0f, -20.0f, 100.0f, 40.0f};
  for (float degrees : {0.0f, 25.0f, 90.0f}) {
    // Degrees to radians: the factor is pi / 180.
    const float a = degrees * 0.017453292f;
    const Matrix2x3 m(r, std::cos(a), std::sin(a));
    const glm::vec2 centre = m * glm::vec2(0.0f, 0.0f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-6f) << degrees;
    EXPECT_NEAR(centre.y, 0.5f, 1e-6f) << degrees;
  }
  // Unturned: the top edge is at 1 along the axis, the bottom at 0.
  const Matrix2x3 flat(r, 1.0f, 0.0f);
  // The rectangle is 40 high around 0, so y = 20 gives 0.5 + 20 / 40 = 1, and x = 50 of its width
  // of 100 likewise gives 1 below.
  EXPECT_NEAR((flat * glm::vec2(0.0f, 20.0f)).y, 1.0f, 1e-6f);
  EXPECT_NEAR((flat * glm::vec2(0.0f, -20.0f)).y, 0.0f, 1e-6f);
  EXPECT_NEAR((flat * glm::vec2(50.0f, 0.0f)).x, 1.0f, 1e-6f);
}

}  // namespace
