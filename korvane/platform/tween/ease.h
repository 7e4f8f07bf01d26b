#pragma once

#include "korvane/platform/core/base.h"

namespace korvane::platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

/// How far along the way a movement is when `progress`, from 0 to 1, of its time has passed.
float Evaluate(Ease ease, float progress);

}  // namespace korvane::platform
