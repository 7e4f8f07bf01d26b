#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/async/task.h"
#include "korvane/platform/core/event.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/ui/screen/keyboard_avoider.h"

namespace korvane {

namespace platform {
class Camera;
class Canvas;
class CanvasScaler;
class Font;
class GraphicRaycaster;
}  // namespace platform

/// The side of `UIManager` that looks after the screen: its safe area and size, the on-screen keyboard, the
/// UI camera, what lies under the pointer, and fonts. Reach its members through `UIManager`.
class ScreenAdapter : public Component {
 public:
  static void Describe(Type<ScreenAdapter>& type);

  /// Raised after each computation of the safe area.
  static inline Event<> OnSafeAreaChanged;
  /// Raised in the first frame, and at each change after it.
  static inline Event<> OnScreenSizeChanged;

  /// These throw `MissingObjectException` without a manager.
  static Ref<Canvas> rootCanvas() { return instance().m_RootCanvas; }
  static Ref<RectTransform> rootPanel() { return instance().m_RootPanel; }
  static Ref<GraphicRaycaster> graphicRaycaster();
  static Ref<CanvasScaler> canvasScaler();
  /// In pixels, as the last frame saw them.
  static Vector2 screenSize() { return instance().m_LastScreenSize; }
  static Rect safeAreaRect() { return instance().m_LastSafeAreaRect; }

  /// The root canvas's camera; null without a manager, and for a canvas that is a screen-space overlay.
  static Ref<Camera> worldCamera();
  /// True without a camera.
  static bool isCameraOrthographic();
  static void setIsCameraOrthographic(bool orthographic);

  /// The safe area as anchors. In landscape it leaves the same margin on both sides.
  static Vector2 safeAreaAnchorMin() { return s_SafeAreaAnchorMin; }
  static Vector2 safeAreaAnchorMax() { return s_SafeAreaAnchorMax; }
  static bool enableSafeAreaFitter() { return s_EnableSafeAreaFitter; }
  static void setEnableSafeAreaFitter(bool enable);
  /// Without it the safe area is computed once, and later changes are ignored.
  static bool isSafeAreaAutoRefresh() { return s_IsSafeAreaAutoRefresh; }
  static void setIsSafeAreaAutoRefresh(bool refresh);

  /// These ask the root canvas's raycaster and the external ones about the pointer's position.
  static bool IsOverUI() { return !ObjectsUnderPointer().empty(); }
  static bool IsOverRaycastUI() { return IsOverUI(); }
  static bool IsOverTargetUI(const Ref<GameObject>& target);
  static Ref<GameObject> GetMouseOveredGameObject();
  static void AddExternalRaycaster(const Ref<GraphicRaycaster>& raycaster);
  static void RemoveExternalRaycaster(const Ref<GraphicRaycaster>& raycaster);

  /// Loads each font once. Null without a manager.
  static Task<std::shared_ptr<Font>> GetFontAsync(std::string fontName);

 protected:
  static bool hasInstance() { return static_cast<bool>(s_Instance); }
  static ScreenAdapter& instance();

  void Awake() override;
  void OnDestroy() override;
  /// What is to move out of the keyboard's way together with a text field.
  virtual Ref<RectTransform> FindPanelAround(const Component& field) const = 0;

  Ref<RectTransform> m_FixedLayer;

 private:
  void Update() override;
  void OnSceneLoaded(const std::string& /*sceneName*/) { AddOverlayUICamera(); }
  void AddOverlayUICamera();
  void UpdateSafeArea(bool useTween);
  static std::vector<Ref<GameObject>> ObjectsUnderPointer();

  static inline Ref<ScreenAdapter> s_Instance;
  static inline std::vector<Ref<GraphicRaycaster>> s_Raycasters;
  static inline bool s_EnableSafeAreaFitter = true;
  static inline bool s_IsSafeAreaAutoRefresh = false;
  static inline bool s_HasCalculateSafeArea = false;
  static inline Vector2 s_SafeAreaAnchorMin{0};
  static inline Vector2 s_SafeAreaAnchorMax{1};

  Ref<Canvas> m_RootCanvas;
  Ref<RectTransform> m_RootPanel;
  KeyboardAvoider m_Keyboard;
  Vector2 m_LastScreenSize{0};
  Rect m_LastSafeAreaRect;
};

}  // namespace korvane
