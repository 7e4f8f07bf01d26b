/*
 * Draws a radar chart as a mesh of nested polygons, spokes and a data polygon, with a text label
 * for each axis. New data grows from the center for about a second: Update adds a share in each
 * frame and marks the vertices dirty, and OnPopulateMesh then rebuilds the mesh. Spoke gives the
 * directions for both mesh and labels, so a drag that changes the rotation has to refresh both.
 */
#include "korvane/ui/charts/radar_chart.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::Charts {
namespace {

constexpr int kRings = 5;
constexpr int kFewestSides = 3;
constexpr int kMostSides = 36;
constexpr double kGrowSeconds = 1;

}  // namespace

void RadarChartIndicator::Describe(Type<RadarChartIndicator>& type) {
  type.Field("text", &RadarChartIndicator::Text).Field("maxValue", &RadarChartIndicator::MaxValue);
}

void RadarChart::Describe(Type<RadarChart>& type) {
  type.Base<Graphic>()
      .Field("thickness", &RadarChart::m_Thickness)
      .Field("sides", &RadarChart::m_Sides)
      .Field("rotatioin", &RadarChart::m_Rotatioin)
      .Field("overflow", &RadarChart::m_Overflow)
      .Field("color0", &RadarChart::m_Color0)
      .Field("color1", &RadarChart::m_Color1)
      .Field("fillCorlor", &RadarChart::m_FillCorlor)
      .Field("borderColor", &RadarChart::m_BorderColor)
      .Field("textProto", &RadarChart::m_TextProto);
}

void RadarChart::Awake() {
  // The chart fits the shorter side. The floor of 0 also keeps the clamp below valid, since its
  // upper limit must not be less than its lower one.
  m_Size = std::max(std::min(rectTransform().rect().width, rectTransform().rect().height), 0.f);
  m_Thickness = std::clamp(m_Thickness, 0.f, m_Size * 0.5f);
  // Measured from the pivot: with a size of 200, a pivot of (0, 0) gives (100, 100) and a pivot in
  // the middle gives (0, 0).
  center = m_Size * (0.5f - rectTransform().pivot());
}

void RadarChart::InitChart(List<RadarChartIndicator> indicators) {
  if (!indicators) throw ArgumentException("indicators");
  const int count = static_cast<int>(indicators.Read().size());
  // A count outside 3 to 36 leaves the number of sides as it was. Indicators beyond that number
  // get no label, and axes without an indicator draw no data.
  if (count >= kFewestSides && count <= kMostSides) m_Sides = count;
  m_Indicators = std::move(indicators);
  DrawIndicatorLabels();
  SetVerticesDirty();
}

void RadarChart::RefreshData(List<float> data) {
  if (!data) throw ArgumentException("data");
  m_Data = std::move(data);
  PlayAnimation();
}

void RadarChart::PlayAnimation() {
  m_DataDisplay.assign(m_Data.Read().size(), 0);
  m_PlayAnimation = true;
  m_PlayAnimationTimestamp = Time::time();
}

void RadarChart::Update() {
  if (!m_PlayAnimation) return;
  // Stopped until the read has succeeded: a script's list that throws ends the animation with one error,
  // where it would otherwise fail every frame.
  m_PlayAnimation = false;
  const std::vector<float> data = m_Data.Read();
  // The script's list may have changed its length since the last frame; added entries start from
  // 0.
  m_DataDisplay.resize(data.size());
  // The steps of one second add up to about the whole value: at 50 frames per second, 80 grows by
  // 1.6 a frame. The cap keeps a single long frame from adding more than the full value.
  const float step = std::min(Time::deltaTime(), 1.f);
  for (std::size_t i = 0; i < data.size(); ++i) m_DataDisplay[i] += data[i] * step;
  // Once this is false, DrawDataPolygon reads the data itself, so the sum's small error does not
  // remain on screen.
  m_PlayAnimation = Time::time() - m_PlayAnimationTimestamp <= kGrowSeconds;
  SetVerticesDirty();
}

void RadarChart::OnPopulateMesh(Mesh& vh) {
  if (m_Sides <= 0) return;
  DrawRadarView(vh);
  DrawDataPolygon(vh);
}

void RadarChart::DrawRadarView(Mesh& vh) {
  center = m_Size * (0.5f - rectTransform().pivot());
  // Goes from the outside in, so that each smaller polygon covers the middle of the one before. A
  // size of 200 gives radii of 100, 80, 60, 40 and 20.
  for (int ring = 0; ring < kRings; ++ring) {
    const float radius = m_Size / 2 * (1 - static_cast<float>(ring) / kRings);
    DrawPolygon(vh, radius, ring % 2 == 0 ? m_Color0 : m_Color1, [](int) { return 1.f; });
  }
  DrawSpokes(vh);
}

