/*
 * Plays named animations on numbered tracks as timers: durations come from a JSON manifest, and a
 * handler is called when an animation ends or a loop wraps. SkeletonGraphic reads its SkeletonData
 * on first need, SetAnimation fills a track from it, and OnFrameUpdate advances the tracks and
 * reports through Complete. The handler may change the tracks or destroy the component, so each
 * entry carries a generation number that shows whether it is still the one being advanced.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

namespace {

constexpr const char* kWhere = "SkeletonGraphic";

void Report(const std::string& message) {
  ErrorReporter::Report(kWhere, std::make_exception_ptr(std::runtime_error(message)));
}

// A finite number >= 0 that fits a float, or nothing.
bool ReadSeconds(const nlohmann::json& value, float& out) {
  if (!value.is_number())
    return false;
  const double v = value.get<double>();
  // The range is checked as a double, before the cast, because converting a value too large for a
  // float is undefined.
  if (!std::isfinite(v) || v < 0.0 || v > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

// Returns null without a report when there is no resource system, the name is not a safe path or
// the manifest cannot be loaded.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
  Resources* resources = Resources::Current();
  if (resources == nullptr || !Resources::IsSafePath(name))
    return nullptr;
  const std::optional<std::string> text = resources->LoadText(kManifestPath);
  if (!text)
    return nullptr;
  return FromManifest(*text, name);
}

std::shared_ptr<const SkeletonData> SkeletonData::FromManifest(std::string_view manifest,
                                                               std::string_view name) {
  // With exceptions turned off, bad JSON comes back as a discarded value. The key is tested with
  // contains first because operator[] on a const object requires the key to exist.
  const nlohmann::json doc = nlohmann::json::parse(manifest, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("skeletons") ||
      !doc["skeletons"].is_object()) {
    Report(std::string("Skeleton manifest '") + kManifestPath + "' is not a skeleton table");
    return nullptr;
  }
  const auto entry = doc["skeletons"].find(std::string(name));
  // An unknown name is a quiet null, while an entry that exists but is malformed is reported.
  if (entry == doc["skeletons"].end())
    return nullptr;
  const std::string bad =
      std::string("Skeleton '") + std::string(name) + "' in '" + kManifestPath + "' is broken: ";
  if (!entry->is_object()) {
    Report(bad + "not an object");
    return nullptr;
  }
  // The three fields are optional and keep their defaults when absent. One malformed field rejects
  // the whole skeleton, so no half-read data gets out.
  auto data = std::make_shared<SkeletonData>();
  data->name = std::string(name);
  if (const auto size = entry->find("size"); size != entry->end()) {
    if (!size->is_array() || size->size() != 2 || !ReadSeconds((*size)[0], data->size.x) ||
        !ReadSeconds((*size)[1], data->size.y)) {
      Report(bad + "size");
      return nullptr;
    }
  }
  if (const auto start = entry->find("startingAnimation"); start != entry->end()) {
    if (!start->is_string()) {
      Report(bad + "startingAnimation");
      return nullptr;
    }
    data->startingAnimation = start->get<std::string>();
  }
  if (const auto animations = entry->find("animations"); animations != entry->end()) {
    if (!animations->is_object()) {
      Report(bad + "animations");
      return nullptr;
    }
    for (const auto& [animation, seconds] : animations->items()) {
      float duration = 0.0f;
      if (!ReadSeconds(seconds, duration)) {
        Report(bad + "duration of '" + animation + "'");
        return nullptr;
      }
      data->durations.emplace(animation, duration);
    }
  }
  return data;
}

SkeletonGraphic::SkeletonGraphic() {
  SetReceivesFrameUpdate(true);
}

SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::Describe(FieldVisitor& visitor) {
  Image::Describe(visitor);
  visitor.Field("skeletonName", skeletonName);
}

const SkeletonData* SkeletonGraphic::Data() const {
  if (!dataRead_) {
    // Set before loading, so a failed load is remembered too and does not read the manifest again
    // on each call.
    dataRead_ = true;
    if (!skeletonName.empty())
      data_ = SkeletonData::Load(skeletonName);
  }
  return data_.get();
}

// Restarts the track even when the same animation is already on it. A negative track is ignored.
void SkeletonGraphic::SetAnimation(int track, std::string_view animation, bool loop) {
  if (track < 0)
    return;
  const auto index = static_cast<size_t>(track);
  if (tracks_.size() <= index)
    tracks_.resize(index + 1);
  TrackEntry& entry = tracks_[index];
  entry.animation.assign(animation);
  entry.loop = loop;
  entry.finished = false;
  entry.time = 0.0f;
  entry.duration = 0.0f;
  entry.known = false;
  // Lets OnFrameUpdate notice a replacement made inside a handler, even one with the same name.
  ++entry.generation;
  if (const SkeletonData* data = Data()) {
    if (const auto found = data->durations.find(animation); found != data->durations.end()) {
      entry.known = true;
      entry.duration = found->second;
    }
  }
  // Each missing name is reported once per component. The entry stays on the track as unknown and
  // completes at the next update.
  if (!entry.known && !reported_.contains(animation)) {
    reported_.emplace(animation);
    Report("Skeleton '" + skeletonName + "' has no animation '" + std::string(animation) + "'");
  }
}

// The pointer goes into the track list, so a SetAnimation call that grows the list invalidates it.
const SkeletonGraphic::TrackEntry* SkeletonGraphic::Track(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
    return nullptr;
  const TrackEntry& entry = tracks_[static_cast<size_t>(track)];
  return entry.generation == 0 ? nullptr : &entry;
}

void SkeletonGraphic::Complete(int track, TrackEntry& entry) {
  if (!complete_)
    return;
  // The handler may replace this entry or grow the track list: pass copies.
  const std::string animation = entry.animation;
  const bool loop = entry.loop;
  // The handler is copied as well, so it can replace complete_ while it is running.
  const CompleteHandler handler = complete_;
  ErrorReporter::Guard(kWhere, [&] { handler(track, animation, loop); });
}

void SkeletonGraphic::OnFrameUpdate() {
  const float delta = Time::DeltaTime();
  const LifeToken::Watch life(GetLifeToken());
  for (size_t i = 0; i < tracks_.size() && life.Alive(); ++i) {
    if (tracks_[i].generation == 0 || tracks_[i].finished)
      continue;
    const int track = static_cast<int>(i);
    const uint32_t generation = tracks_[i].generation;
    // Asks for life first, since the track list belongs to the component that a handler may have
    // destroyed.
    auto same = [&] {
      return life.Alive() && i < tracks_.size() && tracks_[i].generation == generation;
    };
    if (!tracks_[i].known) {
      // An unknown animation ends at once, looping or not, so code waiting for its completion
      // still hears of it. The flag is set before the call because a handler that restarts the
      // track resets it.
      tracks_[i].finished = true;
      Complete(track, tracks_[i]);
      continue;
    }
    tracks_[i].time += delta;
    // One long frame can finish several laps: a loop of 1 second advanced by 2.5 completes twice
    // and keeps 0.5. A replaced entry fails same() and starts advancing at the next update.
    while (same() && !tracks_[i].finished && tracks_[i].time >= tracks_[i].duration) {
      TrackEntry& entry = tracks_[i];
      if (!entry.loop) {
        entry.finished = true;
        entry.time = entry.duration;
      } else if (entry.duration > 0.0f) {
        entry.time -= entry.duration;
      } else {
        entry.time = 0.0f;
      }
      // Worked out before the call, after which `entry` may no longer be valid. A loop of zero
      // length would never leave the while, so it completes once per update.
      const bool once = entry.loop && entry.duration <= 0.0f;
      Complete(track, entry);
      if (once)
        break;
    }
  }
}

}  // namespace Engine
