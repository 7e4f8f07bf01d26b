#pragma once

#include "korvane/platform/ui/pointer_events.h"

namespace korvane::platform {

/// Beside a root canvas: makes its graphics take input.
class GraphicRaycaster : public Component {
 public:
  /// Appends the graphics under `data.position`, front to back.
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace korvane::platform
