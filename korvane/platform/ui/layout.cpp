/*
 * Collects the layouts that have changed and rebuilds them from the top down. `MarkDirty` climbs
 * to the outermost group that an object affects and queues a controller there; `RebuildDirty`
 * empties the queue through `RebuildNow`, which arranges the whole tree along axis 0 and then
 * along axis 1. Controllers call `Measure` to learn what an object asks for. `m_IsQueued` keeps a
 * controller from being queued twice, and `s_Rebuilding` keeps a rebuild from queueing its own
 * tree.
 */
#include "korvane/platform/ui/layout.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/layout_group.h"

namespace korvane::platform {
namespace {

constinit std::vector<Ref<LayoutController>> s_Dirty;
/// What a rebuild changes below its own root needs no second one.
const Transform* s_Rebuilding = nullptr;

// Takes the first match in component order, derived classes included, or null.
template <class T>
T* FindRunning(const GameObject& object) {
  for (const auto& component : object.components()) {
    T* match = component->isActiveAndEnabled() ? dynamic_cast<T*>(component.get()) : nullptr;
    if (match) return match;
  }
  return nullptr;
}

/// Keeps the best of the values that the components of one object offer.
class Offer {
 public:
  // Pairs compare by priority first and by value second. After 80 at priority 0, a 50 at priority
  // 1 wins, and then a 60 at priority 1 replaces it.
  void Add(int priority, float value) {
    if (value >= 0) m_Best = std::max(m_Best, {priority, value});
  }
  float value() const { return m_Best.second; }

 private:
  // The lowest priority lets any real offer win; without one the value is 0.
  std::pair<int, float> m_Best{std::numeric_limits<int>::min(), 0};
};

}  // namespace

void Layout::MarkDirty(const GameObject& object) {
  // A group's size depends on its children, so a change deep inside nested groups must be laid out
  // from the outermost one. The climb ends at the first parent without a running group.
  const GameObject* root = &object;
  while (root->parent() && FindRunning<LayoutGroup>(*root->parent())) root = root->parent();

  auto* controller = FindRunning<LayoutController>(*root);
  // `OnRectChanged` marks its object dirty, so without this check the sizes set by a rebuild could
  // queue the same tree again and again.
  if (!controller || (s_Rebuilding && root->transform().IsChildOf(*s_Rebuilding))) return;
  if (!std::exchange(controller->m_IsQueued, true)) s_Dirty.emplace_back(controller);
}

void Layout::RebuildNow(const RectTransform& root) {
  // The former root is kept, since a rebuild may start within another one.
  const Transform* outer = std::exchange(s_Rebuilding, &root);
  Log::Guard([&] {
    // Widths are settled in the whole tree before any height, because a height, such as that of
    // wrapped text, can depend on the width.
    Arrange(root.gameObject(), 0);
    Arrange(root.gameObject(), 1);
  });
  s_Rebuilding = outer;
}

// The three values are chosen independently, so they may come from different components. The
// preferred size is never below the minimum: 50 and 30 give 50 for both.
LayoutSizes Layout::Measure(const GameObject& object, int axis) {
  Offer min, preferred, flexible;
  for (const auto& component : object.components()) {
    auto* element = component->enabled() ? dynamic_cast<ILayoutElement*>(component.get()) : nullptr;
    if (!element) continue;
    axis == 0 ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
    const int priority = element->layoutPriority();
    min.Add(priority, axis == 0 ? element->minWidth() : element->minHeight());
    preferred.Add(priority, axis == 0 ? element->preferredWidth() : element->preferredHeight());
    flexible.Add(priority, axis == 0 ? element->flexibleWidth() : element->flexibleHeight());
  }
  return {min.value(), std::max(min.value(), preferred.value()), flexible.value()};
}

bool Layout::RebuildDirty() {
  if (s_Dirty.empty()) return false;
  // The queue is swapped for an empty one, so that marks made during the loop do not disturb it;
  // they wait for the next call.
  for (const Ref<LayoutController>& controller : std::exchange(s_Dirty, {})) {
    // It may have been done along with a layout above it.
    if (!controller || !std::exchange(controller->m_IsQueued, false)) continue;
    // Dropped for now: its flag is already cleared, and `OnEnable` marks it again.
    if (!controller->gameObject().activeInHierarchy()) continue;
    Log::Guard([&] { RebuildNow(controller->gameObject().rectTransform()); });
  }
  return true;
}

void Layout::Arrange(const GameObject& object, int axis) {
  // An object takes its own size before it places its children.
  for (LayoutController* controller : std::initializer_list<LayoutController*>{
           FindRunning<ContentSizeFitter>(object), FindRunning<LayoutGroup>(object)}) {
    if (!controller) continue;
    // Lets `RebuildDirty` skip the queue entry that this call has dealt with.
    controller->m_IsQueued = false;
    controller->Arrange(axis);
  }
  for (const auto& child : object.children()) {
    // Goes on below children without a controller too, so that layouts further down are reached.
    if (child->activeSelf()) Arrange(*child, axis);
  }
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::m_HorizontalFit)
      .Field("verticalFit", &ContentSizeFitter::m_VerticalFit);
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
  m_HorizontalFit = horizontal;
  m_VerticalFit = vertical;
  Layout::MarkDirty(gameObject());
}

void ContentSizeFitter::Arrange(int axis) {
  const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
  if (mode == FitMode::Unconstrained) return;
  const LayoutSizes wanted = Layout::Measure(gameObject(), axis);
  RectTransform& rect = gameObject().rectTransform();
  // Starts from the present size, so the other axis keeps its value.
  Vector2 size = rect.rect().size();
  size[axis] = mode == FitMode::MinSize ? wanted.min : wanted.preferred;
  rect.SetSize(size);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
  constexpr const char* kUnsaid = "Below 0 it leaves the size to the object's other components.";
  type.Field("ignoreLayout", &LayoutElement::m_IgnoreLayout)
      .Summary("Takes the object out of its parent's layout.")
      .Field("minWidth", &LayoutElement::m_MinWidth)
      .Summary(kUnsaid)
      .Field("preferredWidth", &LayoutElement::m_PreferredWidth)
      .Summary(kUnsaid)
      .Field("flexibleWidth", &LayoutElement::m_FlexibleWidth)
      .Summary("Its weight when spare room is handed out. Below 0 it leaves that to the other components.")
      .Field("minHeight", &LayoutElement::m_MinHeight)
      .Summary(kUnsaid)
      .Field("preferredHeight", &LayoutElement::m_PreferredHeight)
      .Summary(kUnsaid)
      .Field("flexibleHeight", &LayoutElement::m_FlexibleHeight)
      .Summary("As flexibleWidth.");
}

void LayoutElement::setIgnoreLayout(bool ignore) {
  // The mark climbs from this object to the parent's group, which has to close or open the gap.
  if (std::exchange(m_IgnoreLayout, ignore) != ignore) Layout::MarkDirty(gameObject());
}

}  // namespace korvane::platform
