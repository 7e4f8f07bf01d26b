#pragma once

#include <string>

#include "korvane/platform/ui/graphic.h"
#include "korvane/platform/ui/toggle.h"

namespace korvane {

/// Gives the control on its object the game's feel: colours for its label and the label's outline in each
/// state, a small move while it is pressed, and sounds.
class SelectableModifier : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerClickHandler {
 public:
  /// `Selected` and `Deselected` are a toggle's on and off.
  enum class SelectableState { Normal, Highlighted, Pressed, Disabled, Selected, Deselected };
  using InteractableChangedEvent = Event<bool>;

  /// The colours of one graphic or one outline.
  class ColorModifier {
   public:
    /// How a state's colour combines with the target's own.
    enum class ColorModifyMode { Multiply, Addtive, Override };

    static void Describe(Type<ColorModifier>& type);

    /// It has one target, and takes that target's colour as the one to start from.
    Ref<Graphic> targetGraphic() const { return m_TargetGraphic; }
    void setTargetGraphic(Ref<Graphic> graphic);
    Ref<Outline> targetEffect() const { return m_TargetEffect; }
    void setTargetEffect(Ref<Outline> effect);

    Color GetActualColor(Color modifyColor) const;
    void ChangeState(SelectableState state) const;
    void RefreshSourceColor();

    bool active = true;
    ColorModifyMode modifyMode = ColorModifyMode::Multiply;
    Color highlightedColor = kWhite;
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    Color selectedColor = kWhite;
    Color deselectedColor{0.5f, 0.5f, 0.5f, 1};

   private:
    Color ColorFor(SelectableState state) const;

    Color m_SrcColor;
    Ref<Graphic> m_TargetGraphic;
    Ref<Outline> m_TargetEffect;
  };

  static void Describe(Type<SelectableModifier>& type);

  /// The first read finds the label and notes how it looks.
  Ref<Selectable> selectable();
  /// Raised once for each change, whether it comes from the control or from a canvas group above it.
  InteractableChangedEvent& onInteractableChanged() { return m_OnInteractableChanged; }

  /// Shows the control at rest.
  void Restore();
  /// These change the colours that the states start from.
  void ChangeGraphicColor(Color color);
  void ChangeOutlineColor(Color color);
  void ChangeColors(Color baseColor, Color outlineColor);

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData&) override { Restore(); }
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

  ColorModifier baseColorModifier;
  ColorModifier outlineColorModifier;
  /// What a press does to the label. A toggle that is on keeps still.
  bool modifyOffset = false;
  Vector2 offset{0, -1};
  bool modifyScale = false;
  float scale = 0.9f;

  bool playAudio = true;
  std::string click = "Click01";
  /// For a click while the control is not interactable.
  std::string error = "Error01";
  /// Nothing plays it in this edition.
  std::string hover;
  std::string switchOn;
  std::string switchOff;

 private:
  void OnEnable() override { Restore(); }
  void Update() override;
  void SetUp();
  Ref<Graphic> FindLabel() const;
  bool IsModifiable();
  /// The toggle's state, or `otherwise` for any other control.
  SelectableState StateOr(SelectableState otherwise) const;
  void ChangeState(SelectableState state) const;
  void PlaceLabel(Vector3 labelScale, Vector2 position) const;
  void OnToggleValueChanged(bool isOn);
  void Play(const std::string& sound) const;

  /// The label. Unless it is given, the first text, or else the graphic of the first child.
  Ref<Graphic> m_ExtraGraphic;
  InteractableChangedEvent m_OnInteractableChanged;

  Ref<Selectable> m_Selectable;
  Ref<Toggle> m_Toggle;
  Ref<Outline> m_Outline;
  Vector2 m_SrcAnchoredPos;
  Vector3 m_SrcScale{1};
  bool m_CurrentInteractable = false;
};

}  // namespace korvane
