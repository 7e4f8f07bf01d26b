#pragma once

#include "korvane/platform/core/delegate.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type.h"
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
};

}  // namespace korvane
