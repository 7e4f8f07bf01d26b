using System;
using System.Linq;
using Charts;
using Korvane;

namespace Sample {

/// <summary>Feeds the effects that the scene data cannot start by itself.</summary>
public class EffectsScreen {
  const float kBest = 10;
  static readonly string[] kAxes = { "攻击", "防御", "速度", "运气", "法力" };

  Transform m_Root;
  Subscription m_Fountain;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) => m_Root = transform;

  void OnStart() {
    foreach (SpineEmojiPlayMode mode in Enum.GetValues(typeof(SpineEmojiPlayMode))) {
      m_Root.Get<SpineEmojiRenderer>($"Emoji/{mode}").SetData("Smiley", mode);
    }

    m_Root.Get<RadarChart>("Chart/Radar")
        .InitChart(kAxes.Select(axis => new RadarChartIndicator { Text = axis.Translate(), MaxValue = kBest }).ToArray());
    m_Root.Get<Button>("Chart/Shuffle").onClick += Shuffle;
    Shuffle();

    m_Fountain = Timers.Every(1.2f, tick => Spout());
    Spout();
  }

  void OnDestroy() => m_Fountain?.Dispose();

  void Shuffle() =>
      m_Root.Get<RadarChart>("Chart/Radar").RefreshData(kAxes.Select(axis => GameRandom.Range(4, kBest)).ToArray());

  /// <summary>Two instances take turns, however long the scene runs.</summary>
  void Spout() {
    Transform sparks = EffectFactory.Spawn("Sparks", m_Root.Find("Particles/Fountain").position);
    CommonUtils.DelaySecondDoAction(1.8f, () => EffectFactory.Despawn(sparks));
  }
}

}
