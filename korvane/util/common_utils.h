#pragma once

#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/util/collection_extensions.h"

namespace korvane {

/// Small services of the main thread.
class CommonUtils {
 public:
  /// Runs `action` once, `delay` seconds from now. Disposing of the result cancels it.
  static Subscription DelaySecondDoAction(float delay, Action<> action, bool ignoreTimeScale = false);

  /// Runs `action` once, at the end of the frame `frameCount` frames from now.
  static Subscription DelayFrameDoAction(int frameCount, Action<> action);

  static void QuitApplication();

  /// Whether `prob` is above a whole number drawn from [min, max): by default, true `prob` times in 100.
  static bool HitProbability(float prob, int min = 0, int max = 100);

  /// True in the editor too, so that the phone's layout can be worked on there.
  static bool IsMobilePlatform();

  template <class T>
  static T RandomEnum() {
    return CollectionExtensions::RandomElement(EnumMembers<T>()).value;
  }

  /// Copies a plain record through its JSON form.
  template <class T>
  static T DeepClone(const T& obj) {
    return JsonUtility::FromJson<T>(JsonUtility::ToJson(obj));
  }

  /// Hands a pointer event on to the first object behind its target that has a handler for it:
  /// `PassEvent(data, &IPointerClickHandler::OnPointerClick)`.
  template <class T>
  static void PassEvent(const PointerEventData& data, void (T::*function)(const PointerEventData&)) {
    // The hits are this call's own, since a handler may pass the event on in its turn.
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(data, hits);
    for (const RaycastResult& hit : hits) {
      if (hit.gameObject == data.pointerCurrentRaycast.gameObject) continue;
      if (EventSystem::Execute(hit.gameObject, function, data)) return;
    }
  }
};

}  // namespace korvane
