/*
 * Saves every n-th frame as a PNG and can lay a selection of them out on one contact sheet.
 * BeforeFrame and AfterFrame enclose a frame: the first decides whether it is captured and turns
 * drawing on if needed, the second restores drawing and writes the picture. capturing_ and
 * switchedOn_ carry that decision between the two. Paths of the frames written collect in
 * written_, from which WriteContactSheet reads the files back, so it belongs after the recording.
 */
#include "app/client/WatchRecorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "app/client/ClientDrawing.h"
#include "engine/platform/Screen.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"

namespace CoreGame::App {

namespace {

// Pads to six digits, so that names sort in frame order: 42 gives frame_000042.png. Longer numbers
// keep all their digits.
std::string FrameFileName(int64_t frame) {
  std::string digits = std::to_string(frame);
  if (digits.size() < 6)
    digits.insert(0, 6 - digits.size(), '0');
  return "frame_" + digits + ".png";
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Area average of the source pixels each thumbnail pixel covers.
void Shrink(const Engine::Texture& src, Engine::Texture& dst, int left, int top, int w, int h) {
  for (int y = 0; y < h; ++y) {
    // Neighbouring ranges meet without gap or overlap when shrinking: 10 rows into 4 give 0-2,
    // 2-5, 5-7 and 7-10, ends excluded. When enlarging, a range can come out empty; the max keeps
    // one source row in it, so n below is never zero.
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
      // Adding n / 2 rounds to nearest: a sum of 7 over 2 pixels gives 4, not 3.
      for (size_t c = 0; c < 4; ++c)
        d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
}

}  // namespace

WatchRecorder::WatchRecorder(ClientApp& client, WatchOptions options, std::ostream& out)
    : WatchRecorder(&client.Drawing(), client.Runtime(), std::move(options), out) {}

WatchRecorder::WatchRecorder(Engine::Runtime& runtime, WatchOptions options, std::ostream& out)
    : WatchRecorder(nullptr, runtime, std::move(options), out) {}

// A null drawing makes the recorder create and own one. drawing_ may bind to *ownDrawing_, so
// ownDrawing_ must be declared before it in the class, since members are initialised in
// declaration order.
WatchRecorder::WatchRecorder(ClientDrawing* drawing,
                             Engine::Runtime& runtime,
                             WatchOptions options,
                             std::ostream& out)
    : ownDrawing_(drawing == nullptr ? std::make_unique<ClientDrawing>(runtime) : nullptr),
      drawing_(drawing != nullptr ? *drawing : *ownDrawing_),
      options_(std::move(options)),
      out_(out) {
  // At least 1, because BeforeFrame takes the frame number modulo this value.
  options_.every = std::max(1, options_.every);
  std::filesystem::create_directories(options_.folder);
  if (!drawing_.HasFont()) {
    out_ << "watch: no font '" << ClientDrawing::cFontResource
         << "' in the content, labels are left out\n";
  }
  const bool sized = options_.width > 0 && options_.height > 0;
  out_ << "watch: every " << options_.every << ". frame, "
       << (sized ? options_.width : Engine::Screen::Width()) << " x "
       << (sized ? options_.height : Engine::Screen::Height()) << ", into "
       << options_.folder.string() << "\n";
}

WatchRecorder::~WatchRecorder() {
  // Matters when the recorder is destroyed between BeforeFrame and AfterFrame: drawing it had
  // turned on is turned off again.
  if (switchedOn_)
    drawing_.SetDrawing(false);
}

void WatchRecorder::BeforeFrame(int64_t frame) {
  if (frame % options_.every != 0)
    return;
  capturing_ = true;
  // Remembers whether drawing was off before, so that drawing someone else had on stays on after
  // the capture.
  switchedOn_ = !drawing_.IsDrawing();
  if (switchedOn_)
    drawing_.SetDrawing(true);
}

void WatchRecorder::AfterFrame(int64_t frame) {
  if (!capturing_)
    return;
  capturing_ = false;
  if (switchedOn_)
    drawing_.SetDrawing(false);
  switchedOn_ = false;
  const std::filesystem::path file = options_.folder / FrameFileName(frame);
  std::string error;
  if (!Engine::PngCodec::WritePng(Picture(drawing_.Renderer().Target()), file, error)) {
    out_ << "watch: frame " << frame << " not written: " << error << "\n";
    return;
  }
  // Reached only after a successful write, so the contact sheet is never pointed at a frame that
  // failed; recording goes on after a failure.
  written_.push_back(file);
}

// Returns either the drawn texture itself or picture_, which the next call overwrites, so the
// result must be used before then.
const Engine::Texture& WatchRecorder::Picture(const Engine::Texture& drawn) {
  const int w = options_.width, h = options_.height;
  if (w <= 0 || h <= 0 || drawn.Empty() || (drawn.width == w && drawn.height == h))
    return drawn;
  if (picture_.width != w || picture_.height != h)
    picture_ = Engine::Texture(w, h);
  // picture_ is reused, so it is filled with opaque black each time; what the scaled screen leaves
  // uncovered becomes the bars.
  for (size_t i = 0; i < picture_.rgba.size(); i += 4) {
    picture_.rgba[i] = picture_.rgba[i + 1] = picture_.rgba[i + 2] = 0;
    picture_.rgba[i + 3] = 255;
  }
  // The whole screen, its shape kept, in the middle of the picture.
  const double scale =
      std::min(static_cast<double>(w) / drawn.width, static_cast<double>(h) / drawn.height);
  // A 1000 x 2000 screen in a 400 x 400 picture has scale 0.2 and becomes 200 x 400, placed 100
  // from the left. The clamp keeps a very thin side at one pixel or more.
  const int fw = std::clamp(static_cast<int>(std::lround(drawn.width * scale)), 1, w);
  const int fh = std::clamp(static_cast<int>(std::lround(drawn.height * scale)), 1, h);
  Shrink(drawn, picture_, (w - fw) / 2, (h - fh) / 2, fw, fh);
  return picture_;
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
    // Spreads the picks evenly, first and last frame included: 4 out of 10 gives 0, 3, 6 and 9. A
    // single frame is handled apart, as n - 1 would be a zero divisor.
    const size_t at = n > 1 ? i * (written_.size() - 1) / (n - 1) : 0;
    auto image = Engine::PngCodec::ReadPng(ReadBytes(written_[at]), error);
    if (!image) {
      out_ << "watch: " << written_[at].string() << ": " << error << "\n";
      return false;
    }
    frames.push_back(std::move(*image));
  }
  constexpr int kGap = 4;
  // The grid is as near square as fits: 5 frames give 3 columns and 2 rows.
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (static_cast<int>(n) + cols - 1) / cols;
  const int fw = frames.front().width, fh = frames.front().height;
  // The first frame sets the tile size for all. A tile is never wider than its frame, and its
  // height follows the frame's shape.
  const int tw = std::max(1, std::min(fw, (kSheetWidth - kGap * (cols + 1)) / cols));
  const int th = std::max(1, fh * tw / fw);
  Engine::Texture sheet(cols * tw + kGap * (cols + 1), rows * th + kGap * (rows + 1));
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 48;
    sheet.rgba[i + 3] = 255;
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    // The cell comes from the frame's index, so a frame left out leaves its cell empty and the
    // others keep their places.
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
