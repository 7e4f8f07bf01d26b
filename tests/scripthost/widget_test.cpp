/*
 * Hands C++ widgets to a script and checks that lists are shared between the two sides as live
 * objects, not as copies. In one direction the script holds a spawner's list of results and sees
 * it change; in the other a chart reads lists owned by the script whenever it rebuilds its mesh.
 * What the chart has read is judged by the positions of its vertices.
 */
#include "korvane/scripthost/domain/ilr_app.h"
#include "korvane/ui/charts/components.h"
#include "korvane/ui/charts/radar_chart.h"
#include "korvane/ui/widgets/components.h"
#include "korvane/ui/widgets/prefab_spawner.h"
#include "tests/support/script/script_test.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

class ScriptWidgetTest : public WithScript<UiTest> {
 protected:
  ScriptWidgetTest() {
    // The prefabs below name these components by type, so they are registered before anything is
    // spawned.
    RegisterChartComponents();
    RegisterWidgetComponents();
  }

  /// A spawner of copies of an inactive "Item".
  Ref<PrefabSpawner> SpawnList() {
    // The prefab path starts at List: "../Item" goes up to the shared parent and down to the
    // inactive child.
    return Spawn(R"({"children": [{"name": "Item", "active": false},
        {"name": "List", "components": [{"type": "PrefabSpawner", "prefab": "../Item"}]}]})")
        ->transform()
        .Find("List")
        ->GetComponent<PrefabSpawner>();
  }

  const ScriptObject widgets = NewScriptObject("Widgets");
};

TEST_F(ScriptWidgetTest, TheScriptHoldsTheSpawnersOwnListOfResults) {
  const Ref<PrefabSpawner> spawner = SpawnList();
  CallScript(widgets, "Spawn", spawner);

  ILRApp::app()->CollectGarbage();
  EXPECT_TRUE(CallScript<bool>(widgets, "IsShown", spawner, 4));
  // Only the C++ side acts here and the script is told nothing, so the counts of 1 and then 0 show
  // that it still holds the spawner's own list.
  spawner->Spawn(1);
  EXPECT_EQ(CallScript<int>(widgets, "ShownCount"), 1);
  spawner->DespawnAll();
  EXPECT_EQ(CallScript<int>(widgets, "ShownCount"), 0);
}

TEST_F(ScriptWidgetTest, TheSpawnersListIsAReadOnlyIList) {
  const Ref<PrefabSpawner> spawner = SpawnList();
  CallScript(widgets, "UseAsIList", spawner);
}

TEST_F(ScriptWidgetTest, ALoopOverTheSpawnersListFailsOnceTheListChanges) {
  const Ref<PrefabSpawner> spawner = SpawnList();
  CallScript(widgets, "LoopWhileChanged", spawner);
}

TEST_F(ScriptWidgetTest, AChartDrawsTheScriptsListsAsTheyAreAtEachRebuild) {
  const Ref<Charts::RadarChart> chart =
      SpawnUi(R"({"rect": {"sizeDelta": [600, 400]}, "components": [{"type": "RadarChart"}]})")
          ->GetComponent<Charts::RadarChart>();
  // The data polygon is drawn last, two quads to a side.
  const auto corner = [&](int k) {
    // Two quads are 8 vertices to a side, and four sides make 32, so corner 0 starts 32 vertices
    // before the end and corner 1 starts 24 before it.
    const auto& vertices = chart->canvasRenderer().mesh.vertices;
    return glm::round(Vector2(vertices[vertices.size() - 8 * (4 - k)].position));
  };

  CallScript(widgets, "Chart", chart);
  Advance(1.1f);
  EXPECT_EQ(corner(0), Vector2(-100, 0));
  EXPECT_EQ(corner(1), Vector2(0, -200));

  CallScript(widgets, "ChangeChart");
  // The values changed inside the script's lists. Marking the vertices dirty makes the next step
  // rebuild the mesh, and the lists are read again then.
  chart->SetVerticesDirty();
  Step();
  EXPECT_EQ(corner(0), Vector2(-200, 0));
  EXPECT_EQ(corner(1), Vector2(0, -100));
}

TEST_F(ScriptWidgetTest, AListThatFailsToBeReadEndsTheChartsGrowthWithOneError) {
  const Ref<Charts::RadarChart> chart =
      SpawnUi(R"({"rect": {"sizeDelta": [400, 400]}, "components": [{"type": "RadarChart"}]})")
          ->GetComponent<Charts::RadarChart>();
  const auto firstCorner = [&] {
    const auto& vertices = chart->canvasRenderer().mesh.vertices;
    return glm::round(Vector2(vertices[vertices.size() - 8 * 3].position));
  };
  CallScript(widgets, "BreakableChart", chart);
  Advance(0.2f);
  const Vector2 grown = firstCorner();
  // Fully grown, the corner lies at -200, so a greater x means that growth is still under way. The
  // rest of the test has no meaning otherwise, hence the assertion that stops it.
  ASSERT_GT(grown.x, -200);

  CallScript(widgets, "SetBroken", true);
  Advance(3);
  // Three seconds cover many frames, yet a single error is logged, because the first failed read
  // ends the growth.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a broken list")));

  // Still growing, it would draw what it had grown to; ended, it draws the values themselves.
  CallScript(widgets, "SetBroken", false);
  chart->SetVerticesDirty();
  Step();
  EXPECT_EQ(firstCorner(), Vector2(-200, 0));
}

}  // namespace
}  // namespace korvane::test
