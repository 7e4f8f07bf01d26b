#pragma once

#include "korvane/platform/media/skeleton_player.h"
#include "korvane/platform/ui/graphic.h"

namespace korvane::platform {

/// Plays and draws a skeleton in a canvas, with its origin at the pivot.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
 public:
  /// Canvas units to one unit of the skeleton.
  static constexpr float kPixelsPerUnit = 100;

  static void Describe(Type<SkeletonGraphic>& type);

  std::shared_ptr<const Texture> mainTexture() const override { return skeletonTexture(); }
  /// As it was last generated.
  const Mesh& GetLastMesh() const { return canvasRenderer().mesh; }

 private:
  void Awake() override { Initialize(false); }
  void Update() override { Advance(); }
  void OnPoseChanged() override { SetVerticesDirty(); }
  void OnPopulateMesh(Mesh& mesh) override;
};

}  // namespace korvane::platform
