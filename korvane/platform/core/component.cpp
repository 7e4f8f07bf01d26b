/*
 * Checks requests to switch or destroy a component, then leaves their effects to `Lifecycle`.
 */
#include "korvane/platform/core/component.h"

#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/transform.h"

namespace korvane::platform {

void Component::setEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  // Set before the call, since `Refresh` is given only the component.
  m_Enabled = enabled;
  Lifecycle::Refresh(*this);
}

void Component::Destroy() {
  if (this == &transform()) throw InvalidOperationException("A transform goes only with its object.");
  Lifecycle::DestroyLater(*this);
}

}  // namespace korvane::platform
