#pragma once

#include <string>
#include <vector>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/names.h"
#include "korvane/ui/panels/ui_panel_base.h"
#include "korvane/ui/screen/screen_adapter.h"

namespace korvane {

/// Loads panels by name, stacks them on five layers and releases them at each scene change. One lives on
/// the UI root, which survives scene changes. Its screen services are those of `ScreenAdapter`.
///
/// A panel's name is its content key, and the generic forms take it from the class.
class UIManager : public ScreenAdapter {
 public:
  static void Describe(Type<UIManager>& type);

  /// A loaded panel. A preloaded one stays across scene changes only until it is first looked up.
  static Ref<UIPanelBase> FindPanel(const std::string& panelName);

  /// Loads without showing, and gives whether the panel is loaded; false without a manager. Two loads of one
  /// name that overlap make two instances.
  static Task<bool> PreloadPanelAsync(std::string panelName);
  /// The same, holding up the frame. Throws `MissingObjectException` without a manager.
  static bool PreloadPanel(const std::string& panelName);

  /// Shows a loaded panel over the others of its layer. One that is shown, or still in its hide animation, is
  /// left alone unless it allows a forced show. One whose show fails is released, and gives null.
  static Ref<UIPanelBase> Show(const std::string& panelName);
  /// Loads it first when it has to. Gives null, and logs a warning that names the key, when the content has
  /// no such key or its template no panel. Fails when the template cannot be loaded.
  static Task<Ref<UIPanelBase>> ShowAsync(std::string panelName);

  /// Null when no panel of that name is showing. A hidden panel stays loaded.
  static Ref<UIPanelBase> Hide(const std::string& panelName);
  static void Hide(UIPanelBase& targetPanel);

  static bool IsPanelShow(const std::string& panelName);
  static bool IsPanelShow(const std::string& panelName, Ref<UIPanelBase>& panel);

  /// Destroys it, without its hide hooks.
  static void ReleasePanel(Ref<UIPanelBase> panel);
  /// Releases every panel that has been looked up and is not `dontDestroyOnClean`.
  static void CleanPanels();

  /// Null for a layer without a container. Throws `MissingObjectException` without a manager.
  static Ref<RectTransform> GetLayerRectTransform(UILayer type);

  template <class T>
  static Ref<T> FindPanel() {
    return FindPanel(TypeName<T>()).template As<T>();
  }
  template <class T>
  static Task<bool> PreloadPanelAsync() {
    return PreloadPanelAsync(TypeName<T>());
  }
  template <class T>
  static bool PreloadPanel() {
    return PreloadPanel(TypeName<T>());
  }
  template <class T>
  static Ref<T> Show() {
    return Show(TypeName<T>()).template As<T>();
  }
  template <class T>
  static Task<Ref<T>> ShowAsync() {
    co_return (co_await ShowAsync(TypeName<T>())).template As<T>();
  }
  template <class T>
  static Ref<T> Hide() {
    return Hide(TypeName<T>()).template As<T>();
  }
  template <class T>
  static bool IsPanelShow() {
    return IsPanelShow(TypeName<T>());
  }

 private:
  using Panels = std::vector<Ref<UIPanelBase>>;

  void Awake() override;
  void OnDestroy() override;
  void OnScenePreload(const std::string& /*sceneName*/) { CleanPanels(); }
  Ref<RectTransform> FindPanelAround(const Component& field) const override;

  static bool Adopt(const Ref<GameObject>& instance, const std::string& panelName);
  static void PutOnTop(UIPanelBase& panel);

  /// Loaded and not yet looked up.
  static inline Panels s_PreloadedPanels;
  /// Looked up at least once.
  static inline Panels s_AllPanels;
  /// In the order in which they were shown.
  static inline Panels s_ShowingPanels;

  Ref<RectTransform> m_NormalLayer;
  Ref<RectTransform> m_PopupLayer;
  Ref<RectTransform> m_TopLayer;
  Ref<RectTransform> m_BlockLayer;
};

}  // namespace korvane
