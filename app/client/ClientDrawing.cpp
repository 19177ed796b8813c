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
  runtime_.SetRenderer(&renderer_);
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
  previousText_ = &Engine::ITextEngine::Instance();
  Engine::ITextEngine::SetInstance(&font_);
  fontInstalled_ = true;
}

ClientDrawing::~ClientDrawing() {
  if (fontInstalled_)
    Engine::ITextEngine::SetInstance(previousText_);
  runtime_.Drawer().SetSpriteSource(nullptr);
  runtime_.SetRenderer(nullptr);
}

}  // namespace CoreGame::App
