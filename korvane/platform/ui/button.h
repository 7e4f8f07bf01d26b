#pragma once

#include "korvane/platform/ui/selectable.h"

namespace korvane::platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Type<Button>& type);

  void OnPointerClick(const PointerEventData& data) override;

  /// Raised by a click, while the button is interactable.
  Event<> onClick;
};

}  // namespace korvane::platform
