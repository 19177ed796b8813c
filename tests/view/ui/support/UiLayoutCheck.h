#pragma once
// UiLayoutCheck: what a player sees wrong on a laid-out UI tree, found by
// rule over every shown element below a root (active in the hierarchy, its
// graphics drawn: enabled, not fully transparent, not wholly outside a mask
// above them). The labels are measured by their own layout, so through the
// text engine installed for them (the client's font, when it draws).
//
// The rules:
//  - TextFits: a shown text fits its rect, and no line break falls inside a
//    word (a word wider than its rect is a fault, not a wrap);
//  - TextUncovered: no graphic of a sibling drawn after the label (or after
//    one of its parents) lies over its text, unless that sibling is a layer
//    over the whole of their parent (a dim layer, a modal panel);
//  - ImageShowsSprite: a shown image draws a sprite that exists; an image
//    without a sprite draws the default white square, so a plain panel
//    says so by giving its fill a colour of its own (not white); and a
//    picture (an image whose object's name holds "Icon", "Picture" or
//    "Portrait") that still draws one of the toolkit's plain shapes
//    (SetPlaceholderSprites) shows an empty shape where its picture belongs;
//  - ButtonShows: a button shows a label that stands out from its
//    background, or an icon (an image with a sprite not drawn sliced: a
//    sliced sprite is a background);
//  - TextFromTables: a shown text is the translation of its text id (an id
//    without a translation is a fault), or data, never the text its template
//    wrote (TemplateTexts: the texts templates write into labels that have
//    no text id, by the label's object name);
//  - SiblingsApart: two shown siblings the template places apart do not
//    overlap in part (one holding the other is a layer or a frame). What
//    the template places apart is what a reference check saw apart (the
//    layout it was made for: SetReference); a pair the reference never saw
//    counts as apart.
// Each finding names the element by its path below the root (object names
// joined by '/').
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/ISpriteSource.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/localization/UI_LocalizedText.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"

namespace UiTest {

enum class eLayoutRule {
  TextFits,
  TextUncovered,
  ImageShowsSprite,
  ButtonShows,
  TextFromTables,
  SiblingsApart,
};

inline const char* ToString(eLayoutRule rule) {
  switch (rule) {
    case eLayoutRule::TextFits:
      return "TextFits";
    case eLayoutRule::TextUncovered:
      return "TextUncovered";
    case eLayoutRule::ImageShowsSprite:
      return "ImageShowsSprite";
    case eLayoutRule::ButtonShows:
      return "ButtonShows";
    case eLayoutRule::TextFromTables:
      return "TextFromTables";
    case eLayoutRule::SiblingsApart:
      return "SiblingsApart";
  }
  return "?";
}

struct LayoutFinding {
  std::string path;
  eLayoutRule rule;
  std::string detail;
};

// Label object name -> the texts templates write into such labels.
using TemplateTexts = std::map<std::string, std::set<std::string>, std::less<>>;

// Adds the texts the template data `node` (a template's or a scene's JSON)
// writes into its labels; a node without a name is named `rootName`.
inline void CollectTemplateTexts(const nlohmann::json& node,
                                 TemplateTexts& into,
                                 const std::string& rootName = {}) {
  if (node.is_array()) {
    for (const nlohmann::json& item : node)
      CollectTemplateTexts(item, into);
    return;
  }
  if (!node.is_object())
    return;
  const auto components = node.find("components");
  if (components != node.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (!component.is_object() || component.value("type", "") != "TextLabel")
        continue;
      const auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object())
        continue;
      const auto text = fields->find("text");
      if (text != fields->end() && text->is_string() && !text->get<std::string>().empty())
        into[node.value("name", rootName)].insert(text->get<std::string>());
    }
  }
  for (const auto& [key, value] : node.items())
    if (key != "components")
      CollectTemplateTexts(value, into);
}

