#pragma once

#include "korvane/platform/render/sprite.h"
#include "korvane/platform/tween/tween.h"
#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/pointer_events.h"

namespace korvane::platform {

/// What a control's graphic is multiplied by in each of its states.
struct ColorBlock {
  static void Describe(Type<ColorBlock>& type);

  Color normalColor = kWhite;
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color selectedColor = kWhite;
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
  /// In seconds of unscaled time.
  float fadeDuration = 0.1f;
};

/// What a control's image shows in each of its states. A state without a sprite shows the image's own.
struct SpriteState {
  static void Describe(Type<SpriteState>& type);

  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

/// The base of the controls: it can be hovered, pressed and selected, and shows that on its target graphic.
/// An override of any of its callbacks calls this one's.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  static void Describe(Type<Selectable>& type);

  /// Its own setting.
  bool interactable() const { return m_Interactable; }
  void setInteractable(bool interactable);
  /// Its own setting together with the canvas groups above it.
  bool IsInteractable() const;

  /// Unless another is given, the graphic on its own object.
  Ref<Graphic> targetGraphic() const { return m_TargetGraphic ? m_TargetGraphic : GetComponent<Graphic>(); }
  void setTargetGraphic(Ref<Graphic> graphic);
  Transition transition() const { return m_Transition; }
  void setTransition(Transition transition);
  const ColorBlock& colors() const { return m_Colors; }
  const SpriteState& spriteState() const { return m_SpriteState; }
  void setSpriteState(SpriteState sprites);

  /// Gives it the event system's selection.
  void Select();

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnSelect() override { RefreshLook(); }
  void OnDeselect() override { RefreshLook(); }

 protected:
  bool acceptsInput() const { return isActiveAndEnabled() && IsInteractable(); }

  void OnEnable() override { RefreshLook(false); }
  void OnDisable() override;
  void OnParentChanged() override { RefreshLook(false); }

 private:
  friend class CanvasGroup;

  void RefreshLook(bool fade = true);
  void Show(Color tint, const std::shared_ptr<Sprite>& sprite, bool fade);

  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  Transition m_Transition = Transition::ColorTint;
  ColorBlock m_Colors;
  SpriteState m_SpriteState;
  bool m_IsHovered = false;
  bool m_IsPressed = false;
  Tween m_Fade;
};

}  // namespace korvane::platform
