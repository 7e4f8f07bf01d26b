#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/async/cancellation.h"
#include "korvane/platform/async/task.h"
#include "korvane/platform/media/skeleton_data.h"

namespace korvane {

struct SpineEmojiStruct {
  bool IsNull() const { return !asset; }

  std::shared_ptr<SkeletonDataAsset> asset;
  /// How often it has been asked for.
  int frequency = 0;
};

/// The cache of animated emoji. Before each load it trims itself to the `capacity` most used; among equals
/// the older stays. An emoji that is trimmed stays good for whoever still shows it.
class SpineEmojiManager {
 public:
  static constexpr int DEFALUT_CAPACITY = 100;

  static int capacity() { return s_Capacity; }
  /// Only a count above the default is taken.
  static void SetCapacity(int count) { s_Capacity = count > DEFALUT_CAPACITY ? count : s_Capacity; }

  /// The emoji with that content key. Empty when it had to be loaded and `token` was cancelled.
  static Task<SpineEmojiStruct> Spawn(std::string name, CancellationToken token = {});

 private:
  static void Trim();

  static inline int s_Capacity = DEFALUT_CAPACITY;
  /// In the order of loading.
  static inline std::vector<SpineEmojiStruct> s_List;
};

}  // namespace korvane
