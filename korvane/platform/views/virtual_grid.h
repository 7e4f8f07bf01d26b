#pragma once

#include "korvane/platform/views/virtual_list.h"

namespace korvane::platform {

/// What a grid tells its rows and cells.
struct VirtualGridContext : VirtualListContext {
  Ref<GameObject> cellTemplate;
  int cellsInRow = 1;
  /// From one cell of a row to the next.
  float cellStep = 0;
};

/// A cell that places itself in its row and along its grid.
template <class Item, class Context>
class VirtualGridCell : public VirtualListCell<Item, Context> {
 protected:
  void UpdatePosition(float /*normalizedPosition*/, float localPosition) override {
    const Context& grid = *this->context();
    const float across =
        grid.cellStep * (static_cast<float>(this->index() % grid.cellsInRow) - (grid.cellsInRow - 1) / 2.f);
    this->transform().setLocalPosition(grid.isVertical ? Vector3(across, localPosition, 0)
                                                       : Vector3(-localPosition, -across, 0));
  }
};

/// One row of a grid. It stays where it is, and its cells move.
template <class Item, class Context>
class VirtualCellGroup : public VirtualCell<std::vector<Item>, Context> {
  using Cell = VirtualCell<Item, Context>;

 public:
  void UpdatePosition(float position) override {
    for (const Ref<Cell>& cell : std::vector(m_Cells)) {
      if (cell->gameObject().activeSelf()) cell->UpdatePosition(position);
    }
  }

 protected:
  void UpdateContent(const std::vector<Item>& items) override {
    const std::shared_ptr<Context>& grid = this->context();
    while (m_Cells.size() < items.size())
      m_Cells.push_back(Cell::Create(*grid->cellTemplate, this->transform(), grid));
    for (int i = 0; i < std::ssize(m_Cells); ++i) {
      if (i < std::ssize(items)) {
        m_Cells[i]->Show(this->index() * grid->cellsInRow + i, items[i], true);
      } else {
        m_Cells[i]->gameObject().SetActive(false);
      }
    }
  }

 private:
  std::vector<Ref<Cell>> m_Cells;
};

/// A scrolling grid: a list of rows. The position of its scroller counts rows.
template <class Item, class Context>
class VirtualGrid : public VirtualList<std::vector<Item>, Context> {
  using List = VirtualList<std::vector<Item>, Context>;

 public:
  static void Describe(Type<VirtualGrid>& type) {
    type.template Base<List>()
        .Field("cellSize", &VirtualGrid::m_CellSize)
        .Field("startAxisSpacing", &VirtualGrid::m_StartAxisSpacing)
        .Field("startAxisCellCount", &VirtualGrid::m_StartAxisCellCount);
  }

  void UpdateContents(std::vector<Item> items) {
    m_AllItems = std::move(items);
    Relayout();
  }

 protected:
  /// Calls `Setup`.
  virtual void SetupCellTemplate() = 0;

  template <class Group>
  void Setup(GameObject& cellTemplate) {
    this->context()->cellTemplate = cellTemplate;
    m_GroupTemplate = GameObject::CreateRect("Row", this->transform());
    m_GroupTemplate->SetActive(false);
    m_GroupTemplate->AddComponent<Group>();
  }

  void Initialize() override {
    List::Initialize();
    SetupCellTemplate();
  }

  void Relayout() override {
    const int count = this->context()->cellsInRow = std::max(m_StartAxisCellCount, 1);
    this->context()->cellStep = m_CellSize[1 - this->scroller().axis()] + m_StartAxisSpacing;
    m_RowSize = m_CellSize[this->scroller().axis()];

    std::vector<std::vector<Item>> rows((m_AllItems.size() + count - 1) / count);
    for (std::size_t i = 0; i < m_AllItems.size(); ++i) rows[i / count].push_back(m_AllItems[i]);
    List::UpdateContents(std::move(rows));
  }

  /// These two take the index of an item.
  void ScrollTo(int index, float duration, Ease easing, float alignment) {
    List::ScrollTo(index / this->context()->cellsInRow, duration, easing, alignment);
  }
  void JumpTo(int index, float alignment) { ScrollTo(index, 0, Ease::Linear, alignment); }

  /// All three take effect at the next `Relayout`.
  Vector2 m_CellSize{100};
  float m_StartAxisSpacing = 0;
  int m_StartAxisCellCount = 4;

 private:
  Ref<GameObject> CellPrefab() const final { return m_GroupTemplate; }
  float CellSize() const final { return m_RowSize; }

  std::vector<Item> m_AllItems;
  Ref<GameObject> m_GroupTemplate;
  float m_RowSize = 0;
};

}  // namespace korvane::platform
