#pragma once

#include "korvane/platform/core/transform.h"
#include "korvane/platform/render/draw_list.h"

namespace korvane::platform {

class Camera;

/// The base of everything that a camera draws. Override `Draw`; an override of `OnEnable` or `OnDisable`
/// calls this one's.
class Renderer : public Component {
 public:
  static void Describe(Type<Renderer>& type);

  /// Those that are active and enabled, in the order of their enabling.
  static const std::vector<Ref<Renderer>>& all();

  /// A higher one is drawn over a lower one.
  int sortingOrder() const { return m_SortingOrder; }
  void setSortingOrder(int order) { m_SortingOrder = order; }

  const std::shared_ptr<Material>& sharedMaterial() const { return m_SharedMaterial; }
  void setSharedMaterial(std::shared_ptr<Material> material) { m_SharedMaterial = std::move(material); }

  /// Null stands for the last pass over the screen, whose units are pixels. A renderer is seen by whoever
  /// sees the renderer above it, so an effect inside a canvas goes with that canvas; any other is seen by
  /// the base cameras.
  virtual bool IsSeenBy(const Camera* camera) const;

  /// Adds this frame's triangles. It must not switch any renderer on or off.
  virtual void Draw(DrawList& list) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_SortingOrder = 0;
  std::shared_ptr<Material> m_SharedMaterial;
};

}  // namespace korvane::platform
