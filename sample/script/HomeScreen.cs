using System;
using Korvane;

namespace Sample {

/// <summary>The first screen that script code draws. Change it, run again, and it arrives as an update.</summary>
public class HomeScreen {
  static readonly string[,] kScenes = {
    { "Controls", "控件" }, { "Widgets", "小部件" }, { "Effects", "特效" }, { "Lists", "列表" }, { "Online", "联机" },
  };

  Transform m_Root;
  GameObject m_ButtonTemplate;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    m_Root = transform;
    m_ButtonTemplate = (GameObject)elements[0];

    for (int i = 0; i < kScenes.GetLength(0); ++i) {
      string scene = kScenes[i, 0];
      AddButton("Scenes", kScenes[i, 1], new Vector2(200, 64), () => SceneLoader.LoadScene(scene, showLoading: true));
    }
    foreach (LanguageType each in Enum.GetValues(typeof(LanguageType))) {
      LanguageType language = each;
      AddButton("Languages", $"{language}", new Vector2(140, 44), () => InternalSettingsManager.ChangeLanguage(language));
    }

    InternalSettingsManager.onLanguageChanged += Refresh;
    Refresh();
    Log.Info("Home is up, drawn by the downloaded script.");
  }

  void OnDestroy() => InternalSettingsManager.onLanguageChanged -= Refresh;

  void AddButton(string row, string term, Vector2 size, UIAction onClick) {
    GameObject button = Korvane.Object.Instantiate(m_ButtonTemplate, m_Root.Find(row));
    button.name = term;
    button.GetComponent<RectTransform>().sizeDelta = size;
    button.GetComponentInChildren<Localize>().term = term;
    button.GetComponent<Button>().onClick += onClick;
  }

  void Refresh() {
    m_Root.Get<Text>("Greeting").text = "这个界面由刚刚下载的 C# 代码绘制。".Translate();
    m_Root.Get<Text>("Version").text =
        "版本 {0} · 内容 {1}".TranslateFormat(Application.version, AddressablesDefine.GetLocalCatalogHash(8));

    foreach (Transform button in m_Root.Find("Languages").children) {
      bool isCurrent = button.name == $"{InternalSettingsManager.settings.language}";
      button.GetComponent<Image>().color = isCurrent ? Theme.Raised : Theme.Card;
    }
  }
}

}
