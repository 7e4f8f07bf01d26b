#include "korvane/platform/render/camera.h"

#include <glm/gtc/quaternion.hpp>

#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/render/display.h"

namespace korvane::platform {
namespace {

constinit std::vector<Ref<Camera>> s_Cameras;

}  // namespace

void Camera::Describe(Type<Camera>& type) {
  type.Field("backgroundColor", &Camera::m_BackgroundColor)
      .Field("orthographic", &Camera::m_Orthographic)
      .Field("orthographicSize", &Camera::m_OrthographicSize)
      .Field("fieldOfView", &Camera::m_FieldOfView)
      .Field("isMain", &Camera::m_IsMain)
      .Summary("The main camera is the base camera that was enabled first and has it.")
      .Field("isOverlay", &Camera::m_IsOverlay)
      .Summary("Draws only the canvases that name it, over the base camera in whose stack it is.")
      .Field("targetTexture", &Camera::m_TargetTexture)
      .Summary("Draws into it instead of the screen.")
      .Field("stack", &Camera::m_Stack)
      .Summary("The overlay cameras that draw after this base camera.");
}

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& camera : s_Cameras) {
    if (camera->m_IsMain && !camera->m_IsOverlay) return camera;
  }
  return nullptr;
}

const std::vector<Ref<Camera>>& Camera::all() { return s_Cameras; }

void Camera::OnEnable() { s_Cameras.emplace_back(this); }

void Camera::OnDisable() { std::erase(s_Cameras, Ref(this)); }

void Camera::Render() { Display::DrawToTarget(*this); }

float Camera::ViewHeightAt(float distance) const {
  return 2 * (m_Orthographic ? m_OrthographicSize : distance * std::tan(glm::radians(m_FieldOfView / 2)));
}

Matrix Camera::worldToScreen() const {
  Matrix view = glm::mat4_cast(glm::inverse(transform().rotation()));
  view[3] = view * Vector4(-transform().position(), 1);

  // In perspective w is the distance, so the screen's centre is added in proportion to that.
  const float pixelsPerUnit = Screen::size().y / ViewHeightAt(1);
  Matrix projection(0);
  projection[0].x = projection[1].y = pixelsPerUnit;
  projection[m_Orthographic ? 3 : 2] = Vector4(Screen::size() / 2.f, 0, 1);
  return projection * view;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector4 point = worldToScreen() * Vector4(world, 1);
  return Vector2(point) / point.w;
}

}  // namespace korvane::platform
