/*
 * Swaps the content's sprites and the shipped font in for the UI drawer's sprite source and the
 * shared text engine, and puts the former ones back on destruction, while the renderer is attached
 * and detached separately through SetDrawing.
 */
#include "app/client/ClientDrawing.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiDrawer.h"

namespace CoreGame::App {

ClientDrawing::ClientDrawing(Engine::Runtime& runtime)
    : runtime_(runtime), sprites_(runtime.GetResources()) {
  previousSprites_ = runtime_.Drawer().GetSpriteSource();
  runtime_.Drawer().SetSpriteSource(&sprites_);
  std::string error = "not found";
  if (auto bytes = runtime_.GetResources().LoadBytes(cFontResource)) {
    if (font_.Open(std::move(*bytes)))
      error.clear();
    else
      error = font_.Error();
  }
  if (!error.empty()) {
    Engine::ErrorReporter::Report(
        "Font", std::make_exception_ptr(std::runtime_error(std::string("Not read font '") +
                                                           cFontResource + "': " + error)));
    return;
  }
  // Reached only with a readable font. The old engine is noted before the swap, because the
  // destructor has no other way to find it.
  previousText_ = &Engine::ITextEngine::Instance();
  Engine::ITextEngine::SetInstance(&font_);
  fontInstalled_ = true;
}

ClientDrawing::~ClientDrawing() {
  if (fontInstalled_)
    Engine::ITextEngine::SetInstance(previousText_);
  // A source that someone else set since then stays; ours must go, as sprites_ dies with this
  // object.
  if (runtime_.Drawer().GetSpriteSource() == &sprites_)
    runtime_.Drawer().SetSpriteSource(previousSprites_);
  SetDrawing(false);
}

void ClientDrawing::SetDrawing(bool on) {
  if (on)
    runtime_.SetRenderer(&renderer_);
  else if (IsDrawing())
    runtime_.SetRenderer(nullptr);
}

bool ClientDrawing::IsDrawing() const {
  return runtime_.Renderer() == &renderer_;
}

}  // namespace CoreGame::App
