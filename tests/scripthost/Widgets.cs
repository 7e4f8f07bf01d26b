using System;
using System.Collections.Generic;
using System.Linq;
using Korvane;
using Charts;

public class Widgets {
  IReadOnlyList<GameObject> m_Shown;
  List<RadarChartIndicator> m_Axes;
  float[] m_Values;

  public void Spawn(PrefabSpawner spawner) {
    m_Shown = spawner.Spawn(5);
    Check.That(ReferenceEquals(spawner.Spawn(2), m_Shown), "the same list again");
    Check.Equal(m_Shown.Count, 2);
    Check.That(m_Shown.All(shown => shown.activeSelf), "active instances");
    Check.Throws<ArgumentOutOfRangeException>(() => m_Shown[2].SetActive(false));

    var transforms = new List<Transform> { null };
    spawner.Spawn(3, transforms);
    Check.That(transforms.SequenceEqual(m_Shown.Select(shown => shown.transform)), "a component of each");
    Check.Throws<ArgumentNullException>(() => spawner.Spawn<Transform>(1, null));
    Check.Equal(m_Shown.Count, 3);
  }

  public bool IsShown(PrefabSpawner spawner, int count) => ReferenceEquals(spawner.Spawn(count), m_Shown);
  public int ShownCount() => m_Shown.Count;

  public void Chart(RadarChart chart) {
    Check.Throws<ArgumentException>(() => chart.InitChart(null));
    m_Axes = Enumerable.Repeat(new RadarChartIndicator { MaxValue = 10 }, 4).ToList();
    chart.InitChart(m_Axes);
    m_Values = new float[] { 5, 20, 2.5f };
    chart.RefreshData(m_Values);
  }

  public void ChangeChart() {
    m_Values[0] = 10;
    m_Axes[1] = new RadarChartIndicator { MaxValue = 40 };
  }
}