void RadarChart::DrawSpokes(Mesh& vh) const {
  for (int k = 0; k < m_Sides; ++k) {
    const Vector2 tip = center + Spoke(k) * (m_Size / 2);
    // The spoke's direction turned by 90 degrees; half the thickness on either side makes the full
    // line.
    const Vector2 side = Vector2(-Spoke(k).y, Spoke(k).x) * (m_Thickness / 2);
    AddQuad(vh, {center - side, tip - side, tip + side, center + side}, m_BorderColor);
  }
}

void RadarChart::DrawDataPolygon(Mesh& vh) const {
  const std::vector<float> values = m_PlayAnimation ? m_DataDisplay : m_Data.Read();
  const std::vector<RadarChartIndicator> indicators = m_Indicators.Read();
  DrawPolygon(vh, m_Size / 2, m_FillCorlor, [&](int axis) {
    // An axis that lacks a value or an indicator falls back to the center.
    if (axis >= std::ssize(values) || axis >= std::ssize(indicators)) return 0.f;
    const float max = indicators[axis].MaxValue;
    const float ratio = max != 0 ? values[axis] / max : 0;
    // A value of 120 with a maximum of 100 reaches 1.2 times the radius with overflow, and stops
    // at the rim without it.
    return m_Overflow ? ratio : std::min(ratio, 1.f);
  });
}

void RadarChart::DrawPolygon(Mesh& vh, float radius, Color fill,
                             const std::function<float(int)>& ratio) const {
  // The remainder closes the shape: with 5 sides, corner 5 takes the ratio of axis 0, and its
  // spoke is a full turn from the first.
  const auto corner = [&](int k, float reach) { return center + Spoke(k) * (reach * ratio(k % m_Sides)); };
  const float inner = radius - m_Thickness;
  for (int k = 0; k < m_Sides; ++k) {
    // Two corners in the center make the quad a triangle. The border comes after the fill, so that
    // it lies on top.
    AddQuad(vh, {corner(k, radius), corner(k + 1, radius), center, center}, fill);
    AddQuad(vh, {corner(k, radius), corner(k + 1, radius), corner(k + 1, inner), corner(k, inner)},
            m_BorderColor);
  }
}

void RadarChart::AddQuad(Mesh& vh, const Corners& corners, Color color) {
  vh.AddQuad(SetVbo(corners, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}, color));
}

void RadarChart::DrawIndicatorLabels() {
  if (!m_TextProto) return Log::Warning("Text prefab is needed!");
  const std::vector<RadarChartIndicator> indicators = m_Indicators.Read();
  while (m_Labels.size() < indicators.size()) m_Labels.push_back(Instantiate(*m_TextProto, transform()));

  for (int j = 0; j < std::ssize(m_Labels); ++j) {
    Text& label = *m_Labels[j];
    // Labels are kept and reused, so those left over from a longer list are hidden, not destroyed.
    const bool hasAxis = j < std::ssize(indicators) && j < m_Sides;
    label.gameObject().SetActive(hasAxis);
    if (!hasAxis) continue;
    label.setText(indicators[j].Text);
    // Half the label's width beyond the rim: a size of 200 and a width of 40 put its position 120
    // from the center.
    label.transform().setLocalPosition({center + Spoke(j) * ((m_Size + label.preferredWidth()) * 0.5f), 0});
  }
}

// Without rotation, axis 0 points left and the others follow counterclockwise: four sides give
// left, down, right and up.
Vector2 RadarChart::Spoke(int k) const {
  const float angle = glm::radians(360.f / m_Sides * k + m_Rotatioin);
  return -Vector2(std::cos(angle), std::sin(angle));
}

// Degrees from the left, 90 for up and -90 for down. This runs against the angle in Spoke, hence
// the minus signs in the handlers. A position that cannot be projected counts as the center.
float RadarChart::PointerAngle(const PointerEventData& data) const {
  const Vector2 offset =
      RectUtility::ScreenToLocal(transform(), data.position, data.pointerPressRaycast.camera)
          .value_or(center) -
      center;
  // In the center, atan2 would get a negative zero and give 180 degrees.
  if (offset == Vector2(0)) return 0;
  const float fromLeft = glm::degrees(std::atan2(std::abs(offset.y), -offset.x));
  return offset.y < 0 ? -fromLeft : fromLeft;
}

void RadarChart::OnPointerDown(const PointerEventData& data) {
  // Stores the rotation and the press together, so that the chart does not jump. Rotation 10
  // pressed at 30 stores -40; dragging to 50 then gives -10, a turn of 20 with the pointer.
  m_baseRotation = -m_Rotatioin - PointerAngle(data);
}

void RadarChart::OnDrag(const PointerEventData& data) {
  m_Rotatioin = -m_baseRotation - PointerAngle(data);
  SetVerticesDirty();
  // The labels are objects outside the mesh, so redrawing it does not move them.
  DrawIndicatorLabels();
}

void RadarChart::OnEndDrag(const PointerEventData&) { m_baseRotation = m_Rotatioin; }

}  // namespace korvane::Charts
