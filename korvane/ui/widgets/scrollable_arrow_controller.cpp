/*
 * Start picks the axes that scroll and have both arrows, and hides those arrows. From then on
 * Refresh decides what shows, called when the view scrolls and when Update sees the content's size
 * change. It handles all chosen axes at once, from the overhang and the normalised position.
 */
#include "korvane/ui/widgets/scrollable_arrow_controller.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/tween/tween.h"

namespace korvane {
namespace {

constexpr float kPulseScale = 0.7f;
constexpr float kPulseSeconds = 0.5f;
/// Content that overhangs by less is not worth an arrow.
constexpr float kLeastOverhang = 5;
// Within 2% of an end the view counts as being there, so small rounding does not keep an arrow up.
constexpr float kNearStart = 0.02f;
constexpr float kNearEnd = 0.98f;

}  // namespace

void ScrollableArrowController::Describe(Type<ScrollableArrowController>& type) {
  type.Field("useTween", &ScrollableArrowController::useTween)
      .Field("upArrow", &ScrollableArrowController::upArrow)
      .Field("downArrow", &ScrollableArrowController::downArrow)
      .Field("rightArrow", &ScrollableArrowController::rightArrow)
      .Field("leftArrow", &ScrollableArrowController::leftArrow);
}

void ScrollableArrowController::Start() {
  m_ScrollRect = GetComponent<ScrollRect>();
  // The axis is an index into vectors, 0 for x and 1 for y. Position 0 is the left or bottom end,
  // so those arrows come first.
  if (m_ScrollRect->horizontal() && leftArrow && rightArrow) LookAfter({0, leftArrow, rightArrow});
  if (m_ScrollRect->vertical() && downArrow && upArrow) LookAfter({1, downArrow, upArrow});
  m_ScrollRect->onValueChanged.Add({this, [this](Vector2) { Refresh(); }});
}

void ScrollableArrowController::LookAfter(const Arrows& arrows) {
  m_Directions.push_back(arrows);
  for (const Ref<Transform>& arrow : {arrows.toZero, arrows.toOne}) {
    arrow->gameObject().SetActive(false);
    if (!useTween) continue;
    // Each way takes half a second, so a full pulse takes one. Unscaled time keeps it going while
    // the game is paused.
    Tweens::Scale(*arrow, Vector3(kPulseScale), kPulseSeconds)
        .SetYoyoLoops(Tween::kForever)
        .SetUnscaled()
        .SetLink(gameObject());
  }
}

void ScrollableArrowController::Update() {
  for (Arrows& arrows : m_Directions) {
    const float size = m_ScrollRect->content()->sizeDelta()[arrows.axis];
    // The stored size starts at 0, so the first frame with any other size also brings the first
    // Refresh.
    if (std::exchange(arrows.previousContentSize, size) != size) Refresh();
  }
}

void ScrollableArrowController::OnDestroy() {
  if (!useTween) return;
  for (const Ref<Transform>& arrow : {upArrow, downArrow, rightArrow, leftArrow}) {
    if (arrow) Tweens::Kill(*arrow);
  }
}

void ScrollableArrowController::Refresh() const {
  const Vector2 overhang = m_ScrollRect->content()->rect().size() - m_ScrollRect->viewport().rect().size();
  for (const Arrows& arrows : m_Directions) {
    // Content of 600 in a view of 400 overhangs by 200: at position 1 only the arrow to 0 shows,
    // at 0.5 both do. An overhang of 3 shows neither.
    const bool scrolls = overhang[arrows.axis] >= kLeastOverhang;
    const float position = m_ScrollRect->normalizedPosition()[arrows.axis];
    arrows.toOne->gameObject().SetActive(scrolls && position < kNearEnd);
    arrows.toZero->gameObject().SetActive(scrolls && position > kNearStart);
  }
}

}  // namespace korvane
