#include "korvane/platform/media/skeleton_animation.h"

#include "korvane/platform/core/type.h"

namespace korvane::platform {

void SkeletonAnimation::Describe(Type<SkeletonAnimation>& type) {
  type.Base<Renderer>().Base<SkeletonPlayer>();
}

void SkeletonAnimation::Draw(DrawList& list) {
  m_Mesh.Clear();
  if (skeleton()) skeleton()->AddTo(m_Mesh, 1, kWhite);
  list.Add(m_Mesh, transform().localToWorld(),
           {.texture = skeletonTexture(), .material = sharedMaterial().get()});
}

}  // namespace korvane::platform
