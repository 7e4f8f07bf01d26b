/*
 * Advances the animations on a skeleton's tracks, raises their events and poses the skeleton.
 * `Update` moves the time on and `Apply` only reads it, so a pose shows the time of the latest
 * update.
 */
#include "korvane/platform/media/animation_state.h"

#include <algorithm>
#include <cmath>

namespace korvane::platform {
namespace {

/// Whether a track that moves through [from, to) passes a moment of its clip.
bool Passes(float moment, float from, float to, float loopLength) {
  // Moves the moment to its first repeat at or after `from`. With a loop of 1 s, a moment at 0.2
  // and a step from 2.9 to 3.3, it becomes 3.2 and passes. Since `to` is excluded, an event on the
  // border of two steps is raised once.
  if (loopLength > 0 && from > moment) moment += std::ceil((from - moment) / loopLength) * loopLength;
  return moment >= from && moment < to;
}

}  // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop) {
  const SkeletonClip* clip = m_Data->FindAnimation(animationName);
  if (!clip) throw ArgumentException(m_Data->name() + " has no animation \"" + animationName + "\".");
  const auto entry = std::make_shared<TrackEntry>(trackIndex, animationName, loop);
  // Replaces what the track played, with the time back at 0. The clip pointer stays valid because
  // `m_Data` is held.
  m_Tracks[trackIndex] = {entry, clip};
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
  const auto found = m_Tracks.find(trackIndex);
  return found == m_Tracks.end() ? nullptr : found->second.entry;
}

void AnimationState::Update(float deltaSeconds) {
  // Events are raised last, since their handlers may change the tracks.
  std::vector<std::pair<std::shared_ptr<TrackEntry>, SkeletonEvent>> passed;
  for (const auto& [index, track] : m_Tracks) {
    const float from = track.entry->trackTime;
    const float to = track.entry->trackTime += deltaSeconds;
    for (const SkeletonEvent& event : track.clip->events) {
      if (Passes(event.time, from, to, track.entry->loop ? track.clip->length : 0))
        passed.emplace_back(track.entry, event);
    }
  }
  for (const auto& [entry, event] : passed) onEvent.Invoke(entry, event);
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // The map runs in ascending order, so higher tracks are applied last and win.
  for (const auto& [index, track] : m_Tracks) {
    const float time = track.entry->trackTime;
    const float length = track.clip->length;
    skeleton.Apply(*track.clip,
                   track.entry->loop && length > 0 ? std::fmod(time, length) : std::min(time, length));
  }
}

}  // namespace korvane::platform
