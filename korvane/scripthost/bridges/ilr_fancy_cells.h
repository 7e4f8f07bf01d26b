#pragma once

#include "korvane/platform/views/virtual_grid.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "korvane/scripthost/bridges/ilr_fancy_data_base.h"

namespace korvane {

/// What a view shares with its cells.
struct ILRFancyContext {
  /// -1 while nothing is selected.
  int selectedIndex = -1;
  /// The script of a clicked cell calls it with the cell's index.
  Action<int> onCellClicked;
};

struct ILRFancyRectContext : VirtualListContext, ILRFancyContext {};
struct ILRFancyGridContext : VirtualGridContext, ILRFancyContext {};

/// Binds the script class of a cell. Its errors reach the view, and a missing method is one too.
class ILRFancyCellBridge : public ILRComponentBridge {
 public:
  void UpdateContent(const FancyItem& data) const;
  void UpdatePosition(float position) const;

 protected:
  void OnInit() override;

 private:
  const ScriptMethod* m_UpdateContent = nullptr;
  const ScriptMethod* m_UpdatePosition = nullptr;
};

class ILRFancyScrollRectCellBridge : public ILRFancyCellBridge {
 public:
  void UpdatePosition(float normalizedPosition, float localPosition) const;

 private:
  void OnInit() override;

  const ScriptMethod* m_UpdatePosition2 = nullptr;
};

class ILRFancyGridCellBridge : public ILRFancyScrollRectCellBridge {};

/// A cell that hands its items to the bridge on its object.
template <class Cell, class Bridge>
class BridgedCell : public Cell {
 protected:
  void Initialize() override { m_Bridge = this->template GetComponent<Bridge>(); }
  void UpdateContent(const FancyItem& itemData) override { m_Bridge->UpdateContent(itemData); }

  Ref<Bridge> m_Bridge;
};

/// The same for a cell that places itself before it tells the bridge.
template <class Cell, class Bridge>
class PlacedBridgedCell : public BridgedCell<Cell, Bridge> {
 protected:
  using Cell::UpdatePosition;
  void UpdatePosition(float normalizedPosition, float localPosition) override {
    Cell::UpdatePosition(normalizedPosition, localPosition);
    this->m_Bridge->UpdatePosition(normalizedPosition, localPosition);
  }
};

/// A cell of `ILRFancyScrollView`. Placing it is its script's work.
class ILRFancyCell : public BridgedCell<VirtualCell<FancyItem, ILRFancyContext>, ILRFancyCellBridge> {
 public:
  void UpdatePosition(float position) override { m_Bridge->UpdatePosition(position); }
};

class ILRFancyScrollRectCell : public PlacedBridgedCell<VirtualListCell<FancyItem, ILRFancyRectContext>,
                                                        ILRFancyScrollRectCellBridge> {};

class ILRFancyGridCell
    : public PlacedBridgedCell<VirtualGridCell<FancyItem, ILRFancyGridContext>, ILRFancyGridCellBridge> {};

}  // namespace korvane
