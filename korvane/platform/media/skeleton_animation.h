#pragma once

#include "korvane/platform/media/skeleton_player.h"
#include "korvane/platform/render/renderer.h"

namespace korvane::platform {

/// Plays and draws a skeleton in the world.
class SkeletonAnimation : public Renderer, public SkeletonPlayer {
 public:
  static void Describe(Type<SkeletonAnimation>& type);

  void Draw(DrawList& list) override;
  /// As it was last drawn.
  const Mesh& GetLastMesh() const { return m_Mesh; }

 private:
  void Awake() override { Initialize(false); }
  void Update() override { Advance(); }

  Mesh m_Mesh;
};

}  // namespace korvane::platform
