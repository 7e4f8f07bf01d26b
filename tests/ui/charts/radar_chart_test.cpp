/*
 * Feeds a radar chart its axes and values, lets time pass, and checks the corners of the data
 * polygon in the mesh, some pixels and the labels. The chart is 600 by 400, so its radius is 200
 * and a value at its axis's maximum lies 200 from the centre.
 */
#include "korvane/ui/charts/radar_chart.h"
#include "korvane/ui/charts/components.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

using Charts::RadarChart;
using Charts::RadarChartIndicator;

constexpr Color kOuter{1, 0, 0}, kInner{0, 1, 0}, kData{0, 0, 1};

class RadarChartTest : public UiTest {
 protected:
  RadarChartTest() {
    // Has to come before `SpawnUi`, whose text names the type RadarChart.
    RegisterChartComponents();
    chart = SpawnUi(R"({"rect": {"sizeDelta": [600, 400]},
      "components": [{"type": "RadarChart", "thickness": 2, "color0": "#FF0000", "color1": "#00FF00",
                      "fillCorlor": "#0000FF", "textProto": "Label"}],
      "children": [{"name": "Label", "active": false, "rect": {}, "components": [{"type": "Text"}]}]})")
                ->GetComponent<RadarChart>();
  }

  void SetAxes(int count, float max = 10) {
    chart->InitChart(std::make_shared<std::vector<RadarChartIndicator>>(count, RadarChartIndicator{"", max}));
  }
  void SetValues(std::vector<float> values) {
    chart->RefreshData(std::make_shared<std::vector<float>>(values));
  }
  /// The data polygon's corner: each side of it is the last two quads of the mesh.
  Vector2 Corner(int k, int sides) const {
    const auto& vertices = chart->canvasRenderer().mesh.vertices;
    // Two quads are 8 vertices, so with 4 sides corner 1 starts 24 vertices before the end.
    return vertices[vertices.size() - 8 * (sides - k)].position;
  }
  static auto Near(Vector2 expected) {
    return testing::Truly([expected](Vector2 point) { return glm::distance(point, expected) < 0.5f; });
  }

  Ref<RadarChart> chart;
};

TEST_F(RadarChartTest, GrowsToItsValuesOverAlternatingRings) {
  SetAxes(4);
  // Of a maximum of 10, 5 gives 100, 20 is held at 200, 2.5 gives 50, and the fourth axis, without
  // a value, stays at 0.
  SetValues({5, 20, 2.5f});
  Advance(0.5f);
  EXPECT_THAT(Corner(0, 4), Near({-50, 0}));

  Advance(0.6f);
  EXPECT_THAT(Corner(0, 4), Near({-100, 0}));
  EXPECT_THAT(Corner(1, 4), Near({0, -200}));
  EXPECT_THAT(Corner(2, 4), Near({50, 0}));
  EXPECT_THAT(Corner(3, 4), Near({0, 0}));
  EXPECT_THAT(Pixel({640 + 90, 360 + 90}), IsColor(kOuter));
  EXPECT_THAT(Pixel({640 + 70, 360 + 70}), IsColor(kInner));
  EXPECT_THAT(Pixel({640 - 30, 360 - 30}), IsColor(kData));
}

TEST_F(RadarChartTest, TurnsWithThePointerAndTakesItsLabelsAlong) {
  SetAxes(4);
  SetValues({10});
  Advance(1.1f);
  // A quarter turn about the centre at (640, 360).
  Drag({540, 360}, {640, 460});
  EXPECT_THAT(Corner(0, 4), Near({0, 200}));
  EXPECT_THAT(Vector2(chart->transform().GetChild(1)->localPosition()), Near({0, 200}));
}

TEST_F(RadarChartTest, OddDataIsDrawnAtTheCentre) {
  // Two axes are drawn as three, and the maximum of 0 must not spoil the positions.
  SetAxes(2, 0);
  SetValues({1, 2, 3, 4});
  Advance(1.1f);
  for (int k = 0; k < 3; ++k) EXPECT_THAT(Corner(k, 3), Near({0, 0}));

  SetAxes(40);
  EXPECT_THAT(chart->GetComponentsInChildren<Text>(), SizeIs(3));
}

}  // namespace
}  // namespace korvane::test
