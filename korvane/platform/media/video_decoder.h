#pragma once

#include <memory>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// Reads the pictures of a video in memory, one after another. Every failure is a `FormatException`.
class VideoDecoder {
 public:
  /// `file` must outlive the decoder.
  explicit VideoDecoder(ByteSpan file);
  ~VideoDecoder();

  /// In seconds.
  double length() const;

  /// Moves on to the picture that is due at `time`. Gives whether that is another than before.
  bool AdvanceTo(double time);
  /// Whether the last picture has been reached.
  bool isAtEnd() const;

  /// The current picture at this size: RGBA, from the top row down.
  Bytes Picture(int width, int height);

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

}  // namespace korvane::platform
