#include "engine/text/ITextEngine.h"

#include <algorithm>

#include "engine/text/FakeTextEngine.h"
#include "engine/text/TextLayout.h"

namespace Engine {

namespace {
ITextEngine* g_installed = nullptr;
}  // namespace

bool FakeTextEngine::HasGlyph(char32_t code) {
  return std::find(missing_.begin(), missing_.end(), code) == missing_.end();
}

void ITextEngine::SetInstance(ITextEngine* engine) {
  // The shared layouts are keyed by the engine's address and generation: an
  // engine made where a gone one was, at the same generation, would be
  // served the gone one's layouts. Another engine installed starts them over.
  if (engine != g_installed)
    TextMeasureCache::Shared().Clear();
  g_installed = engine;
}

ITextEngine& ITextEngine::Instance() {
  static FakeTextEngine fallback;
  return g_installed != nullptr ? *g_installed : fallback;
}

}  // namespace Engine