class UiLayoutCheck {
 public:
  // `sprites` resolves sprite names (null: a named sprite counts as found);
  // `templateTexts` may be null (TextFromTables then checks text ids only).
  UiLayoutCheck(Engine::ISpriteSource* sprites, const TemplateTexts* templateTexts)
      : sprites_(sprites), templateTexts_(templateTexts) {}

  // Slack, in canvas units, for edges that touch.
  static constexpr float cSlack = 1.0f;

  // The sprites that are plain shapes, no picture.
  void SetPlaceholderSprites(std::set<std::string, std::less<>> names) {
    placeholders_ = std::move(names);
  }

  // While on, checks report no overlapping siblings but learn them as
  // placed together.
  void SetReference(bool on) { reference_ = on; }

  std::vector<LayoutFinding> Check(Engine::SceneObject& root) {
    findings_.clear();
    localized_.clear();
    root_ = &root;
    if (!root.ActiveInHierarchy())
      return findings_;
    CollectLocalized(root);
    Visit(root, root.Name(), false);
    return findings_;
  }

  struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Empty() const { return max.x - min.x <= 0.0f || max.y - min.y <= 0.0f; }
    // Sharing more than `slack` along both axes.
    bool Meets(const Box& o, float slack = cSlack) const {
      return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > slack &&
             std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > slack;
    }
    bool Holds(const Box& o, float slack = cSlack) const {
      return o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.max.x <= max.x + slack &&
             o.max.y <= max.y + slack;
    }
  };

  static Box BoxOf(const Engine::SceneObject& object) {
    const Engine::RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr)
      return {};
    const auto corners = rect->GetWorldCorners();
    Box box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& corner : corners) {
      box.min = glm::min(box.min, glm::vec2(corner));
      box.max = glm::max(box.max, glm::vec2(corner));
    }
    return box;
  }

  // Where the label's text lies, in the same space as BoxOf.
  static Box TextBoxOf(Engine::TextLabel& label) {
    const Engine::RectTransform* rect = label.GetRect();
    if (rect == nullptr)
      return {};
    const Engine::Rect local = rect->GetRect();
    const Box whole = BoxOf(label.GetSceneObject());
    if (local.width <= 0.0f || local.height <= 0.0f)
      return whole;
    const Engine::Rect text = label.TextBounds();
    const glm::vec2 scale = (whole.max - whole.min) / local.Size();
    return {whole.min + (text.Min() - local.Min()) * scale,
            whole.min + (text.Max() - local.Min()) * scale};
  }

 private:
  static bool HasVisibleText(Engine::TextLabel& label) {
    for (const Engine::RichChar& c : label.Layout().rich.chars)
      if (c.sprite >= 0 || (c.code != ' ' && c.code != '\n'))
        return true;
    return false;
  }
  static bool HasLetter(std::string_view text) {
    for (const char c : text)
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
          (static_cast<unsigned char>(c) >= 0xC0))
        return true;
    return false;
  }
  static bool IsWhite(const glm::vec4& c) { return c.r >= 0.99f && c.g >= 0.99f && c.b >= 0.99f; }
  static float Luma(const glm::vec3& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

  // A graphic drawn: enabled, not transparent, with an area, not wholly
  // outside a mask above it.
  bool Drawn(const Engine::Graphic& graphic) const {
    if (!graphic.IsEnabled() || graphic.FinalColor().a <= 0.02f)
      return false;
    const Box box = BoxOf(graphic.GetSceneObject());
    if (box.Empty())
      return false;
    for (const Engine::SceneObject* up = graphic.GetSceneObject().Parent(); up != nullptr;
         up = up->Parent()) {
      if (up->GetComponent<Engine::Mask>() == nullptr &&
          up->GetComponent<Engine::RectMask2D>() == nullptr)
        continue;
      if (!BoxOf(*up).Meets(box, 0.0f))
        return false;
      if (up == root_)
        break;
    }
    return true;
  }

  // A drawn graphic at or below `object`.
  bool ShowsSomething(const Engine::SceneObject& object) const {
    if (!object.ActiveInHierarchy())
      return false;
    std::vector<Engine::Graphic*> graphics;
    object.GetComponents(graphics);
    for (Engine::Graphic* g : graphics) {
      auto* label = dynamic_cast<Engine::TextLabel*>(g);
      if (Drawn(*g) && (label == nullptr || HasVisibleText(*label)))
        return true;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (ShowsSomething(object.Child(i)))
        return true;
    return false;
  }

  std::shared_ptr<const Engine::Sprite> SpriteOf(const Engine::Image& image, bool& named) const {
    named = image.SpriteName().IsSet();
    if (image.GetSprite() != nullptr)
      return image.GetSprite();
    if (!named || sprites_ == nullptr)
      return nullptr;
    return sprites_->FindSprite(image.SpriteName().Path());
  }

  // The sprite's mean colour where it is opaque (white without pixels).
  glm::vec3 MeanColour(const Engine::Sprite& sprite) {
    if (!sprite.texture || sprite.texture->Empty())
      return glm::vec3(1.0f);
    const auto found = means_.find(&sprite);
    if (found != means_.end())
      return found->second;
    const Engine::Texture& t = *sprite.texture;
    glm::dvec3 sum(0.0);
    double weight = 0.0;
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
      const double a = t.rgba[i + 3] / 255.0;
      sum += glm::dvec3(t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]) * (a / 255.0);
      weight += a;
    }
    const glm::vec3 mean = weight > 0.0 ? glm::vec3(sum / weight) : glm::vec3(1.0f);
    means_[&sprite] = mean;
    return mean;
  }

  void Add(const std::string& path, eLayoutRule rule, std::string detail) {
    findings_.push_back({path, rule, std::move(detail)});
  }

  void CollectLocalized(Engine::SceneObject& root) {
    std::vector<CoreGame::UI_LocalizedTMPBase*> tmp;
    root.GetComponentsInChildren(tmp, true);
    for (auto* l : tmp)
      if (l->textComp.Get() != nullptr)
        localized_[l->textComp.Get()] = l->TextId();
    std::vector<Kelvra::Game::UI::UI_LocalizedTextBase*> base;
    root.GetComponentsInChildren(base, true);
    for (auto* l : base)
      if (l->textComp.Get() != nullptr)
        localized_[l->textComp.Get()] = l->TextId();
  }

  void Visit(Engine::SceneObject& object, const std::string& path, bool inButton) {
    if (!object.ActiveInHierarchy())
      return;
    if (auto* label = object.GetComponent<Engine::TextLabel>();
        label != nullptr && Drawn(*label) && HasVisibleText(*label)) {
      CheckTextFits(*label, path);
      CheckUncovered(*label, path);
      CheckFromTables(*label, path);
    }
    if (auto* image = object.GetComponent<Engine::Image>(); image != nullptr && Drawn(*image))
      CheckImage(*image, path);
    auto* button = object.GetComponent<Engine::Button>();
    if (button != nullptr && button->IsEnabled() && !inButton)
      CheckButton(*button, path);
    CheckSiblings(object, path);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
      Engine::SceneObject& child = object.Child(i);
      Visit(child, path + "/" + child.Name(), inButton || button != nullptr);
    }
  }

  void CheckTextFits(Engine::TextLabel& label, const std::string& path) {
    const Engine::TextLayoutResult& laid = label.Layout();
    const Engine::Rect local = label.GetRect()->GetRect();
    const auto& chars = laid.rich.chars;
    for (const Engine::TextLine& line : laid.lines) {
      if (line.first <= 0 || line.first >= static_cast<int>(chars.size()))
        continue;
      const Engine::RichChar& before = chars[static_cast<size_t>(line.first - 1)];
      const Engine::RichChar& first = chars[static_cast<size_t>(line.first)];
      if (before.sprite < 0 && first.sprite < 0 && before.code != ' ' && before.code != '\n' &&
          first.code != ' ') {
        Add(path, eLayoutRule::TextFits, "breaks a word: \"" + label.Text() + "\"");
        return;
      }
    }
    float widest = 0.0f, height = 0.0f;
    for (const Engine::TextLine& line : laid.lines) {
      widest = std::max(widest, line.width);
      height += line.height;
    }
    // The last line's glyphs, not its leading, must fit.
    if (!laid.lines.empty())
      height -= laid.lines.back().height - label.FontSize();
    if (widest > local.width + cSlack || height > local.height + cSlack) {
      Add(path, eLayoutRule::TextFits,
          "\"" + label.Text() + "\" needs " + Size(widest, height) + " in " +
              Size(local.width, local.height));
    }
  }

  static std::string Size(float w, float h) {
    return std::to_string(static_cast<int>(std::lround(w))) + "x" +
           std::to_string(static_cast<int>(std::lround(h)));
  }

  // The first drawn graphic at or below `object` over `box`.
  const Engine::SceneObject* Over(Engine::SceneObject& object, const Box& box) const {
    if (!object.ActiveInHierarchy())
      return nullptr;
    std::vector<Engine::Graphic*> graphics;
    object.GetComponents(graphics);
    for (Engine::Graphic* g : graphics) {
      if (!Drawn(*g))
        continue;
      auto* label = dynamic_cast<Engine::TextLabel*>(g);
      if (label != nullptr && !HasVisibleText(*label))
        continue;
      const Box over = label != nullptr ? TextBoxOf(*label) : BoxOf(object);
      if (over.Meets(box))
        return &object;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (const Engine::SceneObject* found = Over(object.Child(i), box))
        return found;
    return nullptr;
  }

  void CheckUncovered(Engine::TextLabel& label, const std::string& path) {
    const Box text = TextBoxOf(label);
    if (text.Empty())
      return;
    for (Engine::SceneObject* self = &label.GetSceneObject(); self != root_ && self->Parent();
         self = self->Parent()) {
      Engine::SceneObject& parent = *self->Parent();
      const Box parentBox = BoxOf(parent);
      bool after = false;
      for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::SceneObject& sibling = parent.Child(i);
        if (&sibling == self) {
          after = true;
          continue;
        }
        if (!after || !sibling.ActiveInHierarchy())
          continue;
        if (!parentBox.Empty() && BoxOf(sibling).Holds(parentBox))
          continue;  // a layer over all of it
        if (const Engine::SceneObject* over = Over(sibling, text)) {
          Add(path, eLayoutRule::TextUncovered,
              "\"" + label.Text() + "\" under " + PathBelow(parent, *over));
          return;
        }
      }
    }
  }

  // `object`'s path from `from` (its ancestor) down, `from`'s name first.
  static std::string PathBelow(const Engine::SceneObject& from, const Engine::SceneObject& object) {
    std::string path = object.Name();
    for (const Engine::SceneObject* up = object.Parent(); up != nullptr && up != &from;
         up = up->Parent())
      path = up->Name() + "/" + path;
    return from.Name() + "/" + path;
  }

  void CheckFromTables(Engine::TextLabel& label, const std::string& path) {
    const auto id = localized_.find(&label);
    if (id != localized_.end()) {
      if (!id->second.empty() && !Kelvra::Game::LocalizationManager::IsHaveText(id->second))
        Add(path, eLayoutRule::TextFromTables, "text id \"" + id->second + "\" has no text");
      return;
    }
    if (templateTexts_ == nullptr || !HasLetter(label.Text()))
      return;
    const auto written = templateTexts_->find(label.GetSceneObject().Name());
    if (written != templateTexts_->end() && written->second.contains(label.Text()))
      Add(path, eLayoutRule::TextFromTables, "template text \"" + label.Text() + "\"");
  }

  void CheckImage(Engine::Image& image, const std::string& path) {
    bool named = false;
    const auto sprite = SpriteOf(image, named);
    if (sprite != nullptr) {
      const std::string_view name =
          !sprite->name.empty() ? std::string_view(sprite->name) : image.SpriteName().Path();
      const std::string& object = image.GetSceneObject().Name();
      const bool picture = object.find("Icon") != std::string::npos ||
                           object.find("Picture") != std::string::npos ||
                           object.find("Portrait") != std::string::npos;
      if (picture && placeholders_.contains(name))
        Add(path, eLayoutRule::ImageShowsSprite,
            "a plain \"" + std::string(name) + "\" where a picture belongs");
      return;
    }
    if (named)
      Add(path, eLayoutRule::ImageShowsSprite,
          "no sprite \"" + std::string(image.SpriteName().Path()) + "\"");
    else if (IsWhite(image.FinalColor()))
      Add(path, eLayoutRule::ImageShowsSprite, "a white square (no sprite)");
  }

  // The button's look behind its content: its target graphic's colour.
  glm::vec3 BackgroundOf(const Engine::Button& button) {
    const Engine::Graphic* back = button.TargetGraphic();
    if (back == nullptr)
      back = button.GetSceneObject().GetComponent<Engine::Image>();
    if (back == nullptr || !Drawn(*back))
      return glm::vec3(-1.0f);
    glm::vec3 colour = glm::vec3(back->FinalColor());
    if (const auto* image = dynamic_cast<const Engine::Image*>(back)) {
      bool named = false;
      if (const auto sprite = SpriteOf(*image, named))
        colour *= MeanColour(*sprite);
    }
    return colour;
  }

  // A legible label or an icon at or below `object`.
  bool ShowsLabelOrIcon(const Engine::SceneObject& object, const glm::vec3& backColour) {
    if (!object.ActiveInHierarchy())
      return false;
    if (auto* label = object.GetComponent<Engine::TextLabel>();
        label != nullptr && Drawn(*label) && HasVisibleText(*label)) {
      if (backColour.r < 0.0f ||
          std::abs(Luma(glm::vec3(label->FinalColor())) - Luma(backColour)) >= 0.2f)
        return true;
    }
    // A sprite drawn whole is an icon (the button's own, when it is one); a
    // sliced one is a background.
    if (auto* image = object.GetComponent<Engine::Image>(); image != nullptr && Drawn(*image)) {
      bool named = false;
      if (SpriteOf(*image, named) != nullptr && image->GetType() != Engine::Image::Type::Sliced)
        return true;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (ShowsLabelOrIcon(object.Child(i), backColour))
        return true;
    return false;
  }

  void CheckButton(Engine::Button& button, const std::string& path) {
    if (!ShowsSomething(button.GetSceneObject()))
      return;  // a transparent tap area
    if (!ShowsLabelOrIcon(button.GetSceneObject(), BackgroundOf(button)))
      Add(path, eLayoutRule::ButtonShows, "no label or icon a player can see");
  }

  void CheckSiblings(Engine::SceneObject& parent, const std::string& path) {
    struct Shown {
      Engine::SceneObject* object;
      Box box;
    };
    std::vector<Shown> shown;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      Engine::SceneObject& child = parent.Child(i);
      if (child.GetRectTransform() == nullptr || !ShowsSomething(child))
        continue;
      const Box box = BoxOf(child);
      if (!box.Empty())
        shown.push_back({&child, box});
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Box& a = shown[i].box;
        const Box& b = shown[j].box;
        if (!a.Meets(b) || a.Holds(b) || b.Holds(a))
          continue;
        const std::string first = path + "/" + shown[i].object->Name();
        std::string pair = first + "|" + shown[j].object->Name();
        if (reference_)
          together_.insert(std::move(pair));
        else if (!together_.contains(pair))
          Add(first, eLayoutRule::SiblingsApart, "overlaps " + shown[j].object->Name());
      }
  }

  Engine::ISpriteSource* sprites_;
  const TemplateTexts* templateTexts_;
  Engine::SceneObject* root_ = nullptr;
  std::vector<LayoutFinding> findings_;
  std::set<std::string, std::less<>> placeholders_;
  bool reference_ = false;
  std::set<std::string> together_;
  std::unordered_map<const Engine::TextLabel*, std::string> localized_;
  std::unordered_map<const Engine::Sprite*, glm::vec3> means_;
};

}  // namespace UiTest
