#pragma once

#include "korvane/platform/core/component.h"
#include "korvane/scripthost/ilr_manager.h"

namespace korvane {

/// Starts the script host in a scene that is opened without the game's start-up, such as one for previewing
/// effects.
class FXPreviewer : public Component {
 private:
  void Awake() override { ILRManager::Init(); }
};

}  // namespace korvane
