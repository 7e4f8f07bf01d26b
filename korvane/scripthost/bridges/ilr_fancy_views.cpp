/*
 * Keeps the scroll view's selection, its cells and its scroller in step. Clicks and the next and
 * previous commands enter through SelectCell, the scroller's own changes through UpdateSelection,
 * and both end in one place that refreshes the cells and raises the event.
 */
#include "korvane/scripthost/bridges/ilr_fancy_views.h"

namespace korvane {
namespace {

constexpr float kSelectSeconds = 0.35f;

}  // namespace

void ILRFancyScrollView::Describe(Type<ILRFancyScrollView>& type) {
  type.Base<VirtualView>()
      .Field("scroller", &ILRFancyScrollView::m_Scroller)
      .Field("cellPrefab", &ILRFancyScrollView::m_CellPrefab)
      .Field("onSelectionChanged", &ILRFancyScrollView::onSelectionChanged)
      .Method("SelectNextCell", &ILRFancyScrollView::SelectNextCell)
      .Method("SelectPrevCell", &ILRFancyScrollView::SelectPrevCell);
}

void ILRFancyScrollView::Initialize() {
  context()->onCellClicked = {this, &ILRFancyScrollView::SelectCell};
  m_Scroller->OnValueChanged({this, &ILRFancyScrollView::UpdatePosition});
  m_Scroller->OnSelectionChanged({this, &ILRFancyScrollView::UpdateSelection});
}

void ILRFancyScrollView::UpdateDatas(std::vector<FancyItem> items) {
  UpdateContents(std::move(items));
  m_Scroller->SetTotalCount(itemCount());
}

void ILRFancyScrollView::SelectCell(int index) {
  // Covers the ends too: from index 0 the previous cell is -1, which is rejected, and with nothing
  // selected the next cell is 0.
  if (index < 0 || index >= itemCount() || index == context()->selectedIndex) return;
  // Selecting before scrolling means that the scroller's later report of this index finds it
  // already selected and raises no second event.
  UpdateSelection(index);
  m_Scroller->ScrollTo(static_cast<float>(index), kSelectSeconds, Ease::OutCubic);
}

void ILRFancyScrollView::UpdateSelection(int index) {
  // The new index is stored before Refresh, so the refreshed cells already see it.
  if (std::exchange(context()->selectedIndex, index) == index) return;
  Refresh();
  onSelectionChanged.Invoke(index);
}

void ILRFancyScrollRectView::Describe(Type<ILRFancyScrollRectView>& type) {
  type.Base<VirtualList>()
      .Field("cellSize", &ILRFancyScrollRectView::m_CellSize)
      .Field("cellPrefab", &ILRFancyScrollRectView::m_CellPrefab);
}

void ILRFancyGridView::Describe(Type<ILRFancyGridView>& type) {
  type.Base<VirtualGrid>().Field("cellPrefab", &ILRFancyGridView::m_CellPrefab);
}

}  // namespace korvane
