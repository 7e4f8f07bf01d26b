#pragma once

#include "korvane/platform/media/sound_output.h"

namespace korvane::platform {

/// The desktop's sound output.
class Speakers {
 public:
  /// Null, after one line in the log, on a machine without an output device.
  static std::shared_ptr<SoundOutput> Open();
};

}  // namespace korvane::platform
