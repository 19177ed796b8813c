/*
 * Plays named clips that move and scale a transform and fire timed events. Clips come from a JSON
 * asset, read on first need and shared through a cache of parsed files, or from AddClip. Each clip
 * has a state with its own time, speed and enabled flag. Advance moves the enabled states on,
 * fires the events they passed, starts a queued clip once nothing plays, and then writes the
 * poses.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

WrapMode ParseWrapMode(const std::string& text, std::string_view asset, const std::string& clip) {
  static const std::pair<const char*, WrapMode> kModes[] = {
      {"Default", WrapMode::Default},
      {"Once", WrapMode::Once},
      {"Loop", WrapMode::Loop},
      {"PingPong", WrapMode::PingPong},
      {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, mode] : kModes)
    if (text == name)
      return mode;
  // The message starts with "Animation clips", which ClipsFromJson looks for so as not to add the
  // asset and clip names twice.
  throw std::runtime_error("Animation clips '" + std::string(asset) + "', clip '" + clip +
                           "': unknown wrap mode '" + text + "'");
}

// A number of seconds read wide, so a double beyond float's range is refused
// rather than narrowed.
float Seconds(const nlohmann::json& v, const std::string& what) {
  if (!v.is_number())
    throw std::runtime_error(what + " must be a number");
  const double d = v.get<double>();
  // For example, 1e39 is a finite double but lies above float's maximum of about 3.4e38, so it is
  // refused.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw std::runtime_error(what + " must be a finite number");
  return static_cast<float>(d);
}

// Splits the property at its last dot: "localPosition.y" gives LocalPosition and axis 1. The axis
// is limited to 0..2 because ApplyPose indexes a vector with it. An unknown name, or a key that is
// not finite, raises an error that ClipsFromJson completes with the asset and clip names.
AnimationClipCurve ParseCurve(const nlohmann::json& c) {
  static const std::pair<const char*, AnimationClipCurve::Property> kProperties[] = {
      {"localPosition", AnimationClipCurve::Property::LocalPosition},
      {"localScale", AnimationClipCurve::Property::LocalScale}};
  const std::string property = c.at("property").get<std::string>();
  const size_t dot = property.rfind('.');
  const std::string axis = dot == std::string::npos ? std::string() : property.substr(dot + 1);
  AnimationClipCurve out;
  bool known = axis == "x" || axis == "y" || axis == "z";
  if (known) {
    out.axis = axis[0] - 'x';
    known = false;
    for (const auto& [name, value] : kProperties)
      if (property.compare(0, dot, name) == 0 && dot == std::string_view(name).size()) {
        out.property = value;
        known = true;
      }
  }
  if (!known)
    throw std::runtime_error("unknown curve property '" + property + "'");
  out.curve = AnimationCurve::FromJson(c);
  for (const Keyframe& k : out.curve.Keys())
    if (!std::isfinite(k.time) || !std::isfinite(k.value))
      throw std::runtime_error("a curve key must be finite");
  return out;
}

bool Repeats(WrapMode m) {
  return m == WrapMode::Loop || m == WrapMode::PingPong;
}

}  // namespace

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("clips", clips);
}

// Parses the whole list or raises: one bad clip rejects the asset, so a caller never gets part of
// it.
std::vector<AnimationClip> Animation::ClipsFromJson(std::string_view text,
                                                    std::string_view assetName) {
  const std::string asset(assetName);
  // With exceptions off, malformed text gives a discarded value, which the next check reports like
  // any other wrong shape.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
    throw std::runtime_error("Animation clips '" + asset + "': not a clip list");
  std::vector<AnimationClip> out;
  for (const nlohmann::json& c : doc["clips"]) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
      throw std::runtime_error("Animation clips '" + asset + "': a clip without a name");
    AnimationClip clip;
    clip.name = c["name"].get<std::string>();
    try {
      if (c.contains("length"))
        clip.length = Seconds(c["length"], "the length");
      clip.wrapMode = ParseWrapMode(c.value("wrapMode", std::string("Default")), asset, clip.name);
      if (c.contains("events")) {
        for (const nlohmann::json& e : c.at("events")) {
          AnimationEvent ev;
          if (e.contains("time"))
            ev.time = Seconds(e["time"], "an event's time");
          ev.functionName = e.at("function").get<std::string>();
          ev.stringParameter = e.value("parameter", std::string());
          clip.events.push_back(std::move(ev));
        }
      }
      if (c.contains("curves"))
        for (const nlohmann::json& curve : c.at("curves"))
          clip.curves.push_back(ParseCurve(curve));
    } catch (const nlohmann::json::exception& ex) {
      throw std::runtime_error("Animation clips '" + asset + "', clip '" + clip.name +
                               "': " + ex.what());
    } catch (const std::runtime_error& ex) {
      const std::string what = ex.what();
      if (what.starts_with("Animation clips"))
        throw;
      throw std::runtime_error("Animation clips '" + asset + "', clip '" + clip.name +
                               "': " + what);
    }
    // Seconds lets negative numbers through, so they are refused here; the negated comparison also
    // catches NaN.
    if (!(clip.length >= 0.0f) || !std::isfinite(clip.length))
      throw std::runtime_error("Animation clips '" + asset + "', clip '" + clip.name +
                               "': the length must be a finite number >= 0");
    // Events at the same time keep their order in the file, which is the order they fire in during
    // forward play.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    out.push_back(std::move(clip));
  }
  return out;
}

namespace {

// A clip file as last read: every instance of a template (each lot of a
// list) carries the same clips, and reading and parsing them per instance
// cost a file lookup each time. The file's time and size tell a changed file.
struct ReadClips {
  std::filesystem::path file;
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  std::vector<AnimationClip> clips;
};

std::map<std::string, ReadClips, std::less<>>& ReadClipFiles() {
  static std::map<std::string, ReadClips, std::less<>> files;
  return files;
}

// A file that cannot be examined counts as changed, so the caller reads it again.
bool Unchanged(const ReadClips& read) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(read.file, ec);
  if (ec)
    return false;
  const auto size = std::filesystem::file_size(read.file, ec);
  return !ec && written == read.written && size == read.size;
}

}  // namespace

// Fills the states from the clip asset once. The flag is set before the work, so a missing or
// broken asset is reported once and not tried again on every call. A clip from the asset replaces
// one of the same name that AddClip put in earlier.
void Animation::EnsureLoaded() {
  if (loadTried_)
    return;
  loadTried_ = true;
  if (!clips.IsSet())
    return;
  Resources* resources = Resources::Current();
  std::string key;
  if (resources != nullptr) {
    // The content root is part of the key, so the same relative path under two roots has two
    // entries.
    key = resources->ContentRoot().string();
    key += '\n';
    key += clips.Path();
    auto& files = ReadClipFiles();
    if (auto it = files.find(key); it != files.end() && Unchanged(it->second)) {
      for (const AnimationClip& c : it->second.clips)
        AddClip(c);
      return;
    }
  }
  const std::optional<std::string> text =
      resources != nullptr ? resources->LoadText(clips.Path()) : std::nullopt;
  if (!text) {
    ErrorReporter::Report(
        "Animation", std::make_exception_ptr(std::runtime_error("Animation clips '" + clips.Path() +
                                                                "' are not found")));
    return;
  }
  try {
    std::vector<AnimationClip> read = ClipsFromJson(*text, clips.Path());
    // The clips are copied into the states first, because the list itself is then moved into the
    // cache.
    for (const AnimationClip& c : read)
      AddClip(c);
    std::error_code ec;
    if (const std::optional<std::filesystem::path> file = resources->Resolve(clips.Path())) {
      ReadClips entry{*file, std::filesystem::last_write_time(*file, ec), 0, std::move(read)};
      entry.size = ec ? 0 : std::filesystem::file_size(*file, ec);
      // Without a readable time and size a later change could not be noticed, so the entry is not
      // kept.
      if (!ec)
        ReadClipFiles().insert_or_assign(key, std::move(entry));
    }
  } catch (...) {
    ErrorReporter::Report("Animation", std::current_exception());
  }
}

// Names stay unique among the states. Adding a clip under an existing name replaces the whole
// state, so its time, speed and enabled flag go back to their defaults. States are never removed
// here, only replaced or appended.
void Animation::AddClip(AnimationClip clip) {
  for (AnimationState& s : states_) {
    if (s.clip.name == clip.name) {
      s = AnimationState{std::move(clip)};
      return;
    }
  }
  states_.push_back(AnimationState{std::move(clip)});
}

size_t Animation::ClipCount() {
  EnsureLoaded();
  return states_.size();
}

AnimationState* Animation::Find(std::string_view name, bool report) {
  EnsureLoaded();
  for (AnimationState& s : states_)
    if (s.clip.name == name)
      return &s;
  // Each missing name is reported once per component. A lookup with `report` off does not record
  // the name, so a later Play of it still reports.
  if (report && reported_.emplace(name).second)
    ErrorReporter::Report(
        "Animation",
        std::make_exception_ptr(std::runtime_error("Animation on '" + GetSceneObject().Name() +
                                                   "' has no clip '" + std::string(name) + "'")));
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  return Find(name, true);
}

void Animation::Start(AnimationState& s) {
  // Reverse play begins at the end: with speed -1 and length 2 the time starts at 2 and runs down
  // to 0.
  s.time = s.speed < 0.0f ? s.clip.length : 0.0f;
  s.enabled = true;
}

// Playing a clip that already runs starts it over. An unknown name returns false and leaves the
// other clips running. The queue is not touched.
bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name, true);
  if (target == nullptr)
    return false;
  for (AnimationState& s : states_)
    if (&s != target)
      s.enabled = false;
  Start(*target);
  return true;
}

// Starts the clip at once when nothing plays; otherwise it waits for Advance to find all states
// stopped. A looping clip does not end by itself, so a clip queued behind it waits until the loop
// is stopped.
bool Animation::PlayQueued(std::string_view name) {
  if (Find(name, true) == nullptr)
    return false;
  if (!IsPlaying())
    return Play(name);
  queue_.emplace_back(name);
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
  }
  queue_.clear();
}

// Unlike the form without a name, this keeps the queue, so the next Advance may start a queued
// clip.
bool Animation::Stop(std::string_view name) {
  AnimationState* s = Find(name, true);
  if (s == nullptr)
    return false;
  s->enabled = false;
  s->time = 0.0f;
  return true;
}

// Writes the poses at the current times without moving time on or firing events.
void Animation::Sample() {
  ++samples_;
  ApplyPlayingPoses();
}

// Curves replace only the axes they name: with a single "localPosition.x" curve, y, z and the
// scale keep the transform's current values.
void Animation::ApplyPose(const AnimationClip& clip, float time) {
  if (clip.curves.empty())
    return;
  const float len = clip.length;
  if (len > 0.0f && Repeats(clip.wrapMode)) {
    // Folds the running time into one loop. With length 2, time 2.5 is cycle 1 with 0.5 left; Loop
    // samples 0.5, while PingPong runs odd cycles backwards and samples 1.5. As floor rounds down,
    // -0.5 becomes cycle -1 with 1.5 left.
    const float cycle = std::floor(time / len);
    time -= cycle * len;
    if (clip.wrapMode == WrapMode::PingPong && std::fmod(cycle, 2.0f) != 0.0f)
      time = len - time;
  }
  Transform& transform = GetTransform();
  glm::vec3 position = transform.LocalPosition();
  glm::vec3 scale = transform.LocalScale();
  for (const AnimationClipCurve& c : clip.curves) {
    glm::vec3& target =
        c.property == AnimationClipCurve::Property::LocalPosition ? position : scale;
    target[c.axis] = c.curve.Evaluate(time);
  }
  transform.SetLocalPosition(position);
  transform.SetLocalScale(scale);
}

// Poses are not blended: where two enabled clips drive the same axis, the later state in the list
// wins.
void Animation::ApplyPlayingPoses() {
  for (const AnimationState& s : states_)
    if (s.enabled)
      ApplyPose(s.clip, s.time);
}

bool Animation::IsPlaying() {
  EnsureLoaded();
  return std::any_of(states_.begin(), states_.end(),
                     [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) {
  const AnimationState* s = Find(name, false);
  return s != nullptr && s->enabled;
}

// Fires the events in the step from `from` up to but not including `to`; one exactly at `to`
// belongs to the next step, which begins there. A step that stands still or goes backwards fires
// nothing.
void Animation::FireEvents(size_t index, float from, float to) {
  if (!(to > from))
    return;
  // Read through the index on every event: an event may add clips.
  auto event = [&](size_t i) -> const AnimationEvent* {
    if (index >= states_.size() || i >= states_[index].clip.events.size())
      return nullptr;
    return &states_[index].clip.events[i];
  };
  // Length, mode and count are copied out before anything fires, and this reference is not used
  // afterwards, since a handler may replace the clip.
  const AnimationClip& c = states_[index].clip;
  const float len = c.length;
  const WrapMode mode = c.wrapMode;
  const size_t count = c.events.size();
  if (!Repeats(mode) || !(len > 0.0f)) {
    // A clip that plays once also fires an event at its very end.
    const bool atEnd = to >= len;
    for (size_t i = 0; i < count; ++i) {
      const AnimationEvent* e = event(i);
      if (e != nullptr && e->time >= from && (e->time < to || (atEnd && e->time <= len)))
        AnimationEvent(*e).Fire(GetSceneObject());
    }
    return;
  }
  // Once per loop passed (at most 64 loops a step); a ping-pong clip's odd
  // loops run backwards.
  float cycle = std::floor(from / len);
  for (int n = 0; n < 64 && cycle * len < to; ++n, cycle += 1.0f) {
    const bool backwards = mode == WrapMode::PingPong && std::fmod(cycle, 2.0f) != 0.0f;
    const float start = cycle * len;
    for (size_t i = 0; i < count; ++i) {
      // Odd ping-pong loops walk the sorted events from last to first, so they still fire in order
      // of time.
      const AnimationEvent* e = event(backwards ? count - 1 - i : i);
      if (e == nullptr || !(e->time < len))
        continue;
      const float t = start + (backwards ? len - e->time : e->time);
      if (t >= from && t < to)
        AnimationEvent(*e).Fire(GetSceneObject());
    }
  }
}

void Animation::AdvanceState(size_t index, float dt) {
  AnimationState& s = states_[index];
  const float from = s.time;
  const float to = from + dt * s.speed;
  const float len = s.clip.length;
  switch (s.clip.wrapMode) {
    case WrapMode::Loop:
    case WrapMode::PingPong:
      s.time = to;  // loops keep counting up, as the normalised time does
      break;
    case WrapMode::ClampForever:
      // Stays enabled at the end, so the last pose is written on every Advance.
      s.time = std::clamp(to, 0.0f, len);
      break;
    case WrapMode::Default:
    case WrapMode::Once:
      if (to >= len || (to <= 0.0f && s.speed < 0.0f)) {
        // The clip's last pose stays once it stops.
        ApplyPose(s.clip, s.speed < 0.0f ? 0.0f : len);
        s.time = 0.0f;
        s.enabled = false;
      } else {
        s.time = to;
      }
      break;
  }
  // Events last: the state is settled before any listener looks at it.
  FireEvents(index, from, s.clip.wrapMode == WrapMode::ClampForever ? std::min(to, len) : to);
}

void Animation::Advance(float deltaSeconds) {
  EnsureLoaded();
  // Goes by index and checks the size on each pass, because an event may add clips during the
  // loop.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].enabled)
      AdvanceState(i, deltaSeconds);
  // Checked after the states have moved, so a clip that ends in this step is followed at once. The
  // new clip shows its starting pose now and gains time from the next Advance; what was left of
  // this step is not carried into it.
  if (!queue_.empty() && !IsPlaying()) {
    // Copied, since erasing the front element would leave a reference to it dangling.
    const std::string next = queue_.front();
    queue_.erase(queue_.begin());
    if (AnimationState* s = Find(next, true))
      Start(*s);
  }
  ApplyPlayingPoses();
}

// Without a current animator system this does nothing, and the component stays unregistered until
// it is enabled again.
void Animation::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Current())
    system->Register(*this);
}

void Animation::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Current())
    system->Unregister(*this);
}

}  // namespace Engine
