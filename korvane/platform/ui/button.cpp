/*
 * Passes a click on to onClick if the control accepts input at that moment, and drops it
 * otherwise.
 */
#include "korvane/platform/ui/button.h"

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void Button::Describe(Type<Button>& type) { type.Base<Selectable>().Field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEventData&) {
  if (acceptsInput()) onClick.Invoke();
}

}  // namespace korvane::platform
