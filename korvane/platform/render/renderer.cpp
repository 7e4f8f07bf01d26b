#include "korvane/platform/render/renderer.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/camera.h"

namespace korvane::platform {
namespace {

constinit std::vector<Ref<Renderer>> s_Renderers;

}  // namespace

void Renderer::Describe(Type<Renderer>& type) {
  type.Field("sortingOrder", &Renderer::m_SortingOrder).Field("sharedMaterial", &Renderer::m_SharedMaterial);
}

const std::vector<Ref<Renderer>>& Renderer::all() { return s_Renderers; }

bool Renderer::IsSeenBy(const Camera* camera) const {
  const GameObject* parent = gameObject().parent();
  const Ref<Renderer> above = parent ? parent->GetComponentInParent<Renderer>() : nullptr;
  return above ? above->IsSeenBy(camera) : camera && !camera->isOverlay();
}

void Renderer::OnEnable() { s_Renderers.emplace_back(this); }

void Renderer::OnDisable() { std::erase(s_Renderers, Ref(this)); }

}  // namespace korvane::platform
