#pragma once
// ClientDrawing: how the client's frames are drawn, one set-up for every
// picture of a run, so the window and the watch command's files show the
// same bytes. While it lives:
//   - the UI drawer finds sprites in the content ("Sprites/<name>");
//   - every label measures and draws through the FreeType text engine on
//     the font the content ships ("Fonts/DejaVuSans"), so text is laid out
//     as it is drawn. A font that cannot be read is reported ("Font", once)
//     and the labels keep the engine they had;
//   - while SetDrawing(true), the runtime draws each frame into its software
//     renderer (Renderer()): the world through the camera the world drawer
//     follows (the camera rig's main camera), the world's labels, the UI
//     over them and the GUI pass over everything (Runtime.h, step 17).
// Headless runs that draw nothing make none and keep the fake text engine.
// What it installed is put back on destruction (what was there before it).
// Main thread only.
#include <memory>

#include "engine/render/ISpriteSource.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/FreeTypeTextEngine.h"

namespace Engine {
class Runtime;
}

namespace CoreGame::App {

class ClientDrawing {
 public:
  static constexpr const char* cFontResource = "Fonts/DejaVuSans";

  explicit ClientDrawing(Engine::Runtime& runtime);
  ~ClientDrawing();
  ClientDrawing(const ClientDrawing&) = delete;
  ClientDrawing& operator=(const ClientDrawing&) = delete;

  // Whether the runtime draws its frames into Renderer(); off leaves the
  // runtime drawing nothing (unless someone else's renderer was set since).
  void SetDrawing(bool on);
  bool IsDrawing() const;

  const Engine::SoftwareRenderer& Renderer() const { return renderer_; }
  // True when the labels use the shipped font.
  bool HasFont() const { return fontInstalled_; }

 private:
  Engine::Runtime& runtime_;
  Engine::SoftwareRenderer renderer_;
  Engine::ContentSpriteSource sprites_;
  Engine::ISpriteSource* previousSprites_ = nullptr;
  Engine::FreeTypeTextEngine font_;
  Engine::ITextEngine* previousText_ = nullptr;
  bool fontInstalled_ = false;
};

}  // namespace CoreGame::App
