#pragma once

#include <array>

#include "korvane/platform/ui/layout.h"

namespace korvane::platform {

/// Lines up the active children of its object, and asks for the room that they need together.
///
/// A child keeps its own width unless the group has `childControlWidth`; then it gets what it asks for (see
/// `ILayoutElement`), and with `childForceExpandWidth` a share of the spare room too. Heights go likewise.
class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  static void Describe(Type<LayoutGroup>& type);

  float spacing() const { return m_Spacing; }
  void setSpacing(float spacing);

  void CalculateLayoutInputHorizontal() override { m_Total[0] = Total(MeasureChildren(0), 0); }
  void CalculateLayoutInputVertical() override { m_Total[1] = Total(MeasureChildren(1), 1); }
  float minWidth() const override { return m_Total[0].min; }
  float preferredWidth() const override { return m_Total[0].preferred; }
  float flexibleWidth() const override { return m_Total[0].flexible; }
  float minHeight() const override { return m_Total[1].min; }
  float preferredHeight() const override { return m_Total[1].preferred; }
  float flexibleHeight() const override { return m_Total[1].flexible; }

 protected:
  explicit LayoutGroup(int mainAxis) : m_MainAxis(mainAxis) {}

  void OnChildrenChanged() override { Layout::MarkDirty(gameObject()); }

 private:
  struct Child {
    RectTransform* rect;
    LayoutSizes sizes;
  };

  void Arrange(int axis) override;
  std::vector<Child> MeasureChildren(int axis) const;
  LayoutSizes Total(const std::vector<Child>& children, int axis) const;
  void PlaceChild(RectTransform& child, int axis, float start, float room) const;
  bool Controls(int axis) const { return axis == 0 ? m_ChildControlWidth : m_ChildControlHeight; }
  float Padding(int axis) const { return m_Padding[axis] + m_Padding[axis + 2]; }

  const int m_MainAxis;
  /// Left, top, right and bottom.
  Vector4 m_Padding{0};
  float m_Spacing = 0;
  Alignment m_ChildAlignment = Alignment::UpperLeft;
  bool m_ChildControlWidth = false;
  bool m_ChildControlHeight = false;
  bool m_ChildForceExpandWidth = false;
  bool m_ChildForceExpandHeight = false;
  std::array<LayoutSizes, 2> m_Total;
};

/// From left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

/// From top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace korvane::platform
