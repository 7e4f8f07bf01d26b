using System;
using System.Threading.Tasks;
using Korvane;

namespace Panels {

/// <summary>Logs each hook with the name of its object, and then fails in it.</summary>
public class Recorder {
  Transform m_Transform;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    m_Transform = transform;
    Log.Info($"{Name} Init {string.Join<Korvane.Object>(",", elements).Contains("Sub")} {variables.Length}");
  }

  string Name => m_Transform.GetComponent<ILRPanel>() ? "panel" : "sub";

  void Record(string hook) {
    Log.Info($"{Name} {hook}");
    throw new Exception(hook);
  }

  void OnShow() => Record("OnShow");
  void OnRefresh() => Record("OnRefresh");
  void OnHide() => Record("OnHide");
  void OnPause() => Record("OnPause");
  void OnDestroy() => Record("OnDestroy");
}

public class Opener {
  public async Task<UIPanelBase> Open(string name) => await UIManager.ShowAsync(name);

  public async Task<string> AddRow(UIPanelBase panel) {
    GameObject row = await Content.InstantiateAsync("CardRow", panel.transform);
    Check.Equal(row.transform.parent, panel.transform);
    return row.GetComponent<ILRComponentBridge>().GetILRObject<object>().ToString();
  }

  public void ShowSub(UIPanelBase panel) => Check.That(panel.ShowSubPanel<ILRSubPanel>().isShow, "shown");
  public void HideSub(UIPanelBase panel) => panel.HideSubPanel("Sub");
}

}
