#include "korvane/platform/media/skeleton_data.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "korvane/platform/core/type.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {
namespace {

template <class T>
const T* FindNamed(const std::vector<T>& list, const std::string& name) {
  const auto found = std::ranges::find(list, name, &T::name);
  return found == list.end() ? nullptr : &*found;
}

template <class T>
const T& Require(const std::vector<T>& list, const DataNode& name, const std::string& what) {
  const T* found = FindNamed(list, name.AsString());
  if (!found) name.Fail("there is no " + what + " \"" + name.AsString() + "\"");
  return *found;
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

  CheckBones(root.Require("bones"));
  for (const DataNode& slot : ItemsOf(root, "slots")) Require(bones, slot.Require("bone"), "bone");
  if (const auto list = root.Find("animations")) CheckAnimations(*list);
}

const SkeletonClip* SkeletonDataAsset::FindAnimation(const std::string& name) const {
  return FindNamed(animations, name);
}

void SkeletonDataAsset::CheckBones(const DataNode& list) const {
  const std::vector<DataNode> items = list.Items();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (&Require(bones, items[i].Require("name"), "bone") != &bones[i])
      items[i].Fail("two bones have this name");
    if (!bones[i].parent.empty()) Require(bones, items[i].Require("parent"), "bone");
  }
  for (std::size_t i = 0; i < bones.size(); ++i) {
    std::size_t depth = 0;
    for (const BoneData* bone = &bones[i]; !bone->parent.empty(); bone = FindNamed(bones, bone->parent)) {
      if (++depth > bones.size()) items[i].Require("parent").Fail("the parents form a loop");
    }
  }
}

void SkeletonDataAsset::CheckAnimations(const DataNode& list) const {
  for (const DataNode& animation : list.Items()) {
    for (const DataNode& node : ItemsOf(animation, "tracks")) {
      const auto track = ReadValue<SkeletonClip::Track>(node);
      if (track.keys.empty()) node.Fail("a track needs a key");
      if (track.isOfBone()) {
        Require(bones, node.Require("target"), "bone");
      } else {
        Require(slots, node.Require("target"), "slot");
      }
    }
  }
}

}  // namespace korvane::platform
