/*
 * Fits root canvases to the screen, brings their contents up to date and draws them. Enabled
 * canvases enter s_Canvases, which ForceUpdateCanvases goes through in the layout phase of the
 * loop and again before a root draws. PlaceGraphics then walks the hierarchy from the canvas,
 * handing alpha, clip and raycast blocking down from parent to child, and sorts the graphics into
 * layers. A nested canvas draws nothing itself: its root draws the graphics below it.
 */
#include "korvane/platform/ui/canvas.h"

#include <algorithm>
#include <glm/common.hpp>
#include <map>
#include <utility>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/layout.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane::platform {
namespace {

/// One rebuild can call for another, as when a full glyph atlas is started afresh. The rest waits a frame.
constexpr int kMostRebuildPasses = 4;

constinit std::vector<Ref<Canvas>> s_Canvases;
Subscription s_Updating;

using Layers = std::map<int, std::vector<PlacedGraphic>>;

Rect Intersect(const Rect& x, const Rect& y) {
  const Vector2 min = glm::max(x.min(), y.min());
  // The outer max keeps rectangles that don't meet from giving a negative size: spans 0 to 10 and
  // 20 to 30 give 20 to 20, an empty clip.
  return Rect::FromMinMax(min, glm::max(min, glm::min(x.max(), y.max())));
}

// Takes `placed` and `layer` by value, so what an object changes reaches its descendants but not
// its siblings.
void Place(const GameObject& object, PlacedGraphic placed, int layer, const Ref<Camera>& camera,
           Layers& layers) {
  placed.graphic = nullptr;
  bool isMask = false;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled() || component.get() == &object.transform()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
      placed.graphic = graphic;
    } else if (const auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
      placed.alpha *= group->alpha();
      placed.blocksRaycasts = placed.blocksRaycasts && group->blocksRaycasts();
    } else if (const auto* canvas = dynamic_cast<Canvas*>(component.get());
               canvas && canvas->overrideSorting()) {
      // Leaves the order and the clip of the ancestors, but keeps their alpha and raycast
      // blocking.
      layer = canvas->sortingOrder();
      placed.clip.reset();
    } else if (dynamic_cast<RectMask*>(component.get())) {
      isMask = true;
    }
  }
  // Waits until the components have been gone through, so a mask beside an overriding canvas still
  // clips, whichever of the two comes first.
  if (isMask) {
    const Rect bounds = RectUtility::ScreenBounds(object.rectTransform(), camera);
    placed.clip = Intersect(bounds, placed.clip.value_or(bounds));
  }
  if (placed.graphic) {
    layers[layer].push_back(placed);
    // Clears the clip of the stored copy alone; the children still inherit it through `placed`.
    if (!placed.graphic->maskable()) layers[layer].back().clip.reset();
  }
  // Children follow their parent's graphic and so lie in front of it within the same layer.
  for (const auto& child : object.children()) {
    if (child->activeSelf()) Place(*child, placed, layer, camera, layers);
  }
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
  type.Base<Renderer>()
      .Field("renderMode", &Canvas::m_RenderMode)
      .Field("worldCamera", &Canvas::m_WorldCamera)
      .Field("planeDistance", &Canvas::m_PlaneDistance)
      .Field("overrideSorting", &Canvas::m_OverrideSorting);
}

