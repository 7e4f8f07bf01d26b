using Korvane;

namespace Sample {

static class Theme {
  public static readonly Color Card = new Color(0.12f, 0.16f, 0.22f, 1);
  public static readonly Color Raised = new Color(0.21f, 0.26f, 0.36f, 1);
  public static readonly Color Accent = new Color(0.24f, 0.48f, 1, 1);
}

static class Parts {
  /// <summary>A component of the object at a path such as "Window/Title".</summary>
  public static T Get<T>(this Transform root, string path) where T : class => root.Find(path).GetComponent<T>();
}

/// <summary>Leads back to "Home", on a click and on the back key.</summary>
public class BackButton {
  void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    transform.GetComponent<Button>().onClick += GoHome;
    ShortcutManager.AddEscAction(GoHome);
  }

  static void GoHome() {
    if (!SceneLoader.isLoading) SceneLoader.LoadScene("Home");
  }
}

}
