#include "korvane/platform/media/skeleton_data.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {
namespace {

template <class T>
const T* FindNamed(const std::vector<T>& list, const std::string& name) {
  const auto found = std::ranges::find(list, name, &T::name);
  return found == list.end() ? nullptr : &*found;
}

/// The index of the first of each name in a list, so that a file of many bones or slots is checked in time
/// in line with its size, and not with its square.
template <class T>
std::unordered_map<std::string_view, std::size_t> IndexOf(const std::vector<T>& list) {
  std::unordered_map<std::string_view, std::size_t> index;
  index.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) index.emplace(list[i].name, i);
  return index;
}

std::size_t Require(const std::unordered_map<std::string_view, std::size_t>& index, const DataNode& name,
                    const std::string& what) {
  const std::string text = name.AsString();
  const auto found = index.find(text);
  if (found == index.end()) name.Fail("there is no " + what + " \"" + text + "\"");
  return found->second;
}

std::vector<DataNode> ItemsOf(const DataNode& node, const std::string& key) {
  const std::optional<DataNode> list = node.Find(key);
  return list ? list->Items() : std::vector<DataNode>();
}

}  // namespace

void BonePose::Describe(Type<BonePose>& type) {
  type.Field("position", &BonePose::position)
      .Field("rotation", &BonePose::rotation)
      .Field("scale", &BonePose::scale);
}

Matrix BonePose::ToMatrix() const {
  Matrix matrix = glm::mat4_cast(FromEulerAngles({0, 0, rotation}));
  matrix[0] *= scale.x;
  matrix[1] *= scale.y;
  matrix[3] = {position, 0, 1};
  return matrix;
}

void BoneData::Describe(Type<BoneData>& type) {
  type.Base<BonePose>().Field("name", &BoneData::name).Field("parent", &BoneData::parent);
}

void Attachment::Describe(Type<Attachment>& type) {
  type.Base<BonePose>()
      .Field("name", &Attachment::name)
      .Field("kind", &Attachment::kind)
      .Field("region", &Attachment::region)
      .Field("size", &Attachment::size);
}

void SlotData::Describe(Type<SlotData>& type) {
  type.Field("name", &SlotData::name)
      .Field("bone", &SlotData::bone)
      .Field("color", &SlotData::color)
      .Field("attachments", &SlotData::attachments);
}

void SkeletonEvent::Describe(Type<SkeletonEvent>& type) {
  type.Field("time", &SkeletonEvent::time).Field("name", &SkeletonEvent::name);
}

void SkeletonClip::Track::Describe(Type<Track>& type) {
  type.Base<Curve>().Field("target", &Track::target).Field("property", &Track::property);
}

void SkeletonClip::Describe(Type<SkeletonClip>& type) {
  type.Field("name", &SkeletonClip::name)
      .Field("length", &SkeletonClip::length)
      .Field("tracks", &SkeletonClip::tracks)
      .Field("events", &SkeletonClip::events);
}

void SkeletonDataAsset::Describe(Type<SkeletonDataAsset>& type) {
  type.Field("texture", &SkeletonDataAsset::texture)
      .Field("bones", &SkeletonDataAsset::bones)
      .Field("slots", &SkeletonDataAsset::slots)
      .Field("animations", &SkeletonDataAsset::animations);
}

SkeletonDataAsset::SkeletonDataAsset(const AssetFile& file) {
  const DataFile data(file);
  const DataNode root = data.root();
  ReadValue(root, *this);

  const auto boneIndex = IndexOf(bones);
  CheckBones(root.Require("bones"), boneIndex);
  for (const DataNode& slot : ItemsOf(root, "slots")) Require(boneIndex, slot.Require("bone"), "bone");
  if (const auto list = root.Find("animations")) CheckAnimations(*list, boneIndex, IndexOf(slots));
}

const SkeletonClip* SkeletonDataAsset::FindAnimation(const std::string& name) const {
  return FindNamed(animations, name);
}

void SkeletonDataAsset::CheckBones(const DataNode& list, const NameIndex& boneIndex) const {
  const std::vector<DataNode> items = list.Items();
  std::vector<std::size_t> parents(bones.size(), bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (Require(boneIndex, items[i].Require("name"), "bone") != i) items[i].Fail("two bones have this name");
    if (!bones[i].parent.empty()) parents[i] = Require(boneIndex, items[i].Require("parent"), "bone");
  }

  // Each bone's way up is walked once: it ends at a root, or goes round a loop. The first bone whose way does
  // not end is blamed, whether it is in the loop or leads to one.
  enum class Way : std::uint8_t { Unknown, Walking, Ends };
  std::vector<Way> ways(bones.size(), Way::Unknown);
  std::vector<std::size_t> walked;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    std::size_t bone = i;
    for (; bone < bones.size() && ways[bone] == Way::Unknown; bone = parents[bone]) {
      ways[bone] = Way::Walking;
      walked.push_back(bone);
    }
    if (bone < bones.size() && ways[bone] == Way::Walking)
      items[i].Require("parent").Fail("the parents form a loop");
    for (const std::size_t each : walked) ways[each] = Way::Ends;
    walked.clear();
  }
}

void SkeletonDataAsset::CheckAnimations(const DataNode& list, const NameIndex& boneIndex,
                                        const NameIndex& slotIndex) const {
  for (const DataNode& animation : list.Items()) {
    for (const DataNode& node : ItemsOf(animation, "tracks")) {
      const auto track = ReadValue<SkeletonClip::Track>(node);
      if (track.keys.empty()) node.Fail("a track needs a key");
      if (track.isOfBone()) {
        Require(boneIndex, node.Require("target"), "bone");
      } else {
        Require(slotIndex, node.Require("target"), "slot");
      }
    }
  }
}

}  // namespace korvane::platform
