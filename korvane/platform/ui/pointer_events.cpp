/*
 * Looks the selection up in the event system at each call instead of storing it, and registers the
 * click trigger's event.
 */
#include "korvane/platform/ui/pointer_events.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/event_system.h"

namespace korvane::platform {

Ref<GameObject> PointerEventData::selectedObject() const { return EventSystem::currentSelectedGameObject(); }

void PointerClickTrigger::Describe(Type<PointerClickTrigger>& type) {
  type.Field("onClick", &PointerClickTrigger::onClick);
}

}  // namespace korvane::platform
