/*
 * Hangs the objects of each scene under a root object of its own, and opens, searches and closes
 * scenes through these roots. `Load` clones an asset's scene under an inactive root, lists the
 * copy as open and only then activates it. The kept scene stands outside that list, so a `Single`
 * load leaves it alone.
 */
#include "korvane/platform/core/scene.h"

#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/scene_builder.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

/// The first is the active one.
constinit std::vector<std::shared_ptr<Scene>> s_OpenScenes;
constinit std::shared_ptr<Scene> s_KeptScene;

void DestroyObjects(const Scene& scene) {
  // The last callbacks may make more objects.
  for (auto roots = scene.rootObjects(); !roots.empty(); roots = scene.rootObjects()) {
    for (const Ref<GameObject>& root : roots) {
      // The last callbacks of an earlier root may have destroyed this one, and its `Ref` then
      // tests false.
      if (root) Lifecycle::DestroyNow(*root);
    }
  }
}

}  // namespace

Scene::Scene(std::string name) : m_Root(new GameObject(std::move(name), TypeOf<Transform>())) {
  m_Root->m_IsSceneRoot = true;
  // `SceneManager` activates the roots of the scenes it opens; those that assets hold are left
  // inactive here.
  m_Root->m_ActiveSelf = false;
}

std::vector<Ref<GameObject>> Scene::rootObjects() const {
  std::vector<Ref<GameObject>> roots;
  for (const auto& root : m_Root->children()) {
    // `DestroyObjects` repeats until this list is empty, so objects that are already dying must
    // not count.
    if (!root->m_IsDying) roots.emplace_back(*root);
  }
  return roots;
}

SceneAsset::SceneAsset(const AssetFile& file) : m_Scene(file.key()) {
  const DataFile data(file);
  data.root().AllowOnly({"objects"});
  SceneBuilder::Read(m_Scene, data.root().Require("objects").Items());
}

Prefab::Prefab(const AssetFile& file) : m_Scene(file.key()) {
  const DataFile data(file);
  SceneBuilder::Read(m_Scene, {data.root()}, file.key());
  m_Root = m_Scene.rootObjects().front();
}

void SceneManager::Load(const SceneAsset& asset, LoadSceneMode mode) {
  const auto scene = std::make_shared<Scene>(asset.scene().name());
  SceneBuilder::Clone(asset.scene(), *scene);
  // The clone is complete by now, so if cloning throws, the old scenes are still open.
  if (mode == LoadSceneMode::Single) CloseOpenScenes();
  s_OpenScenes.push_back(scene);
  // Comes after the listing, so callbacks that this sets off can already find the scene's objects
  // through `Find`.
  scene->m_Root->SetActive(true);
}

Scene& SceneManager::activeScene() {
  // With no scene open, an empty one is made, so new objects have a holder even before the first
  // `Load`.
  if (s_OpenScenes.empty()) s_OpenScenes.emplace_back(std::make_shared<Scene>(""))->m_Root->SetActive(true);
  return *s_OpenScenes.front();
}

// The first match wins: open scenes in the order they were opened, then the kept one.
Ref<GameObject> SceneManager::Find(std::string_view path) {
  for (const auto& scene : s_OpenScenes) {
    if (const Ref<Transform> found = scene->m_Root->transform().Find(path)) return found->gameObject();
  }
  const Ref<Transform> kept = keptScene().m_Root->transform().Find(path);
  return kept ? &kept->gameObject() : nullptr;
}

GameObject& SceneManager::HolderFor(const Ref<Transform>& parent) {
  return parent ? parent->gameObject() : *activeScene().m_Root;
}

Scene& SceneManager::keptScene() {
  if (!s_KeptScene) {
    s_KeptScene = std::make_shared<Scene>("Kept");
    s_KeptScene->m_Root->SetActive(true);
  }
  return *s_KeptScene;
}

void SceneManager::CloseOpenScenes() {
  while (!s_OpenScenes.empty()) {
    // The copied pointer keeps the scene alive while callbacks change the list. Closing from the
    // back leaves the active scene until last.
    const std::shared_ptr<Scene> scene = s_OpenScenes.back();
    DestroyObjects(*scene);
    // Erased by value, not popped, because a callback may have opened another scene behind it; the
    // loop then closes that one too.
    std::erase(s_OpenScenes, scene);
  }
}

void SceneManager::CloseAll() {
  CloseOpenScenes();
  DestroyObjects(keptScene());
  // The last callbacks of kept objects may have opened a scene again, if only by calling
  // `activeScene`.
  CloseOpenScenes();
}

}  // namespace korvane::platform
