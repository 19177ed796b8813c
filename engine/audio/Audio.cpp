/*
 * Keeps one shared journal that posts and parameter sets append to and the queries read back.
 * Listener components separately raise and lower a count as they are enabled and disabled. Each
 * posted event is stamped with whether that count was above zero at that moment, so later listener
 * changes don't alter old records.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct Journal {
  std::vector<AudioEventRecord> events;
  std::vector<AudioParameterRecord> parameters;
  // The transparent comparator lets GlobalParameter look up a string_view without building a
  // string.
  std::map<std::string, float, std::less<>> values;
};

Journal& TheJournal() {
  static Journal journal;
  return journal;
}

}  // namespace

void Audio::PostEvent(std::string_view eventName, const SceneObject& target) {
  TheJournal().events.push_back(
      {std::string(eventName), target.InstanceId(), target.Name(), HasListener()});
}

void Audio::SetGlobalParameter(std::string_view name, float value) {
  Journal& journal = TheJournal();
  journal.parameters.push_back({std::string(name), value});
  journal.values.insert_or_assign(std::string(name), value);
}

std::optional<float> Audio::GlobalParameter(std::string_view name) {
  const Journal& journal = TheJournal();
  auto at = journal.values.find(name);
  if (at == journal.values.end())
    return std::nullopt;
  return at->second;
}

const std::vector<AudioEventRecord>& Audio::PostedEvents() {
  return TheJournal().events;
}

const std::vector<AudioParameterRecord>& Audio::ParameterHistory() {
  return TheJournal().parameters;
}

void Audio::Reset() {
  Journal& journal = TheJournal();
  journal.events.clear();
  journal.parameters.clear();
  journal.values.clear();
}

AudioListener::~AudioListener() {
  // Covers destruction while still counted; after OnDisable the flag is clear, so the count drops
  // just once.
  if (counted_)
    --Audio::listeners_;
}

void AudioListener::OnEnable() {
  if (!counted_) {
    counted_ = true;
    ++Audio::listeners_;
  }
}

void AudioListener::OnDisable() {
  if (counted_) {
    counted_ = false;
    --Audio::listeners_;
  }
}

}  // namespace Engine
