#include "app/client/WatchRecorder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/client/ClientDrawing.h"
#include "core/view/CameraManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/text/FreeTypeTextEngine.h"

namespace CoreGame::App {

namespace {

std::string FrameFileName(int64_t frame) {
  std::string digits = std::to_string(frame);
  if (digits.size() < 6)
    digits.insert(0, 6 - digits.size(), '0');
  return "frame_" + digits + ".png";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the overview camera frames: everything drawn, else where the scene's
// objects stand.
struct Extent {
  bool any = false;
  glm::vec3 mn{0.0f}, mx{0.0f};
  void Add(const glm::vec3& p) {
    mn = any ? glm::min(mn, p) : p;
    mx = any ? glm::max(mx, p) : p;
    any = true;
  }
};

void AddPositions(const Engine::SceneObject& o, const Engine::SceneObject* skip, Extent& e) {
  if (&o == skip || !o.ActiveInHierarchy())
    return;
  e.Add(o.GetTransform().Position());
  for (size_t i = 0; i < o.ChildCount(); ++i)
    AddPositions(o.Child(i), skip, e);
}

// Area average of the source pixels each thumbnail pixel covers.
void Shrink(const Engine::Texture& src, Engine::Texture& dst, int left, int top, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
    for (int x = 0; x < w; ++x) {
      const int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx)
          for (size_t c = 0; c < 4; ++c)
            sum[c] += src.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) +
                                static_cast<size_t>(sx)) *
                                   4u +
                               c];
      const auto n = static_cast<uint32_t>((sy1 - sy0) * (sx1 - sx0));
      uint8_t* d = &dst.rgba[(static_cast<size_t>(top + y) * static_cast<size_t>(dst.width) +
                              static_cast<size_t>(left + x)) *
                             4u];
      for (size_t c = 0; c < 4; ++c)
        d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
}

}  // namespace

WatchRecorder::WatchRecorder(Engine::Runtime& runtime, WatchOptions options, std::ostream& out)
    : runtime_(runtime),
      options_(std::move(options)),
      out_(out),
      renderer_(std::make_unique<Engine::SoftwareRenderer>()) {
  options_.every = std::max(1, options_.every);
  if (options_.width > 0 && options_.height > 0)
    Engine::Screen::SetSize(options_.width, options_.height);
  std::filesystem::create_directories(options_.folder);
  // Labels use the font the content ships, as the window does.
  font_ = std::make_unique<Engine::FreeTypeTextEngine>();
  auto fontBytes = runtime_.GetResources().LoadBytes(ClientDrawing::cFontResource);
  if (fontBytes && font_->Open(std::move(*fontBytes))) {
    previousText_ = &Engine::ITextEngine::Instance();
    Engine::ITextEngine::SetInstance(font_.get());
  } else {
    out_ << "watch: no font '" << ClientDrawing::cFontResource
         << "' in the content, labels are left out\n";
    font_.reset();
  }
  out_ << "watch: every " << options_.every << ". frame, " << Engine::Screen::Width() << " x "
       << Engine::Screen::Height() << ", into " << options_.folder.string() << "\n";
}

WatchRecorder::~WatchRecorder() {
  if (capturing_)
    runtime_.SetRenderer(previous_);
  if (font_ != nullptr)
    Engine::ITextEngine::SetInstance(previousText_);
}

Engine::Camera* WatchRecorder::ChooseCamera() {
  // The rig's main camera, even while switched off: then nothing is drawn.
  if (CameraManager::IsAlive()) {
    try {
      return &CameraManager::Instance().MainCamera();
    } catch (const std::exception&) {
      // A rig without a main camera: look for another one.
    }
  }
  Engine::Camera* own = overview_.Target();
  for (Engine::Camera* c : runtime_.Scenes().FindComponents<Engine::Camera>()) {
    if (c != own && c->IsActiveAndEnabled())
      return c;
  }
  if (own == nullptr) {
    Engine::SceneObject& o = runtime_.Scenes().ActiveScene().CreateObject("WatchCamera");
    own = &o.AddComponent<Engine::Camera>();
    own->SetOrthographic(true);
    own->SetFarClipPlane(500.0f);
    overview_ = WeakRef<Engine::Camera>(own);
  }
  FrameOverview(*own);
  return own;
}