Ref<Canvas> Canvas::RootOf(const GameObject& object) {
  Ref<Canvas> root;
  for (const GameObject* each = &object; each; each = each->parent()) {
    // Overwritten on the way up, so the last canvas found, the outermost, remains.
    if (const Ref<Canvas> canvas = each->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

void Canvas::ForceUpdateCanvases() {
  for (const Ref<Canvas>& canvas : s_Canvases) canvas->FitToScreen();
  for (int pass = 0; pass < kMostRebuildPasses; ++pass) {
    // Layouts go first, since meshes depend on the sizes they set.
    const bool hadLayouts = Layout::RebuildDirty();
    // The graphics' rebuild stands first in the condition, so it runs in each pass whether or not
    // a layout was dirty. A pass that finds nothing to do ends the loop.
    if (!Graphic::RebuildDirty() && !hadLayouts) return;
  }
}

Ref<Camera> Canvas::eventCamera() const {
  // Camera mode without a camera also gives an empty reference, and so behaves as an overlay.
  return m_RenderMode == RenderMode::ScreenSpaceCamera ? m_WorldCamera : nullptr;
}

std::vector<PlacedGraphic> Canvas::PlaceGraphics() const {
  Layers layers;
  Place(gameObject(), {}, sortingOrder(), eventCamera(), layers);
  std::vector<PlacedGraphic> all;
  // The map runs through its keys in ascending order, so lower sorting orders end up further back.
  for (const auto& [order, layer] : layers) all.insert(all.end(), layer.begin(), layer.end());
  return all;
}

bool Canvas::IsSeenBy(const Camera* camera) const {
  // A nested canvas goes by its root's camera, not its own settings.
  return RootOf(gameObject())->eventCamera().get() == camera;
}

void Canvas::Draw(DrawList& list) {
  if (RootOf(gameObject()).get() != this) return;
  // A camera may be asked for a picture in the middle of a frame.
  ForceUpdateCanvases();

  for (const auto& [graphic, alpha, blocksRaycasts, clip] : PlaceGraphics()) {
    const CanvasRenderer& renderer = graphic->canvasRenderer();
    // Culled graphics are skipped only here; PlaceGraphics still lists them.
    if (renderer.cull) continue;
    list.Add(renderer.mesh, graphic->transform().localToWorld(),
             {.texture = renderer.texture,
              .material = graphic->material().get(),
              .tint = renderer.color.WithAlpha(renderer.color.a * alpha),
              .clip = clip,
              .snapToPixels = renderer.snapToPixels});
  }
}

void Canvas::OnEnable() {
  Renderer::OnEnable();
  FitToScreen();  // It throws for an object without a rectangle, which then stays off the list.
  s_Canvases.emplace_back(this);
  EventSystem::InvalidateHover();
  // The first canvas to be enabled starts the yearlong subscription that serves them all;
  // disabling a canvas leaves it running.
  if (!s_Updating.isActive()) s_Updating = Loop::Every(FramePhase::Layout, ForceUpdateCanvases);
}

void Canvas::OnDisable() {
  Renderer::OnDisable();
  std::erase(s_Canvases, Ref(this));
  EventSystem::InvalidateHover();
}

void Canvas::FitToScreen() {
  if (RootOf(gameObject()).get() != this) return;
  RectTransform& rect = gameObject().rectTransform();
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(Screen::size()) : 1;
  if (std::exchange(m_ScaleFactor, scale) != scale) {
    // Text is drawn from glyphs of its size in pixels.
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>()) graphic->SetVerticesDirty();
  }

  rect.setPivot(Vector2(0.5f));
  // At scale 1.5 a screen of 1920 by 1080 gives a canvas of 1280 by 720 units, which the local
  // scale below enlarges to fill the screen.
  rect.SetSize(Screen::size() / scale);
  if (const Ref<Camera> camera = eventCamera()) {
    // A camera below the canvas would be pushed away by every move of it.
    if (!camera->transform().IsChildOf(rect)) {
      const Transform& eye = camera->transform();
      rect.setPosition(eye.position() + eye.rotation() * Vector3(0, 0, m_PlaneDistance));
      rect.setRotation(eye.rotation());
    }
    // The view height over the screen height is the world size of a pixel: with 10.8 units over
    // 1080 pixels and scale 1.5, a canvas unit measures 0.015.
    rect.setLocalScale(Vector3(scale * camera->ViewHeightAt(m_PlaneDistance) / Screen::size().y));
  } else {
    rect.setPosition({Screen::size() / 2.f, 0});
    rect.setLocalScale(Vector3(scale));
  }
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
  type.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Summary(
          "From 0, which keeps the reference's width, to 1, which keeps its height. Below 0 the canvas is "
          "never smaller than the reference either way.");
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  // The lower bound of 1 keeps an unset reference from dividing by zero.
  const Vector2 ratio = screenSize / glm::max(referenceResolution, Vector2(1));
  // The smaller ratio wins: 1920 by 1200 against 1280 by 720 gives 1.5 and about 1.67, so the
  // canvas becomes 1280 by 800.
  if (matchWidthOrHeight < 0) return std::min(ratio.x, ratio.y);
  const float match = std::min(matchWidthOrHeight, 1.f);
  // Blends by powers so that opposite ratios cancel out: 2 and 0.5 at match 0.5 give 1, where a
  // plain average would give 1.25.
  return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

}  // namespace korvane::platform
