#include "korvane/ui/screen/screen_adapter.h"

#include <algorithm>
#include <utility>

#include "korvane/platform/core/input.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/tween/tween.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/font.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/shell/content/addressable_cache.h"
#include "korvane/ui/scenes/events/scene_events.h"

namespace korvane {
namespace {

constexpr float kSafeAreaTweenSeconds = 0.25f;

/// The lower left and the upper right anchor.
std::pair<Vector2, Vector2> SafeAnchors(const Rect& area) {
  using enum ScreenOrientation;
  const Vector2 screen = Screen::size();
  ScreenOrientation orientation = Device::current().orientation();
  if (orientation == Unknown) orientation = screen.x > screen.y ? LandscapeLeft : Portrait;

  if (orientation == Portrait || orientation == PortraitUpsideDown) {
    return {{0, area.y / screen.y}, {1, area.yMax() / screen.y}};
  }
  if (orientation == LandscapeLeft || orientation == LandscapeRight) {
    const float inset = std::max(area.x / screen.x, 1 - area.xMax() / screen.x);
    return {{inset, 0}, {1 - inset, 1}};
  }
  return {Vector2(0), Vector2(1)};
}

}  // namespace

void ScreenAdapter::Describe(Type<ScreenAdapter>& type) {
  type.Field("rootCanvas", &ScreenAdapter::m_RootCanvas)
      .Field("rootPanel", &ScreenAdapter::m_RootPanel)
      .Field("fixedLayer", &ScreenAdapter::m_FixedLayer);
}

ScreenAdapter& ScreenAdapter::instance() {
  if (!s_Instance) throw MissingObjectException("There is no UIManager: the UI root has not been created.");
  return *s_Instance;
}

void ScreenAdapter::Awake() {
  s_Instance = this;
  SceneEvents::onLoaded().Add({this, &ScreenAdapter::OnSceneLoaded});
  AddOverlayUICamera();
  s_Raycasters = {graphicRaycaster()};
}

void ScreenAdapter::OnDestroy() { SceneEvents::onLoaded().Remove({this, &ScreenAdapter::OnSceneLoaded}); }

void ScreenAdapter::Update() {
  m_Keyboard.Update(m_RootPanel, [this](const Component& field) { return FindPanelAround(field); });

  const Rect safeArea = Device::current().safeArea();
  if (std::exchange(m_LastSafeAreaRect, safeArea) != safeArea) UpdateSafeArea(false);
  if (std::exchange(m_LastScreenSize, Screen::size()) != Screen::size()) OnScreenSizeChanged.Invoke();
}

Ref<GraphicRaycaster> ScreenAdapter::graphicRaycaster() {
  return rootCanvas()->GetComponent<GraphicRaycaster>();
}

Ref<CanvasScaler> ScreenAdapter::canvasScaler() { return rootCanvas()->GetComponent<CanvasScaler>(); }

Ref<Camera> ScreenAdapter::worldCamera() {
  return s_Instance && rootCanvas() ? rootCanvas()->eventCamera() : nullptr;
}

bool ScreenAdapter::isCameraOrthographic() { return !worldCamera() || worldCamera()->orthographic(); }

void ScreenAdapter::setIsCameraOrthographic(bool orthographic) {
  if (worldCamera()) worldCamera()->setOrthographic(orthographic);
}

void ScreenAdapter::AddOverlayUICamera() {
  const Ref<Camera> main = Camera::main();
  std::vector<Ref<Camera>>* stack = main ? main->cameraStack() : nullptr;
  if (stack && worldCamera() && std::ranges::count(*stack, worldCamera()) == 0)
    stack->push_back(worldCamera());
}

void ScreenAdapter::setEnableSafeAreaFitter(bool enable) {
  s_EnableSafeAreaFitter = enable;
  instance().UpdateSafeArea(true);
}

void ScreenAdapter::setIsSafeAreaAutoRefresh(bool refresh) {
  s_IsSafeAreaAutoRefresh = refresh;
  instance().UpdateSafeArea(false);
}

void ScreenAdapter::UpdateSafeArea(bool useTween) {
  if (s_HasCalculateSafeArea && !s_IsSafeAreaAutoRefresh) return;

  s_SafeAreaAnchorMin = Vector2(0);
  s_SafeAreaAnchorMax = Vector2(1);
  if (s_EnableSafeAreaFitter && m_LastSafeAreaRect != Rect()) {
    std::tie(s_SafeAreaAnchorMin, s_SafeAreaAnchorMax) = SafeAnchors(m_LastSafeAreaRect);
    s_HasCalculateSafeArea = true;
  }

  if (m_FixedLayer && useTween) {
    Tweens::AnchorMin(*m_FixedLayer, s_SafeAreaAnchorMin, kSafeAreaTweenSeconds);
    Tweens::AnchorMax(*m_FixedLayer, s_SafeAreaAnchorMax, kSafeAreaTweenSeconds);
  } else if (m_FixedLayer) {
    m_FixedLayer->setAnchorMin(s_SafeAreaAnchorMin);
    m_FixedLayer->setAnchorMax(s_SafeAreaAnchorMax);
  }
  OnSafeAreaChanged.Invoke();
}

std::vector<Ref<GameObject>> ScreenAdapter::ObjectsUnderPointer() {
  const PointerEventData pointer{.position = Input::pointerPosition(),
                                 .pressPosition = Input::pointerPosition()};
  std::vector<RaycastResult> hits;
  for (const Ref<GraphicRaycaster>& raycaster : s_Raycasters) {
    if (raycaster) raycaster->Raycast(pointer, hits);
  }
  std::vector<Ref<GameObject>> objects;
  for (const RaycastResult& hit : hits) objects.push_back(hit.gameObject);
  return objects;
}

bool ScreenAdapter::IsOverTargetUI(const Ref<GameObject>& target) {
  return std::ranges::count(ObjectsUnderPointer(), target) > 0;
}

Ref<GameObject> ScreenAdapter::GetMouseOveredGameObject() {
  const std::vector<Ref<GameObject>> objects = ObjectsUnderPointer();
  return objects.empty() ? nullptr : objects.front();
}

void ScreenAdapter::AddExternalRaycaster(const Ref<GraphicRaycaster>& raycaster) {
  if (raycaster && std::ranges::count(s_Raycasters, raycaster) == 0) s_Raycasters.push_back(raycaster);
}

void ScreenAdapter::RemoveExternalRaycaster(const Ref<GraphicRaycaster>& raycaster) {
  std::erase(s_Raycasters, raycaster);
}

Task<std::shared_ptr<Font>> ScreenAdapter::GetFontAsync(std::string fontName) {
  static const auto s_AddressableFontCache = std::make_shared<AddressableCache<Font>>();
  if (!s_Instance) co_return nullptr;
  co_return co_await s_AddressableFontCache->LoadAsync(fontName);
}

}  // namespace korvane
