#pragma once

#include <optional>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/renderer.h"

namespace korvane::platform {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

/// A graphic as its canvas shows it in this frame.
struct PlacedGraphic {
  Graphic* graphic = nullptr;
  /// That of the canvas groups above it, multiplied.
  float alpha = 1;
  bool blocksRaycasts = true;
  /// In screen pixels.
  std::optional<Rect> clip;
};

/// The root of a user interface. It fills the screen, and draws the graphics below it in the order of the
/// hierarchy. A canvas inside another does nothing, unless `overrideSorting` lifts it out of that order (and
/// out of any mask) to its own `sortingOrder`.
class Canvas : public Renderer {
 public:
  static void Describe(Type<Canvas>& type);

  /// The outermost canvas on the object or above it.
  static Ref<Canvas> RootOf(const GameObject& object);

  /// Brings all layouts and meshes up to date now. The loop does so once a frame.
  static void ForceUpdateCanvases();

  RenderMode renderMode() const { return m_RenderMode; }
  Ref<Camera> worldCamera() const { return m_WorldCamera; }
  /// The camera that draws it. Empty for an overlay, whose world units are screen pixels.
  Ref<Camera> eventCamera() const;

  bool overrideSorting() const { return m_OverrideSorting; }
  void setOverrideSorting(bool overrides) { m_OverrideSorting = overrides; }

  /// Screen pixels to one unit of the canvas.
  float scaleFactor() const { return m_ScaleFactor; }

  /// The active graphics, back to front. Good until the hierarchy changes.
  std::vector<PlacedGraphic> PlaceGraphics() const;

  bool IsSeenBy(const Camera* camera) const override;
  void Draw(DrawList& list) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitToScreen();

  RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_WorldCamera;
  /// How far in front of its camera it stands.
  float m_PlaneDistance = 100;
  bool m_OverrideSorting = false;
  float m_ScaleFactor = 1;
};

/// Beside a canvas: makes an interface that was designed for one resolution fit every screen.
class CanvasScaler : public Component {
 public:
  static void Describe(Type<CanvasScaler>& type);

  float ScaleFor(Vector2 screenSize) const;

  Vector2 referenceResolution{1280, 720};
  /// From 0, which keeps the reference's width, to 1, which keeps its height. Below 0 the canvas is never
  /// smaller than the reference either way.
  float matchWidthOrHeight = -1;
};

/// Hides whatever of the graphics on and below its object lies outside its rectangle, from clicks too.
class RectMask : public Component {};

}  // namespace korvane::platform
