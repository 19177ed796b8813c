#pragma once
// Gui: the immediate-mode GUI stand-in for developer overlays.
//
// Once per frame (the GUI pass, step 16 of Runtime.h) every registered
// handler's OnGUI runs, in registration order; what they call is recorded
// as a flat list of rows, labels, buttons, areas and scroll views (Records(),
// for tests), and drawn over the UI when the frame is drawn. A handler is
// held weakly: one whose life state is gone is skipped and dropped.
//
// Coordinates are GUI pixels: origin at the top-left of the screen, y down.
// Placement: Label(rect, ...) draws where it is told; the layout calls
// (LayoutLabel, LayoutButton) stack inside the innermost group: an area or
// a scroll view stacks top to bottom at its full width; a horizontal row
// places its elements left to right, each as wide as asked, or the rest of
// the row when it expands, as high as the row. A scroll view takes the rest
// of its group's height, clips its content and moves it up by the scroll
// offset, which the pointer's wheel over the view changes (kept between 0
// and the content's height less the view's, as measured in the last pass).
// A button reports true in the pass of the frame in which a pointer was
// released over it (inside any clip). The background colour tints every
// background drawn after it is set, until it is set again; it starts white
// in every pass. Outside a pass the calls record nothing useful. With no
// handlers a pass and its drawing allocate nothing.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/IRenderer.h"
#include "engine/scene/LifeToken.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/ITextEngine.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Input;

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

struct GuiStyle {
  std::string name;
  float fontSize = 14.0f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = false;
  bool richText = false;
  glm::vec4 textColor{1.0f};
  // The style's normal background: a plain colour, or none.
  bool hasBackground = false;
  glm::vec4 background{1.0f};
  float fixedWidth = 0.0f;  // 0: not fixed
  float padding = 4.0f;
};

// The styles a skin offers; copies of them are what overlays adjust.
struct GuiSkin {
  GuiStyle box, label, button, textField, verticalScrollbar, verticalScrollbarThumb;
  static const GuiSkin& Default();
};

enum class GuiRecordKind : uint8_t {
  BeginArea,
  EndArea,
  BeginHorizontal,
  EndHorizontal,
  Label,
  Button,
  BeginScrollView,
  EndScrollView,
};

struct GuiRecord {
  GuiRecordKind kind = GuiRecordKind::Label;
  std::string text;
  GuiRect rect;
  GuiStyle style;
  glm::vec4 backgroundColor{1.0f};
  glm::vec2 scroll{0.0f};   // scroll views: the offset after this pass's input
  bool pressed = false;     // buttons
  GuiStyle thumb;           // scroll views: the thumb's style
  float contentHeight = 0;  // scroll views, on EndScrollView
};

struct GuiLayoutOptions {
  bool expandWidth = false;
  bool expandHeight = false;
  float width = 0.0f;   // 0: the style's fixed width, else natural
  float height = 0.0f;  // 0: natural (one line of the style's font)
};

class IGuiHandler {
 public:
  virtual ~IGuiHandler() = default;
  virtual void OnGUI() = 0;
};

class Gui {
 public:
  // `glyphs` (the runtime's) outlives the GUI.
  explicit Gui(GlyphCache& glyphs);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // The current runtime's GUI (null without one).
  static Gui* Current();

  void AddHandler(IGuiHandler& handler, std::shared_ptr<const LifeState> life);
  void RemoveHandler(const IGuiHandler& handler);
  size_t HandlerCount() const { return handlers_.size(); }

  // One pass: records cleared, then every live handler's OnGUI.
  void RunPass(int screenWidth, int screenHeight, const Input* input);
  const std::vector<GuiRecord>& Records() const { return records_; }
  // The last pass's records, over whatever the renderer holds.
  void Draw(IRenderer& renderer, ITextEngine& text);

  // ---- inside a pass ----
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  GuiSkin& Skin() { return skin_; }
  void SetBackgroundColor(glm::vec4 color) { background_ = color; }
  glm::vec4 BackgroundColor() const { return background_; }

  void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
  // The height `text` takes in `style` at `width` (wrapping when the style does).
  float CalcHeight(std::string_view text, const GuiStyle& style, float width) const;

  void BeginArea(const GuiRect& rect, const GuiStyle& style);
  void EndArea();
  void BeginHorizontal(const GuiLayoutOptions& options);
  void EndHorizontal();
  void LayoutLabel(std::string_view text,
                   const GuiStyle& style,
                   const GuiLayoutOptions& options = {});
  bool LayoutButton(std::string_view text,
                    const GuiStyle& style,
                    const GuiLayoutOptions& options = {});
  // Returns the scroll offset after this pass's wheel input; the thumb is
  // drawn in the skin's current verticalScrollbarThumb.
  glm::vec2 BeginScrollView(glm::vec2 scroll, const GuiStyle& verticalBar);
  void EndScrollView();

 private:
  struct Group {
    GuiRect rect;
    bool horizontal = false;
    float cursorX = 0, cursorY = 0;  // next free position
    bool scroll = false;
    size_t scrollRecord = 0;
    size_t scrollOrdinal = 0;
    float contentTop = 0;
  };
  struct Handler {
    IGuiHandler* handler;
    std::shared_ptr<const LifeState> life;
  };

  GuiRect NextRect(const GuiStyle& style, const GuiLayoutOptions& options);
  bool ReleasedInside(const GuiRect& rect) const;
  void DrawText(IRenderer& r, ITextEngine& text, const GuiRecord& rec, const ClipRect& clip);

  std::vector<Handler> handlers_;
  std::vector<GuiRecord> records_;
  std::vector<Group> groups_;
  std::vector<GuiRect> clips_;
  std::vector<ClipRect> drawClips_;
  std::vector<float> scrollContent_;  // by scroll view ordinal, last pass
  size_t scrollOrdinal_ = 0;
  GuiSkin skin_;
  glm::vec4 background_{1.0f};
  int width_ = 0, height_ = 0;
  const Input* input_ = nullptr;
  GlyphCache& glyphs_;
  TextLayoutResult layout_;
};

}  // namespace Engine
