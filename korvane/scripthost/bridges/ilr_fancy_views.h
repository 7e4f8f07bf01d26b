#pragma once

#include <vector>

#include "korvane/scripthost/bridges/ilr_fancy_cells.h"

namespace korvane {

/// Where in the viewport a cell ends up when it is scrolled to.
enum class FancyAlignment { Upper, Middle, Lower };

/// Raised with the selected index.
using FancySelectEvent = Event<int>;

/// Lets go of the script's click handler with the view. A handler that kept the context would otherwise keep
/// itself alive, in a circle that the collector cannot see.
template <class View>
class BridgedView : public View {
 public:
  ~BridgedView() override { this->context()->onCellClicked = nullptr; }
};

/// A view whose scroller moves to one cell at a time, which is then the selected one.
class ILRFancyScrollView : public BridgedView<VirtualView<FancyItem, ILRFancyContext>> {
 public:
  static void Describe(Type<ILRFancyScrollView>& type);

  void UpdateDatas(std::vector<FancyItem> items);

  /// Selects the cell and scrolls to it. An index that is out of range, or selected already, does nothing.
  void SelectCell(int index);
  void SelectNextCell() { SelectCell(context()->selectedIndex + 1); }
  void SelectPrevCell() { SelectCell(context()->selectedIndex - 1); }

  FancySelectEvent onSelectionChanged;

 private:
  Ref<GameObject> CellPrefab() const override { return m_CellPrefab; }
  void Initialize() override;
  void UpdateSelection(int index);

  Ref<Scroller> m_Scroller;
  Ref<GameObject> m_CellPrefab;
};

/// What the list and the grid have in common. Each of its setters lays the view out anew at once.
template <class List>
class SelectingList : public BridgedView<List> {
 public:
  int SelectedIndex() const { return this->context()->selectedIndex; }
  /// Gives the visible cells their items again when the selection changes, or when told to.
  void UpdateSelection(int index, bool forceRefresh = false) {
    if (std::exchange(this->context()->selectedIndex, index) != index || forceRefresh) this->Refresh();
  }
  /// Replaces the one before.
  void OnCellClicked(Action<int> callback) { this->context()->onCellClicked = std::move(callback); }

  /// These two select the cell too.
  void ScrollTo(int index, float duration, Ease easing, FancyAlignment alignment = FancyAlignment::Middle) {
    UpdateSelection(index);
    List::ScrollTo(index, duration, easing,
                   alignment == FancyAlignment::Upper   ? 0
                   : alignment == FancyAlignment::Lower ? 1
                                                        : 0.5f);
  }
  void JumpTo(int index, FancyAlignment alignment = FancyAlignment::Middle) {
    ScrollTo(index, 0, Ease::Linear, alignment);
  }

  float ScrollerPosition() const { return this->scroller().position(); }
  void JumpTo(float position) { this->scroller().setPosition(position); }

  float PaddingTop() const { return this->m_PaddingHead; }
  void setPaddingTop(float padding) { Change(this->m_PaddingHead, padding); }
  float PaddingBottom() const { return this->m_PaddingTail; }
  void setPaddingBottom(float padding) { Change(this->m_PaddingTail, padding); }

 protected:
  void Change(float& field, float value) {
    field = value;
    this->Relayout();
  }
};

/// A plain scrolling list.
class ILRFancyScrollRectView : public SelectingList<VirtualList<FancyItem, ILRFancyRectContext>> {
 public:
  static void Describe(Type<ILRFancyScrollRectView>& type);

  void UpdateDatas(std::vector<FancyItem> items) { UpdateContents(std::move(items)); }
  int DataCount() const { return itemCount(); }
  void RefreshView() { Refresh(); }

  float Spacing() const { return m_Spacing; }
  void setSpacing(float spacing) { Change(m_Spacing, spacing); }

 private:
  Ref<GameObject> CellPrefab() const override { return m_CellPrefab; }
  float CellSize() const override { return m_CellSize; }

  float m_CellSize = 100;
  Ref<GameObject> m_CellPrefab;
};

/// A scrolling grid. It gets its items through `UpdateContents`.
class ILRFancyGridView : public SelectingList<VirtualGrid<FancyItem, ILRFancyGridContext>> {
 public:
  class CellGroup : public VirtualCellGroup<FancyItem, ILRFancyGridContext> {};

  static void Describe(Type<ILRFancyGridView>& type);

  void RefreshItems() { Refresh(); }

  /// Between two rows, and between two cells of a row.
  float SpacingY() const { return m_Spacing; }
  void setSpacingY(float spacing) { Change(m_Spacing, spacing); }
  float SpacingX() const { return m_StartAxisSpacing; }
  void setSpacingX(float spacing) { Change(m_StartAxisSpacing, spacing); }

  /// These two take effect when the view is next laid out.
  Vector2 cellSize() const { return m_CellSize; }
  void setCellSize(Vector2 size) { m_CellSize = size; }
  int StartAxisCellCount() const { return m_StartAxisCellCount; }
  void setStartAxisCellCount(int count) { m_StartAxisCellCount = count; }

 private:
  void SetupCellTemplate() override { Setup<CellGroup>(m_CellPrefab->gameObject()); }

  Ref<ILRFancyGridCell> m_CellPrefab;
};

}  // namespace korvane
