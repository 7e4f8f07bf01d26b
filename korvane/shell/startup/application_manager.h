#pragma once

#include "korvane/platform/core/component.h"

namespace korvane {

/// Of the start scene: sets the frame rate, keeps the window's title in the current language, and lets the
/// script's JSON mapper read 64-bit numbers into 32-bit fields.
class ApplicationManager : public Component {
 public:
  void ChangeWindowTitle();

 private:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace korvane
