#pragma once

#include <map>
#include <memory>
#include <string>

#include "korvane/platform/core/event.h"
#include "korvane/platform/media/skeleton.h"

namespace korvane::platform {

/// An animation as it plays on one track.
struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;
  bool loop = false;
  /// Seconds since it began.
  float trackTime = 0;
};

/// The animations that play on one skeleton. A higher track overrides what it keys of the lower ones.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonDataAsset> data) : m_Data(std::move(data)) {}

  /// Raised as a track passes one of its animation's events.
  Event<std::shared_ptr<TrackEntry>, SkeletonEvent> onEvent;

  /// Without `loop` the track holds its last pose. Throws `ArgumentException` for an unknown animation.
  std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  void ClearTrack(int trackIndex) { m_Tracks.erase(trackIndex); }
  /// Null for an empty track.
  std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;

  void Update(float deltaSeconds);
  void Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> entry;
    const SkeletonClip* clip = nullptr;
  };

  std::shared_ptr<const SkeletonDataAsset> m_Data;
  std::map<int, Track> m_Tracks;
};

}  // namespace korvane::platform
