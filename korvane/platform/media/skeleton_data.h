#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/platform/core/asset.h"
#include "korvane/platform/media/curve.h"

namespace korvane::platform {

class Texture;

/// A place relative to a bone, in world units.
struct BonePose {
  static void Describe(Type<BonePose>& type);
  Matrix ToMatrix() const;

  Vector2 position{0};
  /// In degrees.
  float rotation = 0;
  Vector2 scale{1};
};

struct BoneData : BonePose {
  static void Describe(Type<BoneData>& type);

  std::string name;
  /// Empty for a root.
  std::string parent;
};

/// What a slot can hold: a piece of the skeleton's texture, or a point that others can follow.
struct Attachment : BonePose {
  enum class Kind { Image, Point };

  static void Describe(Type<Attachment>& type);

  std::string name;
  Kind kind = Kind::Image;
  /// In pixels from the texture's lower left corner; all zero for the whole of it.
  Rect region;
  Vector2 size{1};
};

struct SlotData {
  static void Describe(Type<SlotData>& type);

  std::string name;
  std::string bone;
  Color color;
  /// The slot holds the first, until an animation switches to another.
  std::vector<Attachment> attachments;
};

/// A named moment of an animation.
struct SkeletonEvent {
  static void Describe(Type<SkeletonEvent>& type);

  float time = 0;
  std::string name;
};

struct SkeletonClip {
  /// Keyed values of a bone or a slot. They take the place of its own.
  struct Track : Curve {
    /// The first three are a bone's. Attachment is an index into the slot's; any other number shows nothing.
    enum class Property { Position, Rotation, Scale, Color, Attachment };

    static void Describe(Type<Track>& type);
    bool isOfBone() const { return property < Property::Color; }

    std::string target;
    Property property = Property::Position;
  };

  static void Describe(Type<SkeletonClip>& type);

  std::string name;
  /// In seconds.
  float length = 0;
  std::vector<Track> tracks;
  std::vector<SkeletonEvent> events;
};

/// A ".skeleton" file: bones, the slots that hang on them in drawing order, and animations.
class SkeletonDataAsset : public Asset {
 public:
  static void Describe(Type<SkeletonDataAsset>& type);

  /// Throws a `FormatException` that names the file and the field: for a missing bone, or a loop of parents.
  explicit SkeletonDataAsset(const AssetFile& file);

  /// Null when there is none of that name.
  const SkeletonClip* FindAnimation(const std::string& name) const;

  std::shared_ptr<Texture> texture;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkeletonClip> animations;

 private:
  /// The index of each name in `bones` or `slots`.
  using NameIndex = std::unordered_map<std::string_view, std::size_t>;

  void CheckBones(const DataNode& list, const NameIndex& boneIndex) const;
  void CheckAnimations(const DataNode& list, const NameIndex& boneIndex, const NameIndex& slotIndex) const;
};

}  // namespace korvane::platform
