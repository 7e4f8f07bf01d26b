#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "korvane/platform/core/type.h"
#include "korvane/platform/views/scroller.h"

namespace korvane::platform {

/// One reusable cell of a virtualised view.
template <class Item, class Context>
class VirtualCell : public Component {
 public:
  /// Of the item that it shows; -1 before the first.
  int index() const { return m_Index; }
  /// What the cells of its view share.
  const std::shared_ptr<Context>& context() const { return m_Context; }

  /// Makes a cell from a template and introduces it to its view.
  static Ref<VirtualCell> Create(const GameObject& prefab, Transform& container,
                                 std::shared_ptr<Context> context) {
    const Ref<GameObject> object = Instantiate(prefab, container);
    object->SetActive(true);
    const Ref<VirtualCell> cell = object->GetComponent<VirtualCell>();
    if (!cell) {
      object->Destroy();
      throw MissingObjectException("The template " + prefab.name() +
                                   " has no cell of the kind that its view needs.");
    }
    cell->m_Context = std::move(context);
    cell->Initialize();
    return cell;
  }

  /// Gives it the item, unless it is showing that one already and `force` is not set.
  void Show(int index, const Item& item, bool force) {
    if (!force && m_Index == index && gameObject().activeSelf()) return;
    m_Index = index;
    gameObject().SetActive(true);
    UpdateContent(item);
  }

  /// `position` runs from 0 where cells enter the view to 1 where they leave it.
  virtual void UpdatePosition(float position) = 0;

 protected:
  /// Once, when it has its context.
  virtual void Initialize() {}
  virtual void UpdateContent(const Item& itemData) = 0;

 private:
  int m_Index = -1;
  std::shared_ptr<Context> m_Context;
};

/// A list of any length of which only the visible cells exist. An error out of a cell reaches the caller.
template <class Item, class Context>
class VirtualView : public Component {
 public:
  using Cell = VirtualCell<Item, Context>;

  static void Describe(Type<VirtualView>& type) {
    type.Field("cellContainer", &VirtualView::m_CellContainer)
        .Field("cellInterval", &VirtualView::m_CellInterval)
        .Field("scrollOffset", &VirtualView::m_ScrollOffset);
  }

  const std::shared_ptr<Context>& context() const { return m_Context; }
  /// Those that have been made, shown or not.
  int cellCount() const { return static_cast<int>(m_Cells.size()); }

 protected:
  virtual Ref<GameObject> CellPrefab() const = 0;
  /// Once, before the first cell is made.
  virtual void Initialize() {}

  void EnsureInitialized() {
    if (!std::exchange(m_IsInitialized, true)) Initialize();
  }

  int itemCount() const { return static_cast<int>(m_Items.size()); }

  void UpdateContents(std::vector<Item> items) {
    m_Items = std::move(items);
    Refresh();
  }
  /// Gives every visible cell its item again.
  void Refresh() { UpdateCells(true); }
  /// Brings the item at `position` to `m_ScrollOffset`.
  void UpdatePosition(float position) {
    m_Position = position;
    UpdateCells(false);
  }

  Ref<Transform> m_CellContainer;
  /// The share of the view from one cell to the next.
  float m_CellInterval = 0.2f;
  /// Where in the view, from 0 to 1, the item at the scroll position lies.
  float m_ScrollOffset = 0.5f;

 private:
  void UpdateCells(bool forceRefresh) {
    constexpr double kRounding = 1e-4;
    constexpr double kSmallestInterval = 0.002;
    EnsureInitialized();

    const double interval = std::max<double>(m_CellInterval, kSmallestInterval);
    const double start = m_Position - m_ScrollOffset / interval;
    const auto clamp = [this](double index) {
      return static_cast<int>(std::clamp<double>(index, 0, itemCount()));
    };
    const int first = clamp(std::ceil(start - kRounding));
    const int end = clamp(std::floor(start + 1 / interval + kRounding) + 1);

    Transform& container = m_CellContainer ? *m_CellContainer : transform();
    while (cellCount() < end - first) m_Cells.push_back(Cell::Create(*CellPrefab(), container, m_Context));

    // An item keeps its cell for as long as it is in view. A cell's own code may change the list meanwhile.
    const unsigned pass = ++m_PassCount;
    for (int index = first; index < first + cellCount() && m_PassCount == pass; ++index) {
      Cell& cell = *m_Cells[index % cellCount()];
      if (index >= end) {
        cell.gameObject().SetActive(false);
        continue;
      }
      cell.Show(index, Item(m_Items[index]), forceRefresh);
      if (m_PassCount == pass) cell.UpdatePosition(static_cast<float>((index - start) * interval));
    }
  }

  const std::shared_ptr<Context> m_Context = std::make_shared<Context>();
  std::vector<Item> m_Items;
  std::vector<Ref<Cell>> m_Cells;
  float m_Position = 0;
  bool m_IsInitialized = false;
  unsigned m_PassCount = 0;
};

}  // namespace korvane::platform
