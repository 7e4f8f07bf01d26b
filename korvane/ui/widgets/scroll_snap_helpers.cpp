/*
 * The pagination keeps one toggle for each page and turns a click on it into a page of the pager.
 * JumpToPage goes through the same click handlers, so code and player take one path. The auto
 * pager is separate and drives the pager on its own object by a timer.
 */
#include "korvane/ui/widgets/scroll_snap_helpers.h"

#include <algorithm>

#include "korvane/platform/core/time.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/ui/widgets/prefab_spawner.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {

void ScrollSnapPagination::Describe(Type<ScrollSnapPagination>& type) {
  type.Field("scrollSnap", &ScrollSnapPagination::m_ScrollSnap)
      .Field("pageCount", &ScrollSnapPagination::m_PageCount)
      .Method("JumpToPage", &ScrollSnapPagination::JumpToPage);
}

void ScrollSnapPagination::Awake() {
  if (!m_ScrollSnap) m_ScrollSnap = GetComponentInParent<ScrollSnap>();
  BuildIndicators();
}

void ScrollSnapPagination::setPageCount(int count) {
  if (std::exchange(m_PageCount, count) != count) BuildIndicators();
}

void ScrollSnapPagination::BuildIndicators() {
  GetComponent<PrefabSpawner>()->Spawn(m_PageCount, m_Toggles);
  for (const Ref<Toggle>& toggle : m_Toggles) {
    // Spawned toggles are reused, and a group marks those already wired; without this check each
    // rebuild would add another click handler. The template must therefore come without a group.
    if (toggle->group()) continue;
    toggle->setGroup(*GetComponent<ToggleGroup>());
    const auto clicks = GameObjectExtensions::CheckComponent<PointerClickTrigger>(toggle->gameObject());
    clicks->onClick.Add({this, &ScrollSnapPagination::OnClick});
  }
}

void ScrollSnapPagination::OnClick(const PointerEventData& data) {
  // The page is the indicator's place among its siblings, so another child ahead of it would shift
  // the number.
  if (data.pointerClick && m_ScrollSnap)
    m_ScrollSnap->GoToPage(data.pointerClick->transform().siblingIndex());
}

void ScrollSnapPagination::JumpToPage(int pageIndex) {
  // Clamping needs at least one indicator, or its upper bound would be -1. With three, 7 becomes 2
  // and -1 becomes 0.
  if (m_Toggles.empty()) return;
  GameObject& indicator =
      m_Toggles[std::clamp(pageIndex, 0, static_cast<int>(m_Toggles.size()) - 1)]->gameObject();
  const PointerEventData click{.pointerClick = indicator};
  for (const auto& handler : indicator.GetComponentsInChildren<IPointerClickHandler>())
    handler->OnPointerClick(click);
}

void ScrollSnapAutoPager::Describe(Type<ScrollSnapAutoPager>& type) {
  type.Field("interval", &ScrollSnapAutoPager::interval)
      .Summary("Seconds of game time between turns. After the last page comes the first.");
}

void ScrollSnapAutoPager::Update() {
  m_Timer += Time::deltaTime();
  if (m_Timer < interval) return;
  m_Timer = 0;

  ScrollSnap& pager = *GetComponent<ScrollSnap>();
  // Pages count from 0: of three, page 2 is the last, as 2 + 1 == 3.
  pager.currentPage() + 1 == pager.pageCount() ? pager.JumpToPage(0) : pager.NextPage();
}

}  // namespace korvane
