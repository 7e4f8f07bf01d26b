/*
 * Places children one after another along the main axis, and each by itself across it. `Arrange`
 * runs once for each axis: it measures the children, shares out the room and hands every child to
 * `PlaceChild`. The group's own size requests use the same `MeasureChildren` and `Total`, so what
 * it asks for matches what it later hands out.
 */
#include "korvane/platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::m_Padding)
      .Field("spacing", &LayoutGroup::m_Spacing)
      .Field("childAlignment", &LayoutGroup::m_ChildAlignment)
      .Field("childControlWidth", &LayoutGroup::m_ChildControlWidth)
      .Field("childControlHeight", &LayoutGroup::m_ChildControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::m_ChildForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::m_ChildForceExpandHeight);
}

void LayoutGroup::setSpacing(float spacing) {
  if (std::exchange(m_Spacing, spacing) != spacing) Layout::MarkDirty(gameObject());
}

void LayoutGroup::Arrange(int axis) {
  const std::vector<Child> children = MeasureChildren(axis);
  const float length = gameObject().rectTransform().rect().size()[axis];
  const float share = LeadingShare(m_ChildAlignment)[axis];

  if (axis != m_MainAxis) {
    const float inner = length - Padding(axis);
    for (const auto& [rect, sizes] : children) {
      // A flexible child fills the inner length; others get their preferred size if it fits, but
      // never less than their minimum, even if they overflow. With 100 inside and a preferred 60,
      // a centred child starts 20 after the padding.
      const float room = std::max(sizes.min, sizes.flexible > 0 ? inner : std::min(inner, sizes.preferred));
      PlaceChild(*rect, axis, m_Padding[axis] + (inner - room) * share, room);
    }
    return;
  }

  // Everyone gets the minimum, then grows towards the preferred size, and the flexible share what is left.
  const LayoutSizes total = Total(children, axis);
  // How far all children get from minimum to preferred. A length of 150 between totals of 100 and
  // 200 gives 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero, hence the 1.
  const float growth = total.preferred > total.min
                           ? std::clamp((length - total.min) / (total.preferred - total.min), 0.f, 1.f)
                           : 1;
  const float spare = std::max(length - total.preferred, 0.f);
  // Alignment matters here only if nobody is flexible, since otherwise no spare room remains.
  float start = m_Padding[axis] + (total.flexible > 0 ? 0 : spare * share);
  for (const auto& [rect, sizes] : children) {
    // Shared by weight: a spare 60 between weights 1 and 2 gives 20 and 40.
    const float extra = total.flexible > 0 ? spare * sizes.flexible / total.flexible : 0;
    const float room = std::lerp(sizes.min, sizes.preferred, growth) + extra;
    PlaceChild(*rect, axis, start, room);
    start += room + m_Spacing;
  }
}

std::vector<LayoutGroup::Child> LayoutGroup::MeasureChildren(int axis) const {
  std::vector<Child> children;
  for (const auto& child : gameObject().children()) {
    auto* rect = dynamic_cast<RectTransform*>(&child->transform());
    const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
    if (!rect || !child->activeSelf() || (element && element->enabled() && element->ignoreLayout())) continue;

    // A child that fits itself to its content must do so before its size is relied on.
    const Ref<ContentSizeFitter> fitter = child->GetComponent<ContentSizeFitter>();
    // Where the group controls the axis, it sets the size itself, so the fitter is left out.
    if (fitter && fitter->isActiveAndEnabled() && !Controls(axis)) fitter->Arrange(axis);

    const float own = rect->sizeDelta()[axis];
    // For an uncontrolled child minimum and preferred are the same, so `growth` does not alter its
    // room.
    LayoutSizes sizes = Controls(axis) ? Layout::Measure(*child, axis) : LayoutSizes{own, own, 0};
    // Only raises the weight to 1; a larger one stays.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
      sizes.flexible = std::max(sizes.flexible, 1.f);
    children.push_back({rect, sizes});
  }
  return children;
}

// Adds up along the main axis and takes the largest across it. Preferred sizes of 50 and 30, with
// spacing 10 and padding 5 on each side, make 100 along and 60 across.
LayoutSizes LayoutGroup::Total(const std::vector<Child>& children, int axis) const {
  const bool isMain = axis == m_MainAxis;
  const auto combine = [&](float& total, float each) {
    total = isMain ? total + each : std::max(total, each);
  };
  LayoutSizes total;
  for (const Child& child : children) {
    combine(total.min, child.sizes.min);
    combine(total.preferred, child.sizes.preferred);
    combine(total.flexible, child.sizes.flexible);
  }
  // The check for no children keeps the unsigned `size() - 1` from wrapping round.
  const float gaps = isMain && !children.empty() ? m_Spacing * static_cast<float>(children.size() - 1) : 0;
  total.min += Padding(axis) + gaps;
  total.preferred += Padding(axis) + gaps;
  return total;
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float start, float room) const {
  constexpr Vector2 kUpperLeft{0, 1};
  // Both anchors go to the parent's upper left corner, from which the position below is counted.
  child.setAnchorMin(kUpperLeft);
  child.setAnchorMax(kUpperLeft);

  Vector2 size = child.sizeDelta();
  if (Controls(axis)) size[axis] = room;
  child.setSizeDelta(size);

  // A child that keeps its own size is aligned within its room: 50 centred in 80 moves by 15.
  start += (room - size[axis]) * LeadingShare(m_ChildAlignment)[axis];
  Vector2 position = child.anchoredPosition();
  // Turns the leading edge into the pivot's position. Since y points up, distances from the top
  // become negative: a start of 10, a height of 40 and a pivot at 0.5 give -30.
  position[axis] = axis == 0 ? start + size.x * child.pivot().x : -start - size.y * (1 - child.pivot().y);
  child.setAnchoredPosition(position);
}

}  // namespace korvane::platform
