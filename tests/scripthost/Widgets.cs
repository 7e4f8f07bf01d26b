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

  public void UseAsIList(PrefabSpawner spawner) {
    IList<GameObject> shown = spawner.Spawn(3);
    GameObject second = shown[1];
    Check.That(shown.IsReadOnly, "a read-only list");
    Check.Equal(shown.IndexOf(second), 1);
    Check.That(shown.Contains(second), "the second instance");
    var copy = new GameObject[5];
    shown.CopyTo(copy, 2);
    Check.That(copy.Skip(2).SequenceEqual(shown), "a copy at the index");
    Check.Throws<ArgumentException>(() => shown.CopyTo(copy, 3));

    var changes = new Action[] {
      () => shown.Add(second), () => shown.Insert(0, second), () => shown.Remove(second),
      () => shown.RemoveAt(0), () => shown.Clear(), () => shown[0] = second,
    };
    foreach (Action change in changes) {
      var error = Check.Throws<NotSupportedException>(change);
      Check.That(error.Message.Contains("spawner's own"), "the reason, not " + error.Message);
    }
    Check.Equal(shown.Count, 3);

    Check.That(ReferenceEquals(spawner.Spawn(1), shown), "the same list again");
    Check.Equal(shown.Count, 1);
    Check.That(!shown.Contains(second) && shown.IndexOf(second) == -1, "a list refilled by Spawn");
  }

  // Each change that Spawn and DespawnAll make fails the loop at its next step, the last step too.
  public void LoopWhileChanged(PrefabSpawner spawner) {
    var changes = new Action[] {
      () => spawner.Spawn(5), () => spawner.Spawn(3), () => spawner.Spawn(1), () => spawner.DespawnAll(),
      () => spawner.Spawn(3, new List<Transform>()),
    };
    foreach (Action change in changes) {
      foreach (int last in new[] { 0, 2 }) {
        int steps = 0;
        Check.Throws<InvalidOperationException>(() => {
          foreach (GameObject shown in spawner.Spawn(3)) {
            if (steps++ == last) change();
          }
        });
        Check.Equal(steps, last + 1);
      }
    }
    int unchanged = 0;
    foreach (GameObject shown in spawner.Spawn(3)) ++unchanged;
    Check.Equal(unchanged, 3);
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

  /// Values whose reads fail while `broken` is set.
  sealed class Values : IList<float> {
    readonly float[] m_Items;
    public bool broken;

    public Values(params float[] items) { m_Items = items; }

    public float this[int index] {
      get {
        if (broken) throw new InvalidOperationException("a broken list");
        return m_Items[index];
      }
      set { m_Items[index] = value; }
    }
    public int Count => m_Items.Length;
    public bool IsReadOnly => false;
    public IEnumerator<float> GetEnumerator() {
      for (int i = 0; i < Count; ++i) yield return this[i];
    }
    System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() => GetEnumerator();
    public int IndexOf(float item) => Array.IndexOf(m_Items, item);
    public bool Contains(float item) => IndexOf(item) >= 0;
    public void CopyTo(float[] array, int arrayIndex) => m_Items.CopyTo(array, arrayIndex);
    public void Add(float item) { throw new NotSupportedException(); }
    public void Insert(int index, float item) { throw new NotSupportedException(); }
    public bool Remove(float item) { throw new NotSupportedException(); }
    public void RemoveAt(int index) { throw new NotSupportedException(); }
    public void Clear() { throw new NotSupportedException(); }
  }

  Values m_Breakable;

  public void BreakableChart(RadarChart chart) {
    chart.InitChart(Enumerable.Repeat(new RadarChartIndicator { MaxValue = 10 }, 3).ToList());
    m_Breakable = new Values(10, 10, 10);
    chart.RefreshData(m_Breakable);
  }

  public void SetBroken(bool broken) => m_Breakable.broken = broken;

  public void ChangeChart() {
    m_Values[0] = 10;
    m_Axes[1] = new RadarChartIndicator { MaxValue = 40 };
  }
}
