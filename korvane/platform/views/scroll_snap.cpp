/*
 * Keeps pages in step with a `Scroller` that snaps to whole items. A swipe reports its target
 * through the selection callback, and calls from code go through `MoveToPage`; both end in
 * `SetCurrentPage`, which clamps the page and raises the event on a change. `LateUpdate` places
 * the pages from the scroller's position.
 */
#include "korvane/platform/views/scroll_snap.h"

#include <algorithm>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/toggle.h"

namespace korvane::platform {
namespace {

constexpr float kTurnSeconds = 0.3f;

}  // namespace

void ScrollSnap::Describe(Type<ScrollSnap>& type) {
  type.Field("content", &ScrollSnap::m_Content)
      .Field("pagination", &ScrollSnap::m_Pagination)
      .Field("onPageChanged", &ScrollSnap::onPageChanged)
      .Method("GoToPage", &ScrollSnap::GoToPage)
      .Method("NextPage", &ScrollSnap::NextPage);
}

void ScrollSnap::JumpToPage(int page) { MoveToPage(page, 0); }

void ScrollSnap::GoToPage(int page) { MoveToPage(page, kTurnSeconds); }

void ScrollSnap::Awake() {
  scroller().snap = true;
  // The scroller holds one selection callback, so this takes the place of an earlier one.
  scroller().OnSelectionChanged({this, &ScrollSnap::SetCurrentPage});
}

void ScrollSnap::LateUpdate() {
  // Pages and indicators may come and go at any time, and none of this changes anything while they do not.
  Scroller& scroller = this->scroller();
  scroller.SetTotalCount(pageCount());
  // Clamps again in case pages have gone: with page 4 current and three pages left, it becomes 2
  // and the event is raised.
  SetCurrentPage(m_CurrentPage);

  const Vector2 size = gameObject().rectTransform().rect().size();
  const Vector2 step = scroller.vertical ? Vector2(0, -size.y) : Vector2(size.x, 0);
  // At position 1.25 the first page lies 1.25 page sizes before the middle, the second 0.25 before
  // it and the third 0.75 after it.
  float place = -scroller.position();
  for (const auto& page : m_Content->gameObject().children()) {
    page->rectTransform().SetSize(size);
    page->rectTransform().setAnchoredPosition(step * place++);
  }

  if (!m_Pagination || m_CurrentPage >= m_Pagination->childCount()) return;
  if (const auto indicator = m_Pagination->GetChild(m_CurrentPage)->GetComponent<Toggle>())
    indicator->setIsOn(true);
}

Scroller& ScrollSnap::scroller() const { return *GetComponent<Scroller>(); }

void ScrollSnap::MoveToPage(int page, float seconds) {
  SetCurrentPage(page);
  // `ScrollTo` clamps to the scroller's limit, so a page added since the last frame would be out
  // of reach without this.
  scroller().SetTotalCount(pageCount());
  // Reads the field rather than `page`, which may be out of range or overtaken by a listener that
  // turned to another page.
  scroller().ScrollTo(static_cast<float>(m_CurrentPage), seconds);
}

void ScrollSnap::SetCurrentPage(int page) {
  // Without pages the upper bound is 0, not -1, so the range stays valid.
  page = std::clamp(page, 0, std::max(pageCount() - 1, 0));
  if (std::exchange(m_CurrentPage, page) != page) onPageChanged.Invoke(page);
}

}  // namespace korvane::platform
