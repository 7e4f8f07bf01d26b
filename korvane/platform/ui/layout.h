#pragma once

#include "korvane/platform/core/rect_transform.h"

namespace korvane::platform {

// clang-format off
/// Where something lies within a larger rectangle.
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

/// The share of the spare room that is left before it, from the left and from the top.
inline Vector2 LeadingShare(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vector2(index % 3, static_cast<int>(index / 3)) / 2.f;
}

/// A component that tells automatic layout how large its object would like to be. A value below 0 says
/// nothing. Among the components of an object the highest priority wins, and then the largest value. Heights
/// are asked for once the widths are settled.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  /// Each is called before the three values of its axis are read.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}

  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return 0; }
  /// Its weight when spare room is handed out.
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

/// What an object asks for along one axis.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

/// Automatic layout. Axis 0 is horizontal and axis 1 vertical.
class Layout {
 public:
  /// Says that what the object asks for has changed. Its layout is rebuilt before the next drawing.
  static void MarkDirty(const GameObject& object);
  /// Lays out the object and everything active below it, now.
  static void RebuildNow(const RectTransform& root);

  static LayoutSizes Measure(const GameObject& object, int axis);

 private:
  friend class Canvas;
  /// Gives whether there were any.
  static bool RebuildDirty();
  static void Arrange(const GameObject& object, int axis);
};

/// The base of the components that size or place rectangles.
class LayoutController : public Component {
 protected:
  virtual void Arrange(int axis) = 0;

  void OnEnable() override { Layout::MarkDirty(gameObject()); }
  void OnDisable() override { Layout::MarkDirty(gameObject()); }
  void OnRectChanged() override { Layout::MarkDirty(gameObject()); }

 private:
  friend class Layout;
  bool m_IsQueued = false;
};

/// Gives its own rectangle the size that the other components of its object ask for.
class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  static void Describe(Type<ContentSizeFitter>& type);

  void SetFit(FitMode horizontal, FitMode vertical);

 private:
  friend class LayoutGroup;
  void Arrange(int axis) override;

  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;
};

/// Overrides what its object asks of a layout, or takes the object out of it.
class LayoutElement : public Component, public ILayoutElement {
 public:
  static void Describe(Type<LayoutElement>& type);

  bool ignoreLayout() const { return m_IgnoreLayout; }
  void setIgnoreLayout(bool ignore);

  float minWidth() const override { return m_MinWidth; }
  float preferredWidth() const override { return m_PreferredWidth; }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  float minHeight() const override { return m_MinHeight; }
  float preferredHeight() const override { return m_PreferredHeight; }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  int layoutPriority() const override { return 1; }

 protected:
  void OnEnable() override { Layout::MarkDirty(gameObject()); }
  void OnDisable() override { Layout::MarkDirty(gameObject()); }

 private:
  bool m_IgnoreLayout = false;
  float m_MinWidth = -1;
  float m_PreferredWidth = -1;
  float m_FlexibleWidth = -1;
  float m_MinHeight = -1;
  float m_PreferredHeight = -1;
  float m_FlexibleHeight = -1;
};

}  // namespace korvane::platform
