#pragma once

#include "korvane/platform/ui/pointer_events.h"

namespace korvane {

/// Scrolls the opened list of the dropdown on its object to the current option. List it after the dropdown,
/// so that it gets the click once the list is open.
class DropdownAutoScroller : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace korvane
