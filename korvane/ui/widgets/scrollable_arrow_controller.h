#pragma once

#include <vector>

#include "korvane/platform/ui/scroll_rect.h"

namespace korvane {

/// Shows an arrow at each edge of the scroll view on its object while there is more that way. A direction is
/// looked after only when the view scrolls in it and both of its arrows are given.
class ScrollableArrowController : public Component {
 public:
  static void Describe(Type<ScrollableArrowController>& type);

  /// Whether the arrows pulse.
  bool useTween = true;
  Ref<Transform> upArrow;
  Ref<Transform> downArrow;
  Ref<Transform> rightArrow;
  Ref<Transform> leftArrow;

 private:
  /// The arrows towards the two ends of one axis.
  struct Arrows {
    int axis = 0;
    Ref<Transform> toZero;
    Ref<Transform> toOne;
    float previousContentSize = 0;
  };

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void LookAfter(const Arrows& arrows);
  void Refresh() const;

  Ref<ScrollRect> m_ScrollRect;
  std::vector<Arrows> m_Directions;
};

}  // namespace korvane
