#pragma once
// UiDrawer: draws the laid-out UI through a renderer, canvas by canvas.
//
// Root canvases draw in order of their sort order (camera and world
// canvases first, overlay canvases over them), each tree in pre-order, so a
// later sibling covers an earlier one. A graphic draws when it is
// active-and-enabled and its final colour's alpha is above zero, clipped by
// every mask above it (a Mask's own graphic only when it shows it) and not
// culled by them (nothing of its rectangle inside their clip, Mask.h):
//   Image     the sprite (given, or found by name through the sprite source;
//             a name that finds nothing draws nothing) stretched, nine-sliced
//             when Sliced with borders, or shaped by its fill when Filled;
//             no sprite and no name: a plain colour quad;
//   RawImage  its texture's uv rectangle;
//   TextLabel its glyphs (up to maxVisibleCharacters) in the character
//             colours times the label's, through the installed text engine
//             at the canvas's scale; inline sprites through the sprite
//             source.
// An image with a mesh modifier on its object (MeshModifier.h) draws its
// modified mesh instead: each four vertices a quad over their screen
// bounds, in the first vertex's colour, showing the part of the sprite that
// their texture coordinates span (sliced and filled images keep their own
// shape within each quad). A glow material's packed coordinates are
// unpacked and one glow drawn around the outline of all its quads
// (UiGlow.h), unless an image above it in the hierarchy glows already.
// Rectangles are drawn axis-aligned over their screen bounds. Glyph
// bitmaps come from the runtime's glyph cache (GlyphCache.h), so a steady
// frame allocates nothing. RenderToImage draws once into a new image.
// DrawWorldLabels draws the world's labels (WorldDrawer) through the same
// text engine and glyphs: one line each, centred on its point, over a
// dark one-pixel shadow so it reads on any floor.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/WorldDrawer.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/ITextEngine.h"
#include "engine/ui/MeshModifier.h"

namespace Engine {

class Canvas;
class Graphic;
class Image;
class SceneObject;
class SpriteMask;
struct Sprite;

class UiDrawer {
 public:
  // `glyphs` outlives the drawer.
  explicit UiDrawer(GlyphCache& glyphs) : glyphs_(glyphs) {}

  void SetSpriteSource(ISpriteSource* source) { sprites_ = source; }
  ISpriteSource* GetSpriteSource() const { return sprites_; }
  void Draw(const std::vector<Canvas*>& canvases, IRenderer& renderer);
  void DrawWorldLabels(const std::vector<WorldLabelDraw>& labels, IRenderer& renderer);
  // One frame of the current registry's canvases into a new image.
  Texture RenderToImage(int width, int height, glm::vec4 clearColor = glm::vec4(0.0f));

 private:
  // The sprite masks above the object being visited, innermost first; they
  // live on the walk's stack, at most this many beside one another.
  static constexpr size_t cSpriteMasksPerObject = 4;
  struct SpriteClip {
    ClipRect rect;
    const SpriteMask* mask;
    const SpriteClip* next;
  };
  void Visit(SceneObject& o,
             const Canvas& canvas,
             ClipRect clip,
             int sortingOrder,
             const SpriteClip* sprites,
             IRenderer& r);
  void DrawGraphic(Graphic& g, const Canvas& canvas, const ClipRect& clip, IRenderer& r);
  void DrawModifiedMesh(const Image& image,
                        const Sprite& sprite,
                        const Canvas& canvas,
                        const ClipRect& clip,
                        IRenderer& r);

  ISpriteSource* sprites_ = nullptr;
  std::vector<Canvas*> order_;
  std::vector<UIVertex> mesh_;  // reused, so a steady frame allocates nothing
  // A glowing element's halo rings its outermost glowing image only: the
  // images inside it shine without halos of their own.
  bool insideGlow_ = false;
  bool drewHalo_ = false;
  GlyphCache& glyphs_;
};

}  // namespace Engine
