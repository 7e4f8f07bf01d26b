#include "korvane/platform/media/skeleton_graphic.h"

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void SkeletonGraphic::Describe(Type<SkeletonGraphic>& type) { type.Base<Graphic>().Base<SkeletonPlayer>(); }

void SkeletonGraphic::OnPopulateMesh(Mesh& mesh) {
  if (skeleton()) skeleton()->AddTo(mesh, kPixelsPerUnit, color());
}

}  // namespace korvane::platform
