#pragma once

#include <functional>

#include "korvane/platform/core/rect_transform.h"

namespace korvane {

/// Lifts the panel with the focused text field while the on-screen keyboard is up, so that the field's centre
/// lies one field height above the keyboard.
class KeyboardAvoider {
 public:
  using PanelFinder = std::function<Ref<RectTransform>(const Component& field)>;

  /// Call it once a frame.
  void Update(const Ref<RectTransform>& rootPanel, const PanelFinder& findPanel);

 private:
  void MeasureKeyboard();
  void RememberFocusedField(const PanelFinder& findPanel);
  void Lift(float rootHeight) const;
  void PutBack();

  /// In pixels.
  int m_KeyboardHeight = 0;
  Ref<RectTransform> m_Field;
  Ref<RectTransform> m_Panel;
};

}  // namespace korvane
