#pragma once

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/render/material.h"
#include "korvane/platform/render/mesh.h"
#include "korvane/platform/render/texture.h"

namespace korvane::platform {

class Camera;
class Canvas;
class Graphic;

/// What a canvas draws for one graphic.
struct CanvasRenderer {
  Mesh mesh;
  std::shared_ptr<const Texture> texture;
  /// Multiplies the mesh's own colours, at no cost of a rebuild.
  Color color = kWhite;
  /// Not drawn while set.
  bool cull = false;
  bool snapToPixels = false;
};

enum class CanvasUpdate { Layout, PreRender };

/// Lets a component turn away raycasts that would hit a graphic on its object or below it.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) const = 0;
};

/// The base of everything that a canvas shows; on its own, a rectangle of one colour. An object has at most
/// one. Override `OnPopulateMesh`, and call `SetVerticesDirty` when it would come out differently. An
/// override of any of the component's callbacks calls this one's.
class Graphic : public Component {
 public:
  static void Describe(Type<Graphic>& type);

  RectTransform& rectTransform() const { return gameObject().rectTransform(); }
  /// The root canvas that it lies in.
  Ref<Canvas> canvas() const;
  CanvasRenderer& canvasRenderer() { return m_Renderer; }
  const CanvasRenderer& canvasRenderer() const { return m_Renderer; }

  Color color() const { return m_Color; }
  void setColor(Color color) { Change(m_Color, color); }
  /// Null paints it plain.
  const std::shared_ptr<Material>& material() const { return m_Material; }
  void setMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
  bool raycastTarget() const { return m_RaycastTarget; }
  void setRaycastTarget(bool isTarget);
  /// Whether a `RectMask` above it applies.
  bool maskable() const { return m_Maskable; }

  virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }

  /// Has the mesh rebuilt before the next drawing.
  void SetVerticesDirty();
  /// At `PreRender`, hands the canvas renderer a new mesh and the main texture.
  virtual void Rebuild(CanvasUpdate update);

 protected:
  /// Fills the empty `mesh`, in the rectangle's own space.
  virtual void OnPopulateMesh(Mesh& mesh);

  /// Sets a field that the mesh depends on, and gives whether it was any different.
  template <class T>
  bool Change(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    SetVerticesDirty();
    return true;
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;
  void OnRectChanged() override;
  void OnParentChanged() override;

 private:
  friend class Canvas;
  /// Gives whether there were any.
  static bool RebuildDirty();

  Color m_Color = kWhite;
  std::shared_ptr<Material> m_Material;
  bool m_RaycastTarget = true;
  bool m_Maskable = true;
  CanvasRenderer m_Renderer;
  bool m_IsQueued = false;
};

/// Every graphic can be masked.
using MaskableGraphic = Graphic;

/// Draws a rim of one colour behind the graphic on its object.
class Outline : public Component {
 public:
  static void Describe(Type<Outline>& type);

  Color effectColor() const { return m_EffectColor; }
  void setEffectColor(Color color);

  void ModifyMesh(Mesh& mesh) const;

 protected:
  void OnEnable() override { RebuildGraphic(); }
  void OnDisable() override { RebuildGraphic(); }

 private:
  void RebuildGraphic() const;

  Color m_EffectColor{0, 0, 0, 0.5f};
  Vector2 m_EffectDistance{1, 1};
};

}  // namespace korvane::platform
