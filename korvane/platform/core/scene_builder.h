#pragma once

#include <optional>
#include <vector>

#include "korvane/platform/core/data_node.h"
#include "korvane/platform/core/scene.h"

namespace korvane::platform {

/// Makes objects from data and from other objects. It is the core's own; nothing else needs it.
///
/// Either way it goes in two passes, first the structure and then the fields, so that a reference finds its
/// target wherever that stands. Nothing wakes before both are through.
class SceneBuilder {
 public:
  static GameObject& Create(std::string name, const TypeInfo& transformType, const Ref<Transform>& parent);
  static Ref<GameObject> Instantiate(const GameObject& original, const Ref<Transform>& parent,
                                     bool worldPositionStays);
  static void Clone(const Scene& original, Scene& copy);

  /// Adds the objects to a sleeping scene. One without a name is called `defaultName`, if there is one.
  static void Read(Scene& scene, const std::vector<DataNode>& objects, const std::string& defaultName = {});

 private:
  struct PendingFields {
    Component* component;
    DataNode data;
  };
  /// What the reading of one file has made so far.
  struct Reading {
    std::vector<PendingFields> pending;
    std::size_t objects = 0;

    /// Fails at `data` when the file makes more than `DataLimits::kMostObjects`.
    void Count(std::size_t made, const DataNode& data);
  };

  static GameObject& CloneUnder(const GameObject& original, GameObject& holder);
  static GameObject& CloneStructure(const GameObject& original, GameObject& holder, CloneMap& map);
  static void CloneFields(const GameObject& original, GameObject& copy, const CloneMap& map);
  static void LayOut(GameObject& object);

  static GameObject& MakeObject(const DataNode& data, std::string name, GameObject& holder, Reading& reading);
  static void ReadObject(const DataNode& data, GameObject& object, Reading& reading);
  static void ReadPlacement(const DataNode& data, GameObject& object);
  static void ReadComponents(const DataNode& list, GameObject& object, Reading& reading);
  static void ReadChildren(const DataNode& list, GameObject& object, Reading& reading);
};

}  // namespace korvane::platform
