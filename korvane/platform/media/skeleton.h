#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/platform/media/skeleton_data.h"

namespace korvane::platform {

struct Mesh;

/// A bone of one skeleton, as it is posed now.
struct Bone : BoneData {
  /// In the skeleton's space.
  float worldX() const { return world[3].x; }
  float worldY() const { return world[3].y; }

  Matrix world;
};

/// A slot of one skeleton, with what it holds now.
struct Slot {
  /// Null while it holds nothing.
  const Attachment* attachment() const;

  std::string name;
  std::shared_ptr<Bone> bone;
  Color color;
  std::vector<Attachment> attachments;
  int attachmentIndex = 0;
};

/// One instance of a skeleton, in a pose of its own.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonDataAsset> data);

  const std::vector<std::shared_ptr<Slot>>& slots() const { return m_Slots; }
  /// Null when there is none of that name.
  std::shared_ptr<Bone> FindBone(const std::string& name) const;
  std::shared_ptr<Slot> FindSlot(const std::string& name) const;

  /// Poses it as the clip has it at `time`. What the clip has no track for stays as it is.
  void Apply(const SkeletonClip& clip, float time);
  void SetToSetupPose();
  /// Works out where the bones are, after a change of pose.
  void UpdateWorldTransform();

  /// Adds one quad for each image, `scale` mesh units to a world unit.
  void AddTo(Mesh& mesh, float scale, Color tint) const;

 private:
  std::shared_ptr<const SkeletonDataAsset> m_Data;
  std::vector<std::shared_ptr<Bone>> m_Bones;
  /// For each bone; null for a root.
  std::vector<std::shared_ptr<Bone>> m_Parents;
  std::vector<std::shared_ptr<Slot>> m_Slots;
  std::unordered_map<std::string, std::shared_ptr<Bone>> m_BonesByName;
  std::unordered_map<std::string, std::shared_ptr<Slot>> m_SlotsByName;
  /// The indices of the bones, parents before their children.
  std::vector<std::size_t> m_Order;
};

}  // namespace korvane::platform
