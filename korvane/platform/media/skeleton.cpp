/*
 * Builds live bones and slots from shared skeleton data, poses them from clips and writes the
 * visible images into a mesh. `Apply` and `SetToSetupPose` change only local poses, so
 * `UpdateWorldTransform` has to run after them and before `AddTo`, which reads the world matrices.
 * `m_Bones`, `m_Parents` and the data's bones share one index, and `m_Order` lists those indices
 * with parents ahead of their children.
 */
#include "korvane/platform/media/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "korvane/platform/render/mesh.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {
namespace {

/// The first of each name. A track names its bone or slot at every frame, so finding it must not take a walk
/// through all of them.
template <class T>
std::unordered_map<std::string, std::shared_ptr<T>> ByName(const std::vector<std::shared_ptr<T>>& list) {
  std::unordered_map<std::string, std::shared_ptr<T>> named;
  named.reserve(list.size());
  for (const auto& each : list) named.emplace(each->name, each);
  return named;
}

template <class T>
std::shared_ptr<T> FindNamed(const std::unordered_map<std::string, std::shared_ptr<T>>& named,
                             const std::string& name) {
  const auto found = named.find(name);
  return found == named.end() ? nullptr : found->second;
}

}  // namespace

// An index outside the list, such as -1, means that the slot shows nothing.
const Attachment* Slot::attachment() const {
  return attachmentIndex >= 0 && attachmentIndex < std::ssize(attachments) ? &attachments[attachmentIndex]
                                                                           : nullptr;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonDataAsset> data) : m_Data(std::move(data)) {
  for (const BoneData& bone : m_Data->bones) m_Bones.push_back(std::make_shared<Bone>(bone));
  // The map has to be filled before the slots are made, as `FindBone` reads it.
  m_BonesByName = ByName(m_Bones);
  for (const SlotData& slot : m_Data->slots) {
    m_Slots.push_back(std::make_shared<Slot>(slot.name, FindBone(slot.bone), slot.color, slot.attachments));
  }
  m_SlotsByName = ByName(m_Slots);

  std::unordered_map<const Bone*, std::size_t> indices;
  for (std::size_t i = 0; i < m_Bones.size(); ++i) indices.emplace(m_Bones[i].get(), i);
  // A parent name that no bone has also gives null, which makes the bone a root.
  for (const auto& bone : m_Bones)
    m_Parents.push_back(bone->parent.empty() ? nullptr : FindBone(bone->parent));

  // A bone is one deeper than its parent, so a walk up stops at the first bone whose depth is known. The data
  // has no loop of parents.
  constexpr int kUnknown = -1;
  std::vector<int> depths(m_Bones.size(), kUnknown);
  std::vector<std::size_t> walked;
  for (std::size_t i = 0; i < m_Bones.size(); ++i) {
    std::size_t known = i;
    // If bone 0 hangs on 1 and 1 on the root 2, the walk from 0 notes 0 and 1 and stops at 2,
    // which gets depth 0. Unwinding from the back then gives 1 to bone 1 and 2 to bone 0. Later
    // walks stop at these, so no bone is noted twice.
    for (; depths[known] == kUnknown && m_Parents[known]; known = indices.at(m_Parents[known].get()))
      walked.push_back(known);
    if (depths[known] == kUnknown) depths[known] = 0;
    for (int depth = depths[known]; !walked.empty(); walked.pop_back()) depths[walked.back()] = ++depth;
  }
  m_Order.resize(m_Bones.size());
  std::iota(m_Order.begin(), m_Order.end(), 0);
  // Bones of equal depth may come in any order, since none of them is a parent of another.
  std::ranges::sort(m_Order, {}, [&](std::size_t index) { return depths[index]; });
  UpdateWorldTransform();
}

std::shared_ptr<Bone> Skeleton::FindBone(const std::string& name) const {
  return FindNamed(m_BonesByName, name);
}

std::shared_ptr<Slot> Skeleton::FindSlot(const std::string& name) const {
  return FindNamed(m_SlotsByName, name);
}

// Parts that no track names keep the pose they had, so poses of successive clips mix unless
// `SetToSetupPose` comes between. A target has to name a bone for position, rotation and scale,
// and a slot for the other two.
void Skeleton::Apply(const SkeletonClip& clip, float time) {
  using enum SkeletonClip::Track::Property;
  for (const SkeletonClip::Track& track : clip.tracks) {
    const Vector4 value = track.At(time);
    if (track.property == Position) FindBone(track.target)->position = value;
    if (track.property == Rotation) FindBone(track.target)->rotation = value.x;
    if (track.property == Scale) FindBone(track.target)->scale = value;
    if (track.property == Color) FindSlot(track.target)->color = track.ColorAt(time);
    if (track.property == Attachment) {
      // An attachment is switched at a key; there is nothing between two of them.
      float index = track.keys.front().value.x;
      // The last key at or before `time` wins, and the first one counts before its time too. With
      // 1 at 0 seconds and -1 at 0.5, the slot shows attachment 1 at 0.4 and nothing from 0.5 on.
      for (const Curve::Key& key : track.keys) index = key.time <= time ? key.value.x : index;
      FindSlot(track.target)->attachmentIndex = static_cast<int>(std::clamp(index, -1.f, 1e6f));
    }
  }
}

void Skeleton::SetToSetupPose() {
  // Only the `BonePose` part is copied back; the world matrix stays as it was until the next
  // `UpdateWorldTransform`.
  for (std::size_t i = 0; i < m_Bones.size(); ++i) static_cast<BonePose&>(*m_Bones[i]) = m_Data->bones[i];
  for (std::size_t i = 0; i < m_Slots.size(); ++i) {
    m_Slots[i]->color = m_Data->slots[i].color;
    m_Slots[i]->attachmentIndex = 0;
  }
}

void Skeleton::UpdateWorldTransform() {
  for (const std::size_t i : m_Order) {
    const Matrix local = m_Bones[i]->ToMatrix();
    // The parent's matrix must already be this pass's, which `m_Order` ensures.
    m_Bones[i]->world = m_Parents[i] ? m_Parents[i]->world * local : local;
  }
}

void Skeleton::AddTo(Mesh& mesh, float scale, Color tint) const {
  for (const auto& slot : m_Slots) {
    const Attachment* image = slot->attachment();
    if (!image || image->kind != Attachment::Kind::Image) continue;

    Rect uv = Mesh::kWholeTexture;
    if (const auto& texture = m_Data->texture; texture && image->region != Rect()) {
      // Dividing by the texture's size turns the region into shares of it: an edge at 64 in a
      // width of 256 becomes 0.25. An empty region stands for the whole texture.
      uv = Rect::FromMinMax(image->region.min() / texture->size(), image->region.max() / texture->size());
    }
    // The mesh may already hold other vertices, so only those added from here on are moved.
    const std::size_t first = mesh.vertices.size();
    mesh.AddRect(Rect::FromMinMax(-image->size / 2.f, image->size / 2.f), slot->color * tint, uv);
    // The image's own offset applies first, within the bone's space, and the bone's world matrix
    // after it.
    const Matrix placement = slot->bone->world * image->ToMatrix();
    for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
      vertex.position = Vector2(placement * Vector4(vertex.position, 0, 1)) * scale;
    }
  }
}

}  // namespace korvane::platform
