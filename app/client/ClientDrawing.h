#pragma once
// ClientDrawing: what the client sets up once it draws. While it lives:
//   - the runtime draws each frame into a software renderer (Renderer());
//   - the UI drawer finds sprites in the content ("Sprites/<name>");
//   - every label measures and draws through the FreeType text engine on
//     the font the content ships ("Fonts/DejaVuSans"), so text is laid out
//     as it is drawn. A font that cannot be read is reported ("Font", once)
//     and the labels keep the engine they had.
// Headless runs (and tests) make none and keep the fake text engine.
// Everything is put back on destruction. One at a time; main thread only.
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

  const Engine::SoftwareRenderer& Renderer() const { return renderer_; }
  // True when the labels use the shipped font.
  bool HasFont() const { return fontInstalled_; }

 private:
  Engine::Runtime& runtime_;
  Engine::SoftwareRenderer renderer_;
  Engine::ContentSpriteSource sprites_;
  Engine::FreeTypeTextEngine font_;
  Engine::ITextEngine* previousText_ = nullptr;
  bool fontInstalled_ = false;
};

}  // namespace CoreGame::App
