// The virtualised scroll views, their cells and their items.

#include "korvane/platform/script/binding.h"
#include "korvane/scripthost/bridges/ilr_fancy_views.h"

namespace korvane {
namespace {

// Binds a cell type together with its context, the object through which a cell learns the selected
// index and reports a click. The template relies on member names alone, so a new pair must offer
// selectedIndex, onCellClicked, index and context or it will not compile.
template <class Cell, class Context>
void BindCell(ScriptApi& api) {
  api.Class<Context>()
      .Field("selectedIndex", &Context::selectedIndex)
      .Field("onCellClicked", &Context::onCellClicked);
  api.Class<Cell>().Property("Index", &Cell::index).Property("Context", &Cell::context);
}

// Binds what the grid and the scroll-rect list have in common and returns the binding, so that the
// caller can chain the members of its own view.
template <class View>
ClassBinding<View> BindSelectingList(ScriptApi& api) {
  // C# text shared by ScrollTo and JumpTo. It depends on FancyAlignment being exposed under this
  // name.
  const char* const alignment = "alignment = FancyAlignment.Middle";
  // JumpTo is overloaded, hence the lambdas. In a script JumpTo(3) goes to the item with index 3,
  // whereas JumpTo(3f) goes to the scroll position 3.
  return api.Class<View>()
      .Method("UpdateSelection", &View::UpdateSelection, {"index", "forceRefresh = false"})
      .Method("OnCellClicked", &View::OnCellClicked, {"callback"})
      .Method("ScrollTo", &View::ScrollTo, {"index", "duration", "easing", alignment})
      .Method("JumpTo", [](View& view, int index, FancyAlignment to) { view.JumpTo(index, to); },
              {"index", alignment})
      .Method("JumpTo", [](View& view, float position) { view.JumpTo(position); }, {"position"})
      .Property("SelectedIndex", &View::SelectedIndex)
      .Property("ScrollerPosition", &View::ScrollerPosition)
      .Property("PaddingTop", &View::PaddingTop, &View::setPaddingTop)
      .Property("PaddingBottom", &View::PaddingBottom, &View::setPaddingBottom);
}

}  // namespace

void BindLists(ScriptApi& api) {
  // Marked Inheritable, unlike the other classes here, so that script classes can derive from it.
  api.Class<ILRFancyDataBase>().Inheritable();
  api.Crosses<FancyItem>();
  api.Enum<FancyAlignment>();
  api.Class<Scroller>()
      .Property("position", &Scroller::position, &Scroller::setPosition)
      .Field("draggable", &Scroller::draggable)
      .Field("inertia", &Scroller::inertia);

  BindCell<ILRFancyCell, ILRFancyContext>(api);
  BindCell<ILRFancyScrollRectCell, ILRFancyRectContext>(api);
  BindCell<ILRFancyGridCell, ILRFancyGridContext>(api);

  // Not bound through BindSelectingList, because its interface differs: it selects with SelectCell
  // and its next and previous forms, and reports the change through an event instead of a callback
  // method.
  api.Class<ILRFancyScrollView>()
      .Method("UpdateDatas", &ILRFancyScrollView::UpdateDatas, {"items"})
      .Method("SelectCell", &ILRFancyScrollView::SelectCell, {"index"})
      .Method("SelectNextCell", &ILRFancyScrollView::SelectNextCell)
      .Method("SelectPrevCell", &ILRFancyScrollView::SelectPrevCell)
      .UIEvent("onSelectionChanged", &ILRFancyScrollView::onSelectionChanged);
  BindSelectingList<ILRFancyGridView>(api)
      .Method("UpdateContents", &ILRFancyGridView::UpdateContents, {"items"})
      .Method("RefreshItems", &ILRFancyGridView::RefreshItems);
  BindSelectingList<ILRFancyScrollRectView>(api)
      .Method("UpdateDatas", &ILRFancyScrollRectView::UpdateDatas, {"items"})
      .Method("RefreshView", &ILRFancyScrollRectView::RefreshView)
      .Property("DataCount", &ILRFancyScrollRectView::DataCount)
      .Property("Spacing", &ILRFancyScrollRectView::Spacing, &ILRFancyScrollRectView::setSpacing)
      .Property("Scroller", &ILRFancyScrollRectView::scroller);
}

}  // namespace korvane
