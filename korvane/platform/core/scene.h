#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/core/transform.h"

namespace korvane::platform {

/// A named set of root objects, which it owns. It sleeps until `SceneManager` opens it.
class Scene {
 public:
  explicit Scene(std::string name);

  const std::string& name() const { return m_Root->name(); }
  std::vector<Ref<GameObject>> rootObjects() const;

 private:
  friend class GameObject;
  friend class SceneBuilder;
  friend class SceneManager;

  std::unique_ptr<GameObject> m_Root;
};

/// A ".scene" file: {"objects": [...]}. Loading it makes a copy, so it can be loaded again.
class SceneAsset : public Asset {
 public:
  /// Throws a `FormatException` that names the file, the object and the field.
  explicit SceneAsset(const AssetFile& file);

  const Scene& scene() const { return m_Scene; }

 private:
  Scene m_Scene;
};

/// A ".prefab" file: one object, kept asleep as a template for `Instantiate`.
class Prefab : public Asset {
 public:
  /// Throws as `SceneAsset` does. A root without a name takes the file's key.
  explicit Prefab(const AssetFile& file);

  GameObject& root() const { return *m_Root; }

 private:
  Scene m_Scene;
  Ref<GameObject> m_Root;
};

enum class LoadSceneMode { Single, Additive };

/// The open scenes.
class SceneManager {
 public:
  /// Opens a copy of the scene and wakes its objects. `Single` first destroys the objects of every open
  /// scene, and makes the new one the active scene.
  static void Load(const SceneAsset& asset, LoadSceneMode mode = LoadSceneMode::Single);

  /// Where new root objects go. Before the first load it is an empty scene without a name.
  static Scene& activeScene();

  /// Follows a path such as "Canvas/Window" from the roots of the open scenes and the kept objects.
  static Ref<GameObject> Find(std::string_view path);

 private:
  friend class Application;
  friend class GameObject;
  friend class SceneBuilder;
  friend class Transform;

  /// Where a child of `parent` hangs.
  static GameObject& HolderFor(const Ref<Transform>& parent);
  static Scene& keptScene();
  static void CloseOpenScenes();
  static void CloseAll();
};

}  // namespace korvane::platform
