#pragma once

#include "korvane/platform/views/virtual_view.h"

namespace korvane::platform {

/// What a list tells its cells.
struct VirtualListContext {
  bool isVertical = true;
  /// How far a cell's centre travels, from just outside one end of the viewport to just outside the other.
  float travel = 0;
};

/// A cell that places itself along its list.
template <class Item, class Context>
class VirtualListCell : public VirtualCell<Item, Context> {
 public:
  void UpdatePosition(float position) final {
    UpdatePosition(position, (0.5f - position) * this->context()->travel);
  }

 protected:
  /// `localPosition` is the distance from the middle of the viewport, positive towards the list's start.
  virtual void UpdatePosition(float /*normalizedPosition*/, float localPosition) {
    const bool isVertical = this->context()->isVertical;
    this->transform().setLocalPosition(isVertical ? Vector3(0, localPosition, 0)
                                                  : Vector3(-localPosition, 0, 0));
  }
};

/// A plain scrolling list of cells of one size. It needs a `Scroller` on its object, whose position counts
/// cells, and its cell container's pivot belongs in the middle of the viewport.
template <class Item, class Context>
class VirtualList : public VirtualView<Item, Context> {
  using View = VirtualView<Item, Context>;

 public:
  static void Describe(Type<VirtualList>& type) {
    type.Field("cellContainer", &VirtualList::m_CellContainer)
        .Field("paddingHead", &VirtualList::m_PaddingHead)
        .Field("paddingTail", &VirtualList::m_PaddingTail)
        .Field("spacing", &VirtualList::m_Spacing);
  }

  Scroller& scroller() const { return *this->template GetComponent<Scroller>(); }

 protected:
  /// Along the way of scrolling.
  virtual float CellSize() const = 0;

  void Initialize() override { scroller().OnValueChanged({this, &VirtualList::UpdatePosition}); }

  void UpdateContents(std::vector<Item> items) {
    Measure();
    View::UpdateContents(std::move(items));
    LimitScroller();
  }

  /// Takes up changes of the sizes.
  virtual void Relayout() {
    Measure();
    LimitScroller();
    this->UpdatePosition(scroller().position());
  }

  /// `alignment` runs from 0, the start of the viewport, to 1, its end.
  void ScrollTo(int index, float duration, Ease easing, float alignment) {
    this->EnsureInitialized();
    const float cellStart = m_PaddingHead + static_cast<float>(index) * step();
    scroller().ScrollTo((cellStart - (scroller().viewportLength() - CellSize()) * alignment) / step(),
                        duration, easing);
  }
  void JumpTo(int index, float alignment) { ScrollTo(index, 0, Ease::Linear, alignment); }

  /// The space before the first cell, after the last, and between two.
  float m_PaddingHead = 0;
  float m_PaddingTail = 0;
  float m_Spacing = 0;

 private:
  void LateUpdate() override {
    if (this->itemCount() > 0 && m_MeasuredViewport != scroller().viewportLength()) Relayout();
  }

  float step() const { return std::max(CellSize() + m_Spacing, 1.f); }

  void Measure() {
    m_MeasuredViewport = scroller().viewportLength();
    const float travel = std::max(m_MeasuredViewport + CellSize(), 1.f);
    this->context()->isVertical = scroller().vertical;
    this->context()->travel = travel;
    this->m_CellInterval = step() / travel;
    this->m_ScrollOffset = (m_PaddingHead + CellSize()) / travel;
    scroller().scrollSensitivity = m_MeasuredViewport / step();
  }

  void LimitScroller() {
    const float length =
        m_PaddingHead + static_cast<float>(this->itemCount()) * step() - m_Spacing + m_PaddingTail;
    scroller().SetMaxPosition((length - m_MeasuredViewport) / step());
  }

  float m_MeasuredViewport = 0;
};

}  // namespace korvane::platform
