/*
 * Paints canvases through an IRenderer by walking each root canvas's object tree, parents before
 * children and siblings in order, so later objects cover earlier ones. Draw sorts the roots, Visit
 * works out the clip, sorting order and sprite masks for each object, and DrawGraphic picks the
 * drawing for an image, a raw image or a text label. Two flags, drewHalo_ and insideGlow_, carry
 * glow state down the tree so that nested glowing graphics don't ring themselves again. The mesh,
 * order and glyph members are scratch or cached data shared by calls, so one drawer must not be
 * used from two threads at once.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGlow.h"

namespace Engine {

namespace {

// Adapts FillCovers to the plain function pointer and context that a Quad carries. The context is
// a borrowed Image, which must outlive the draw call.
bool FillThunk(const void* image, glm::vec2 local) {
  return static_cast<const Image*>(image)->FillCovers(local);
}

// Overlay canvases rank above every other mode, so they are drawn later and end up on top whatever
// their sorting order.
int RenderRank(const Canvas& c) {
  return c.GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

constexpr glm::vec4 kWholeSprite{0.0f, 0.0f, 1.0f, 1.0f};

// `window` (u0, v0, u1, v1 in 0..1 of the sprite) narrows a simple image's
// sprite to a part of it; the default is all of it.
void DrawSprite(const Sprite& s,
                const ClipRect& b,
                glm::vec4 color,
                const Image& image,
                float scale,
                const ClipRect& clip,
                IRenderer& r,
                const glm::vec4& window = kWholeSprite) {
  const Texture* t = s.texture.get();
  // Without a texture the size counts as 1, which keeps the divisions valid; the 1x1 plain sprite
  // from DrawGraphic then gets coordinates 0..1.
  const float tw = t != nullptr ? static_cast<float>(t->width) : 1.0f;
  const float th = t != nullptr ? static_cast<float>(t->height) : 1.0f;
  // Pixel positions become texture fractions: x = 64 and width = 32 in a texture 256 wide give u0
  // = 0.25 and u1 = 0.375.
  float u0 = s.x / tw, v0 = s.y / th, u1 = (s.x + s.width) / tw, v1 = (s.y + s.height) / th;
  if (image.GetType() == Image::Type::Sliced && s.HasBorder()) {
    const SlicedGrid g = SliceSprite(s, b.x0, b.y0, b.x1, b.y1, scale);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (g.xs[i + 1] <= g.xs[i] || g.ys[j + 1] <= g.ys[j])
          continue;  // a middle the corners took up
        Quad q;
        q.x0 = g.xs[i];
        q.x1 = g.xs[i + 1];
        q.y0 = g.ys[j];
        q.y1 = g.ys[j + 1];
        q.color = color;
        q.texture = t;
        q.uv = {g.us[i], g.vs[j], g.us[i + 1], g.vs[j + 1]};
        q.bilinear = true;
        q.clip = clip;
        r.DrawQuad(q);
      }
    return;
  }
  if (window != kWholeSprite) {
    const float du = u1 - u0, dv = v1 - v0;
    // The far edges are computed first because they need the original u0 and v0. With u0 = 0.25,
    // du = 0.125 and a window from 0.5 to 1, u1 stays 0.375 and u0 becomes 0.3125.
    u1 = u0 + du * window.z;
    v1 = v0 + dv * window.w;
    u0 += du * window.x;
    v0 += dv * window.y;
  }
  Quad q;
  q.x0 = b.x0;
  q.y0 = b.y0;
  q.x1 = b.x1;
  q.y1 = b.y1;
  q.color = color;
  q.texture = t;
  q.uv = {u0, v0, u1, v1};
  q.bilinear = true;
  q.clip = clip;
  if (image.GetType() == Image::Type::Filled) {
    q.covers = &FillThunk;
    q.coverContext = &image;
  }
  r.DrawQuad(q);
}

void Fill(float x0,
          float y0,
          float x1,
          float y1,
          glm::vec4 color,
          const ClipRect& clip,
          IRenderer& r) {
  // An empty or inverted rectangle draws nothing, so callers need not check their strips.
  if (x1 <= x0 || y1 <= y0)
    return;
  Quad q;
  q.x0 = x0;
  q.y0 = y0;
  q.x1 = x1;
  q.y1 = y1;
  q.color = color;
  q.clip = clip;
  r.DrawQuad(q);
}

// Three bands around `b`, each a frame of four strips that do not overlap,
// innermost first: the glow colour at full, half and a quarter of `alpha`.
void DrawGlowHalo(const ClipRect& b, float alpha, float scale, const ClipRect& clip, IRenderer& r) {
  const float band = kGlowWidth * scale / 3.0f;
  ClipRect in = b;
  float a = alpha;
  for (int i = 0; i < 3; ++i, a *= 0.5f) {
    // Each band starts where the last one ended: around 10..20 with a band of 2, the frames reach
    // 8..22, 6..24 and 4..26.
    const ClipRect out{in.x0 - band, in.y0 - band, in.x1 + band, in.y1 + band};
    const glm::vec4 color(kGlowColor.r, kGlowColor.g, kGlowColor.b, kGlowColor.a * a);
    Fill(out.x0, out.y0, out.x1, in.y0, color, clip, r);
    Fill(out.x0, in.y1, out.x1, out.y1, color, clip, r);
    // The side strips stop at the inner edges because the two strips before them already cover the
    // corners; overlapping translucent strips would show darker or brighter there.
    Fill(out.x0, in.y0, in.x0, in.y1, color, clip, r);
    Fill(in.x1, in.y0, out.x1, in.y1, color, clip, r);
    in = out;
  }
}

// Tells DrawGraphic whether the image needs the mesh path. Only live, enabled modifiers count, so
// disabling one brings back the plain drawing.
bool HasMeshModifier(const Graphic& g) {
  const SceneObject& o = g.GetSceneObject();
  const size_t n = o.ComponentCount();
  if (n < 2)
    return false;  // the graphic alone
  for (size_t i = 0; i < n; ++i) {
    const Component& c = o.ComponentAt(i);
    if (c.IsAlive() && c.IsActiveAndEnabled() && dynamic_cast<const IMeshModifier*>(&c) != nullptr)
      return true;
  }
  return false;
}

}  // namespace

// Draws an image from its built mesh, so that what enabled modifiers did to the vertices shows. It
// works in two passes over the quads: the first finds the screen outline and the strongest alpha
// for the halo, the second draws each quad.
void UiDrawer::DrawModifiedMesh(const Image& image,
                                const Sprite& sprite,
                                const Canvas& canvas,
                                const ClipRect& clip,
                                IRenderer& r) {
  // mesh_ is a member so its storage can be reused from one image to the next; its contents matter
  // only during this call.
  image.BuildMesh(mesh_);
  const RectTransform& rect = *image.GetRect();
  Canvas& root = const_cast<Canvas&>(canvas);
  const Camera* camera = root.EventCamera();
  const float scale = root.ScaleFactor();
  const glm::mat4 m = rect.LocalToWorldMatrix();
  const bool glow = IsGlowMaterial(image.Material());
  const glm::vec4 tint = image.TransitionTint();
  // Applied by hand to each quad together with the tint, because the colours come from the mesh
  // here and not from FinalColor.
  const float alpha = image.RenderAlpha() * CanvasGroup::EffectiveAlpha(image.GetSceneObject());
  // The glow rings the graphic's outline once, under every quad (a sliced
  // sprite's nine quads share one halo).
  if (glow && !insideGlow_) {
    // Starts inverted so the first vertex sets all four edges. A mesh without a full quad leaves
    // it inverted, but strongest then stays 0 and no halo is drawn.
    ClipRect outline{1e30f, 1e30f, -1e30f, -1e30f};
    float strongest = 0.0f;
    for (size_t i = 0; i + 3 < mesh_.size(); i += 4) {
      // The halo follows the most opaque quad, so it fades with the graphic and vanishes when
      // every quad is transparent.
      strongest = std::max(strongest, mesh_[i].color.a * tint.a * alpha);
      for (size_t k = i; k < i + 4; ++k) {
        const glm::vec2 s = RectTransformUtility::WorldToScreenPoint(
            camera, glm::vec3(m * glm::vec4(mesh_[k].position, 0.0f, 1.0f)));
        outline = {std::min(outline.x0, s.x), std::min(outline.y0, s.y), std::max(outline.x1, s.x),
                   std::max(outline.y1, s.y)};
      }
    }
    if (strongest > 0.0f) {
      DrawGlowHalo(outline, strongest, scale, clip, r);
      // Visit reads this after the object's own graphics are drawn, to keep halos off its
      // descendants.
      drewHalo_ = true;
    }
  }
  // Each four vertices are a quad, drawn over its screen bounds with the
  // texture window its coordinates span.
  for (size_t i = 0; i + 3 < mesh_.size(); i += 4) {
    ClipRect b{1e30f, 1e30f, -1e30f, -1e30f};
    glm::vec4 window{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t k = i; k < i + 4; ++k) {
      const UIVertex& v = mesh_[k];
      const glm::vec2 s = RectTransformUtility::WorldToScreenPoint(
          camera, glm::vec3(m * glm::vec4(v.position, 0.0f, 1.0f)));
      b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
      // With the glow material, uv0.x holds both texture coordinates packed into one number, so it
      // has to be unpacked before the window is measured.
      const glm::vec2 uv = glow ? UnpackGlowPair(v.uv0.x) : v.uv0;
      window = {std::min(window.x, uv.x), std::min(window.y, uv.y), std::max(window.z, uv.x),
                std::max(window.w, uv.y)};
    }
    // The first vertex's colour stands for the whole quad; differences between its corners are not
    // drawn.
    glm::vec4 color = mesh_[i].color * tint;
    color.a *= alpha;
    if (color.a <= 0.0f)
      continue;
    DrawSprite(sprite, b, color, image, scale, clip, r, window);
  }
}

void UiDrawer::DrawWorldLabels(const std::vector<WorldLabelDraw>& labels, IRenderer& r) {
  if (labels.empty())
    return;
  ITextEngine& engine = ITextEngine::Instance();
  for (const WorldLabelDraw& label : labels) {
    if (label.text == nullptr)
      continue;
    const std::string_view text = *label.text;
    float width = 0.0f;
    // The whole width is needed before anything is drawn, to centre the text: a label 40 wide at x
    // = 100 starts at x = 80. DecodeUtf8 moves i on, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();)
      width += engine.Advance(DecodeUtf8(text, i), label.fontSize);
    const float baseY = label.screen.y - engine.Ascender(label.fontSize) * 0.5f;
    const glm::vec4 shadow(0.0f, 0.0f, 0.0f, label.color.a * 0.8f);
    // The shadow of the whole text goes down before any letter, so no letter is darkened by its
    // neighbour's shadow.
    for (int pass = 0; pass < 2; ++pass) {
      float penX = label.screen.x - width * 0.5f;
      for (size_t i = 0; i < text.size();) {
        const char32_t code = DecodeUtf8(text, i);
        const float advance = engine.Advance(code, label.fontSize);
        const GlyphBitmap& bm = glyphs_.Get(engine, code, label.fontSize);
        if (bm.width > 0) {
          CoverageBitmap cov{bm.width, bm.height, bm.coverage.data()};
          // Shifts the shadow one pixel right and one down; the letters themselves are not
          // shifted.
          const int off = pass == 0 ? 1 : 0;
          r.DrawCoverage(cov, static_cast<int>(std::lround(penX)) + bm.left + off,
                         static_cast<int>(std::lround(baseY)) + bm.top - 1 - off,
                         pass == 0 ? shadow : label.color, {});
        }
        penX += advance;
      }
    }
  }
}

// Draws one graphic inside a clip that Visit has already narrowed. It leaves early, before any
// sprite lookup or text layout, when there is no rectangle, when the final colour is transparent
// or when the screen bounds lie outside the clip.
void UiDrawer::DrawGraphic(Graphic& g, const Canvas& canvas, const ClipRect& clip, IRenderer& r) {
  RectTransform* rect = g.GetRect();
  if (rect == nullptr)
    return;
  const glm::vec4 color = g.FinalColor();
  if (color.a <= 0.0f)
    return;
  Canvas& root = const_cast<Canvas&>(canvas);
  const Camera* camera = root.EventCamera();
  const ClipRect b = RectTransformUtility::ScreenBounds(*rect, camera);
  if (IsCulledBy(b, clip))
    return;
  const float scale = root.ScaleFactor();
  if (auto* image = dynamic_cast<Image*>(&g)) {
    // The shared pointer keeps the sprite alive while quads hold a raw pointer to its texture.
    std::shared_ptr<const Sprite> sprite = image->GetSprite();
    // A sprite set directly wins over a named one. A name that can't be resolved draws nothing,
    // while an image with neither is drawn as a plain rectangle in its colour.
    if (!sprite && image->SpriteName().IsSet()) {
      if (sprites_ == nullptr)
        return;
      sprite = sprites_->FindSprite(image->SpriteName().Path());
      if (!sprite)
        return;
    }
    Sprite plain;
    if (!sprite)
      plain.width = plain.height = 1.0f;
    const Sprite& shown = sprite ? *sprite : plain;
    if (HasMeshModifier(g))
      DrawModifiedMesh(*image, shown, canvas, clip, r);
    else
      DrawSprite(shown, b, color, *image, scale, clip, r);
    return;
  }
  if (auto* raw = dynamic_cast<RawImage*>(&g)) {
    Quad q;
    q.x0 = b.x0;
    q.y0 = b.y0;
    q.x1 = b.x1;
    q.y1 = b.y1;
    q.color = color;
    q.texture = raw->ShownTexture();
    const glm::vec4 uv = raw->UvRect();
    q.uv = {uv.x, uv.y, uv.x + uv.z, uv.y + uv.w};
    q.clip = clip;
    // A camera's picture is mostly empty: the software renderer passes over
    // the parts nothing drew on.
    const Camera* source = raw->SourceCamera();
    const RenderTexture* target = source != nullptr ? source->TargetTexture() : nullptr;
    auto* software = dynamic_cast<SoftwareRenderer*>(&r);
    // The blank tiles describe the render target only, so the shortcut is taken just when the quad
    // really shows that target's pixels.
    if (target != nullptr && software != nullptr && q.texture == &target->Pixels())
      software->DrawQuad(q, target->Renderer().BlankTilesOfTarget());
    else
      r.DrawQuad(q);
    return;
  }
  if (auto* label = dynamic_cast<TextLabel*>(&g)) {
    const TextLayoutResult& l = label->Layout();
    ITextEngine& engine = ITextEngine::Instance();
    const Rect local = rect->GetRect();
    // Layout units map to pixels by the rectangle's screen size.
    const float sx = local.width > 0.0f ? (b.x1 - b.x0) / local.width : scale;
    const float sy = local.height > 0.0f ? (b.y1 - b.y0) / local.height : scale;
    // Cuts only what is drawn; the layout was made for the whole text, so revealing it letter by
    // letter doesn't move the lines.
    const size_t shown =
        std::min(l.placed.size(), static_cast<size_t>(std::max(0, label->MaxVisibleCharacters())));
    for (size_t i = 0; i < shown; ++i) {
      // Characters and placements run in parallel, so one index serves both.
      const RichChar& c = l.rich.chars[i];
      const PlacedChar& p = l.placed[i];
      const float penX = b.x0 + p.x * sx;
      const float baseY = b.y0 + p.baseline * sy;
      if (c.sprite >= 0) {
        const RichSprite& rs = l.rich.sprites[static_cast<size_t>(c.sprite)];
        std::shared_ptr<const Sprite> s =
            sprites_ != nullptr ? sprites_->FindSprite(rs.name) : nullptr;
        if (!s)
          continue;
        Quad q;
        q.x0 = penX;
        q.x1 = penX + p.advance * sx;
        // Inline sprites hang a fifth of their size below the baseline: size 20 at scale 1 spans
        // from 4 below to 16 above.
        q.y0 = baseY - p.size * 0.2f * sy;
        q.y1 = q.y0 + p.size * sy;
        // An untinted sprite keeps its own colours but still fades with the label.
        q.color = rs.tint ? color * c.color : glm::vec4(1, 1, 1, color.a);
        q.texture = s->texture.get();
        q.bilinear = true;
        q.clip = clip;
        r.DrawQuad(q);
        continue;
      }
      if (c.code == ' ' || c.code == '\n')
        continue;
      // Small capitals are mapped for ASCII letters only; other letters keep their own glyph.
      const char32_t shownCode =
          c.smallCaps && c.code >= 'a' && c.code <= 'z' ? c.code - 'a' + 'A' : c.code;
      // The glyph is requested at its final pixel size, so the bitmap is drawn without scaling.
      const GlyphBitmap& bm = glyphs_.Get(engine, shownCode, p.size * sy);
      if (bm.width == 0)
        continue;
      CoverageBitmap cov{bm.width, bm.height, bm.coverage.data()};
      r.DrawCoverage(cov, static_cast<int>(std::lround(penX)) + bm.left,
                     static_cast<int>(std::lround(baseY)) + bm.top - 1, color * c.color, clip);
    }
  }
}

// Draws an object and then its subtree. The clip and sorting order are passed by value, so what a
// child changes never reaches its siblings; an inactive object hides everything below it.
void UiDrawer::Visit(SceneObject& o,
                     const Canvas& canvas,
                     ClipRect clip,
                     int sortingOrder,
                     const SpriteClip* sprites,
                     IRenderer& r) {
  if (!o.IsAlive() || !o.ActiveInHierarchy())
    return;
  if (const Canvas* own = o.GetComponent<Canvas>();
      own != nullptr && own->IsActiveAndEnabled() && own->OverrideSorting())
    sortingOrder = own->OwnSortingOrder();
  Camera* camera = const_cast<Canvas&>(canvas).EventCamera();
  ClipRect childClip = clip;
  bool hideOwn = false;
  if (ClipsChildren(o)) {
    // Only the children get the narrowed clip; the object's own graphics keep the one it was
    // given.
    childClip = clip.Intersect(RectTransformUtility::ScreenBounds(*o.GetRectTransform(), camera));
    const Mask* m = o.GetComponent<Mask>();
    hideOwn = m != nullptr && m->IsActiveAndEnabled() && !m->ShowMaskGraphic();
  }
  // Must be reset for each object, or a halo drawn by an earlier sibling would suppress the glow
  // in this subtree.
  drewHalo_ = false;
  if (!hideOwn) {
    ClipRect ownClip = clip;
    // Walks the masks from the nearest outwards. Each one that covers this sorting order narrows
    // the clip further, so nested masks intersect.
    for (const SpriteClip* s = sprites; s != nullptr; s = s->next)
      if (s->mask->Masks(sortingOrder))
        ownClip = ownClip.Intersect(s->rect);
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
      if (g != nullptr && g->IsActiveAndEnabled())
        DrawGraphic(*g, canvas, ownClip, r);
    }
  }
  if (childClip.Empty())
    return;
  // Sprite masks among the children mask everything below this object.
  SpriteClip here[cSpriteMasksPerObject]{};
  const SpriteClip* childSprites = sprites;
  size_t masks = 0;
  // Masks are collected before any child is visited, so a mask also affects siblings that come
  // before it. Those past the fixed limit are not collected.
  for (size_t i = 0; i < o.ChildCount() && masks < cSpriteMasksPerObject; ++i) {
    const SceneObject& child = o.Child(i);
    const SpriteMask* m = child.GetComponent<SpriteMask>();
    if (m == nullptr || !m->IsActiveAndEnabled() || child.GetRectTransform() == nullptr)
      continue;
    here[masks] = {RectTransformUtility::ScreenBounds(*child.GetRectTransform(), camera), m,
                   childSprites};
    childSprites = &here[masks++];
  }
  const bool wasInsideGlow = insideGlow_;
  // drewHalo_ has to be folded in before the loop, since every child visit resets it. The old
  // value is put back afterwards so the object's siblings can glow.
  insideGlow_ = insideGlow_ || drewHalo_;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    Visit(o.Child(i), canvas, childClip, sortingOrder, childSprites, r);
  insideGlow_ = wasInsideGlow;
}

void UiDrawer::Draw(const std::vector<Canvas*>& canvases, IRenderer& renderer) {
  order_.clear();
  // Nested canvases are left out here because the walk from their root reaches them.
  for (Canvas* c : canvases)
    if (c->IsAlive() && c->IsActiveAndEnabled() && c->IsRootCanvas())
      order_.push_back(c);
  // Insertion sort: stable, and no allocation.
  for (size_t i = 1; i < order_.size(); ++i)
    for (size_t j = i; j > 0; --j) {
      const Canvas& a = *order_[j - 1];
      const Canvas& b = *order_[j];
      // Strict comparisons keep equal canvases in the order given. A camera canvas of order 5, an
      // overlay of order 0 and a camera canvas of order 2 come out as camera 2, camera 5, overlay
      // 0.
      const bool after =
          RenderRank(a) > RenderRank(b) ||
          (RenderRank(a) == RenderRank(b) && a.OwnSortingOrder() > b.OwnSortingOrder());
      if (!after)
        break;
      std::swap(order_[j - 1], order_[j]);
    }
  for (Canvas* c : order_)
    Visit(c->GetSceneObject(), *c, ClipRect{}, c->OwnSortingOrder(), nullptr, renderer);
}

Texture UiDrawer::RenderToImage(int width, int height, glm::vec4 clearColor) {
  SoftwareRenderer renderer;
  renderer.BeginFrame(width, height, clearColor);
  // Without a current registry there are no canvases to draw, and the image holds just the clear
  // colour.
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current())
    Draw(registry->Canvases(), renderer);
  renderer.EndFrame();
  return renderer.Target();
}

}  // namespace Engine
