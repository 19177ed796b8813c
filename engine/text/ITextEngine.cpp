#include "engine/text/ITextEngine.h"

#include <algorithm>

#include "engine/text/FakeTextEngine.h"

namespace Engine {

namespace {
ITextEngine* g_installed = nullptr;
}  // namespace

bool FakeTextEngine::HasGlyph(char32_t code) {
  return std::find(missing_.begin(), missing_.end(), code) == missing_.end();
}

void ITextEngine::SetInstance(ITextEngine* engine) {
  g_installed = engine;
}

ITextEngine& ITextEngine::Instance() {
  static FakeTextEngine fallback;
  return g_installed != nullptr ? *g_installed : fallback;
}

}  // namespace Engine