void WatchRecorder::FrameOverview(Engine::Camera& camera) {
  const Engine::SceneManager& scenes = runtime_.Scenes();
  Extent e;
  for (const Engine::MeshRenderer* r : scenes.FindComponents<Engine::MeshRenderer>()) {
    if (r->IsActiveAndEnabled() && r->DrawnMesh() != nullptr) {
      const Engine::Bounds b = r->WorldBounds();
      e.Add(b.Min());
      e.Add(b.Max());
    }
  }
  for (const Engine::FootprintBox* b : scenes.FindComponents<Engine::FootprintBox>()) {
    if (!b->IsActiveAndEnabled())
      continue;
    const glm::vec3 p = b->GetTransform().Position();
    const float r = std::max(b->size.x, b->size.z) * 0.5f;
    e.Add(p - glm::vec3(r, 0.0f, r));
    e.Add(p + glm::vec3(r, b->size.y, r));
  }
  for (const Engine::CharacterShape* c : scenes.FindComponents<Engine::CharacterShape>()) {
    if (!c->IsActiveAndEnabled())
      continue;
    const glm::vec3 p = c->GetTransform().Position();
    e.Add(p);
    e.Add(p + glm::vec3(0.0f, c->height, 0.0f));
  }
  if (!e.any) {
    for (size_t s = 0; s < scenes.SceneCount(); ++s) {
      const Engine::Scene& scene = scenes.GetSceneAt(s);
      for (size_t i = 0; i < scene.RootCount(); ++i)
        AddPositions(scene.Root(i), &camera.GetSceneObject(), e);
    }
  }
  if (!e.any)
    e.Add(glm::vec3(0.0f));
  const glm::vec3 centre = (e.mn + e.mx) * 0.5f;
  // From the front, 50 degrees down.
  const glm::quat turn = glm::angleAxis(glm::radians(50.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat back = glm::inverse(turn);
  float halfX = 0.0f, halfY = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? e.mx.x : e.mn.x, (i & 2) ? e.mx.y : e.mn.y,
                           (i & 4) ? e.mx.z : e.mn.z);
    const glm::vec3 local = back * (corner - centre);
    halfX = std::max(halfX, std::abs(local.x));
    halfY = std::max(halfY, std::abs(local.y));
  }
  camera.SetOrthographicSize(std::max(halfY, halfX / camera.Aspect()) * 1.15f + 1.0f);
  Engine::Transform& t = camera.GetTransform();
  t.SetRotation(turn);
  t.SetPosition(centre - t.Forward() * 200.0f);
}

void WatchRecorder::BeforeFrame(int64_t frame) {
  if (frame % options_.every != 0)
    return;
  Engine::Camera* camera = ChooseCamera();
  lastCamera_ = WeakRef<Engine::Camera>(camera);
  runtime_.World().SetCamera(camera);
  previous_ = runtime_.Renderer();
  runtime_.SetRenderer(renderer_.get());
  capturing_ = true;
}

void WatchRecorder::AfterFrame(int64_t frame) {
  if (!capturing_)
    return;
  capturing_ = false;
  runtime_.SetRenderer(previous_);
  const std::filesystem::path file = options_.folder / FrameFileName(frame);
  std::string error;
  if (!Engine::PngCodec::WritePng(renderer_->Target(), file, error)) {
    out_ << "watch: frame " << frame << " not written: " << error << "\n";
    return;
  }
  written_.push_back(file);
}

bool WatchRecorder::WriteContactSheet() {
  if (written_.empty()) {
    out_ << "watch: no frames for a contact sheet\n";
    return false;
  }
  const size_t n = std::min(kSheetFrames, written_.size());
  std::vector<Engine::Texture> frames;
  std::string error;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = n > 1 ? i * (written_.size() - 1) / (n - 1) : 0;
    auto image = Engine::PngCodec::ReadPng(ReadBytes(written_[at]), error);
    if (!image) {
      out_ << "watch: " << written_[at].string() << ": " << error << "\n";
      return false;
    }
    frames.push_back(std::move(*image));
  }
  constexpr int kGap = 4;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (static_cast<int>(n) + cols - 1) / cols;
  const int fw = frames.front().width, fh = frames.front().height;
  const int tw = std::max(1, std::min(fw, (kSheetWidth - kGap * (cols + 1)) / cols));
  const int th = std::max(1, fh * tw / fw);
  Engine::Texture sheet(cols * tw + kGap * (cols + 1), rows * th + kGap * (rows + 1));
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 48;
    sheet.rgba[i + 3] = 255;
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    if (frames[i].width != fw || frames[i].height != fh)
      continue;  // a frame of another size (the screen changed): left out
    Shrink(frames[i], sheet, kGap + col * (tw + kGap), kGap + row * (th + kGap), tw, th);
  }
  const std::filesystem::path file = options_.folder / "contact_sheet.png";
  if (!Engine::PngCodec::WritePng(sheet, file, error)) {
    out_ << "watch: contact sheet not written: " << error << "\n";
    return false;
  }
  out_ << "watch: contact sheet of " << n << " frames: " << file.string() << "\n";
  return true;
}

}  // namespace CoreGame::App
