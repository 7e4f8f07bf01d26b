#pragma once

#include "korvane/platform/core/transform.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

/// Looks along its z axis at the world, and draws what it sees on the screen or into a texture.
///
/// A base camera paints its background, then the world's renderers. An overlay camera draws only the
/// canvases that name it, over the base camera in whose stack it is (or over black while there is no base
/// camera at all).
class Camera : public Component {
 public:
  static void Describe(Type<Camera>& type);

  /// The base camera that was enabled first and has `isMain` set.
  static Ref<Camera> main();
  /// Those that are active and enabled, in the order of their enabling.
  static const std::vector<Ref<Camera>>& all();

  Color backgroundColor() const { return m_BackgroundColor; }
  void setBackgroundColor(Color color) { m_BackgroundColor = color; }
  bool orthographic() const { return m_Orthographic; }
  void setOrthographic(bool orthographic) { m_Orthographic = orthographic; }
  bool isOverlay() const { return m_IsOverlay; }

  /// While there is one, the camera draws there and not on the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return m_TargetTexture; }
  void setTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

  /// The overlay cameras that draw after this one, where they have the same target. Null for an overlay.
  std::vector<Ref<Camera>>* cameraStack() { return m_IsOverlay ? nullptr : &m_Stack; }

  /// Draws into the target texture now. Without one it does nothing: the screen is drawn once a frame.
  void Render();

  /// How many world units fill the screen's height at this distance in front of the camera.
  float ViewHeightAt(float distance) const;
  /// Gives screen pixels, after division by w.
  Matrix worldToScreen() const;
  Vector2 WorldToScreenPoint(Vector3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color m_BackgroundColor = kBlack;
  bool m_Orthographic = true;
  /// Half the height of an orthographic view, in world units.
  float m_OrthographicSize = 5;
  /// From the bottom to the top of a perspective view.
  float m_FieldOfView = 60;
  bool m_IsMain = true;
  bool m_IsOverlay = false;
  std::shared_ptr<RenderTexture> m_TargetTexture;
  std::vector<Ref<Camera>> m_Stack;
};

}  // namespace korvane::platform
