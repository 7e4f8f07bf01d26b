#pragma once

#include "korvane/platform/core/component.h"

namespace korvane {

/// Marks the object from which cards are captured. It does nothing in a running game.
class CardScreenShotTool : public Component {};

}  // namespace korvane
