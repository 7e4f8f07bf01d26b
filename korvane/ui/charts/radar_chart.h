#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/shared_list.h"
#include "korvane/platform/ui/pointer_events.h"
#include "korvane/platform/ui/text.h"
#include "korvane/ui/charts/chart_base.h"

namespace korvane::Charts {

/// One axis.
struct RadarChartIndicator {
  static void Describe(Type<RadarChartIndicator>& type);

  std::string Text;
  /// The value that reaches the outer ring.
  float MaxValue = 0;
};

/// A radar chart that grows when it gets data and turns when it is dragged. Its first axis points left, and
/// the others follow counter-clockwise. Its diameter is taken from its rectangle when it is created.
///
/// It keeps the lists that it is given, not copies, so later changes to them show at its next rebuild.
class RadarChart : public ChartBase, public IPointerDownHandler, public IDragHandler {
 public:
  template <class T>
  using List = SharedList<T>;

  static void Describe(Type<RadarChart>& type);

  /// From 3 to 36 axes also set the number of sides. Both throw `ArgumentException` for no list.
  void InitChart(List<RadarChartIndicator> indicators);
  /// One value for each axis. The polygon grows to them in a second of scaled time; a list that fails to be
  /// read ends the growth, and its error reaches the frame's log once.
  void RefreshData(List<float> data);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(Mesh& vh) override;

  void PlayAnimation();
  void DrawRadarView(Mesh& vh);
  void DrawDataPolygon(Mesh& vh) const;
  void DrawIndicatorLabels();
  /// Fills and borders the polygon whose corner k lies `ratio(k)` of the way out to `radius`.
  void DrawPolygon(Mesh& vh, float radius, Color fill, const std::function<float(int)>& ratio) const;
  void DrawSpokes(Mesh& vh) const;
  static void AddQuad(Mesh& vh, const Corners& corners, Color color);

  /// The unit vector along an axis.
  Vector2 Spoke(int k) const;
  float PointerAngle(const PointerEventData& data) const;

  /// Of every border and spoke.
  float m_Thickness = 5;
  int m_Sides = 3;
  float m_Rotatioin = 0;
  /// Whether values may reach beyond the outer ring.
  bool m_Overflow = false;
  /// The rings take turns with these two, from the outside in.
  Color m_Color0;
  Color m_Color1;
  Color m_FillCorlor;
  Color m_BorderColor;
  Ref<Text> m_TextProto;

  /// Read where they are used, since their owner may change them at any time.
  List<RadarChartIndicator> m_Indicators;
  List<float> m_Data;
  float m_Size = 0;
  Vector2 center;
  float m_baseRotation = 0;
  bool m_PlayAnimation = false;
  double m_PlayAnimationTimestamp = 0;
  std::vector<float> m_DataDisplay;
  std::vector<Ref<Text>> m_Labels;
};

}  // namespace korvane::Charts
