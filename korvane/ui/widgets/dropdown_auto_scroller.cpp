/*
 * Sets the scrollbar of a dropdown's list to match the current option, after a click on the
 * dropdown.
 */
#include "korvane/ui/widgets/dropdown_auto_scroller.h"

#include <algorithm>

#include "korvane/platform/ui/dropdown.h"
#include "korvane/platform/ui/scroll_rect.h"

namespace korvane {

void DropdownAutoScroller::OnPointerClick(const PointerEventData& data) {
  constexpr float kLowest = 0.001f;

  const Ref<Dropdown> dropdown = GetComponent<Dropdown>();
  if (!dropdown || !dropdown->isActiveAndEnabled() || !dropdown->interactable()) return;
  if (const Ref<GameObject> selected = data.selectedObject();
      selected && selected->GetComponentInChildren<Scrollbar>())
    return;

  const Ref<ScrollRect> list = GetComponentInChildren<ScrollRect>();
  const Ref<Scrollbar> bar = list ? list->verticalScrollbar() : nullptr;
  const std::size_t count = dropdown->options().size();
  // With fewer than two options, count - 1 below would be zero or wrap around.
  if (count < 2 || !bar) return;

  // Value 3 of 5 options gives a share of 0.75, so a bar that does not run top to bottom gets
  // 0.25; its last option gets 0.001, not 0.
  const float share = static_cast<float>(dropdown->value()) / static_cast<float>(count - 1);
  bar->setValue(std::max(kLowest, bar->direction() == Direction::TopToBottom ? share : 1 - share));
}

}  // namespace korvane
