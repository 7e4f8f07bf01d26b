#pragma once

#include "korvane/platform/core/component.h"

namespace korvane::platform {

/// Runs the components' callbacks in the right order. It is the core's own; nothing else needs it.
///
/// Any callback may change the hierarchy. So walks go over snapshots, each step compares what a component
/// is with what it should be, and memory is freed only between frames.
class Lifecycle {
 public:
  /// Brings an object and everything below it in line with the active flags.
  static void Refresh(GameObject& object);
  static void Refresh(Component& component);

  static void DestroyLater(Object& object);
  /// Runs the last callbacks and cuts every `Ref` now. The memory goes when the frame ends.
  static void DestroyNow(GameObject& object);

  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void FinishFrame();

 private:
  static void UpdateFlags(GameObject& object);
  static void RunCallbacks(GameObject& object);
  static void Wake(Component& component);
  static void UpdateRunning(Component& component);
  static void DestroyNow(Component& component);
  static void SayFarewell(Component& component);
  static void SayFarewell(GameObject& object);
  static void CutReferences(GameObject& object);
  static void RunEachFrame(bool Component::* wants, void (Component::*callback)());
  static bool NeedsFrames(const Component& component);
};

}  // namespace korvane::platform
