/*
 * Finds the graphics of a root canvas that lie under a pointer. `Raycast` goes through the placed
 * graphics from the front and keeps those that take raycasts, contain the point and pass the
 * filters above them. Being enabled is what enters a raycaster in the `EventSystem`.
 */
#include "korvane/platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

// Climbs from the object to the top of its hierarchy, and one enabled filter that refuses is
// enough to lose the hit.
bool PassesFilters(const GameObject& object, Vector2 point, const Ref<Camera>& camera) {
  for (const GameObject* each = &object; each; each = each->parent()) {
    for (const auto& component : each->components()) {
      const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
      if (filter && component->isActiveAndEnabled() && !filter->IsRaycastLocationValid(point, camera))
        return false;
    }
  }
  return true;
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  const Ref<Canvas> canvas = GetComponent<Canvas>();
  // On a nested canvas this adds nothing, since only the root answers.
  if (!canvas || !canvas->isActiveAndEnabled() || canvas != Canvas::RootOf(gameObject())) return;

  const Ref<Camera> camera = canvas->eventCamera();
  std::vector<PlacedGraphic> graphics = canvas->PlaceGraphics();
  std::ranges::reverse(graphics);
  for (const auto& [graphic, alpha, blocksRaycasts, clip] : graphics) {
    // The simple tests come first and spare most graphics the climb through their ancestors. Alpha
    // is not considered here, so a faded graphic can still be hit.
    if (!blocksRaycasts || !graphic->raycastTarget() || (clip && !clip->Contains(data.position))) continue;
    if (RectUtility::ContainsScreenPoint(graphic->rectTransform(), data.position, camera) &&
        PassesFilters(graphic->gameObject(), data.position, camera)) {
      results.push_back({graphic->gameObject(), camera});
    }
  }
}

void GraphicRaycaster::OnEnable() { EventSystem::AddRaycaster(*this); }

void GraphicRaycaster::OnDisable() { EventSystem::RemoveRaycaster(*this); }

}  // namespace korvane::platform
