#pragma once

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/ui/graphic.h"

namespace korvane {

/// Lets input through a hole: the rectangle of `target`.
class RectRaycastFilter : public Component, public ICanvasRaycastFilter {
 public:
  static void Describe(Type<RectRaycastFilter>& type);

  bool IsRaycastLocationValid(Vector2 sp, Ref<Camera> eventCamera) const override;

 private:
  Ref<RectTransform> m_Target;
};

/// Lets input through the transparent parts of the image on its object, when its texture is readable.
class IgnoreTransparentRaycast : public Component {
 private:
  void Awake() override;
};

}  // namespace korvane
