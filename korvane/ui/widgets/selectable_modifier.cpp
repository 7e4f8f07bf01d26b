/*
 * Pointer, toggle and interactability changes are turned into a state, which both colour modifiers
 * apply to their targets. The first use of selectable() runs SetUp, which notes the label's
 * colour, position and scale at rest. Each later look is worked out from those notes, not from
 * what is on screen, so repeated changes do not add up. Update polls the control, and Restore
 * brings everything back to rest.
 */
#include "korvane/ui/widgets/selectable_modifier.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/media/audio_manager.h"
#include "korvane/platform/ui/text.h"

namespace korvane {

using ColorModifier = SelectableModifier::ColorModifier;
using enum SelectableModifier::SelectableState;

void ColorModifier::Describe(Type<ColorModifier>& type) {
  type.Field("active", &ColorModifier::active)
      .Field("modifyMode", &ColorModifier::modifyMode)
      .Field("highlightedColor", &ColorModifier::highlightedColor)
      .Field("pressedColor", &ColorModifier::pressedColor)
      .Field("disabledColor", &ColorModifier::disabledColor)
      .Field("selectedColor", &ColorModifier::selectedColor)
      .Field("deselectedColor", &ColorModifier::deselectedColor);
}

// A modifier has one target, so a new graphic pushes out the outline. Its present colour becomes
// the base for every state, so it should be at rest when it is handed over.
void ColorModifier::setTargetGraphic(Ref<Graphic> graphic) {
  m_TargetGraphic = graphic;
  if (graphic) m_TargetEffect = nullptr;
  m_SrcColor = graphic ? graphic->color() : kWhite;
}

void ColorModifier::setTargetEffect(Ref<Outline> effect) {
  m_TargetEffect = effect;
  if (effect) m_TargetGraphic = nullptr;
  m_SrcColor = effect ? effect->effectColor() : kWhite;
}

// From a base of 0.5 and a state colour of 0.2, Multiply gives 0.1, Addtive 0.7 and Override 0.2.
Color ColorModifier::GetActualColor(Color modifyColor) const {
  if (modifyMode == ColorModifyMode::Addtive) return m_SrcColor + modifyColor;
  return modifyMode == ColorModifyMode::Override ? modifyColor : m_SrcColor * modifyColor;
}

// While inactive it leaves the target's colour as it is, rather than putting the source colour
// back.
void ColorModifier::ChangeState(SelectableState state) const {
  if (!active) return;
  if (m_TargetGraphic) return m_TargetGraphic->setColor(ColorFor(state));
  if (m_TargetEffect) m_TargetEffect->setEffectColor(ColorFor(state));
}

// Right only just after the target was given its own colour. Called while a state's tint shows, it
// would make that tint the new base.
void ColorModifier::RefreshSourceColor() {
  if (m_TargetGraphic) m_SrcColor = m_TargetGraphic->color();
  if (m_TargetEffect) m_SrcColor = m_TargetEffect->effectColor();
}

Color ColorModifier::ColorFor(SelectableState state) const {
  // clang-format off
  switch (state) {
    case Highlighted: return GetActualColor(highlightedColor);
    case Pressed:     return GetActualColor(pressedColor);
    case Disabled:    return GetActualColor(disabledColor);
    case Selected:    return GetActualColor(selectedColor);
    case Deselected:  return GetActualColor(deselectedColor);
    default:          return m_SrcColor;
  }
  // clang-format on
}

void SelectableModifier::Describe(Type<SelectableModifier>& type) {
  type.Field("extraGraphic", &SelectableModifier::m_ExtraGraphic)
      .Field("baseColorModifier", &SelectableModifier::baseColorModifier)
      .Field("outlineColorModifier", &SelectableModifier::outlineColorModifier)
      .Field("modifyOffset", &SelectableModifier::modifyOffset)
      .Field("offset", &SelectableModifier::offset)
      .Field("modifyScale", &SelectableModifier::modifyScale)
      .Field("scale", &SelectableModifier::scale)
      .Field("playAudio", &SelectableModifier::playAudio)
      .Field("click", &SelectableModifier::click)
      .Field("error", &SelectableModifier::error)
      .Field("hover", &SelectableModifier::hover)
      .Field("switchOn", &SelectableModifier::switchOn)
      .Field("switchOff", &SelectableModifier::switchOff)
      .Field("onInteractableChanged", &SelectableModifier::m_OnInteractableChanged)
      .Method("Restore", &SelectableModifier::Restore);
}

Ref<Selectable> SelectableModifier::selectable() {
  // A found control is kept, so SetUp subscribes to a toggle only once. While there is none, each
  // call looks again.
  if (!m_Selectable) SetUp();
  return m_Selectable;
}

void SelectableModifier::SetUp() {
  m_Selectable = GetComponent<Selectable>();
  m_Toggle = m_Selectable.As<Toggle>();

  // The label comes first, because the outline is looked for on it.
  if (!m_ExtraGraphic) m_ExtraGraphic = FindLabel();
  if (m_ExtraGraphic) {
    m_SrcAnchoredPos = m_ExtraGraphic->rectTransform().anchoredPosition();
    m_SrcScale = m_ExtraGraphic->transform().localScale();
    baseColorModifier.setTargetGraphic(m_ExtraGraphic);
    m_Outline = m_ExtraGraphic->GetComponent<Outline>();
  } else {
    // Without a label there is nothing to colour, move or scale, so those effects are switched off
    // for good.
    baseColorModifier.active = modifyOffset = modifyScale = false;
  }

  outlineColorModifier.setTargetEffect(m_Outline);
  if (!m_Outline) outlineColorModifier.active = false;
  if (m_Toggle) m_Toggle->onValueChanged.Add({this, &SelectableModifier::OnToggleValueChanged});
}

Ref<Graphic> SelectableModifier::FindLabel() const {
  // A text is taken from any depth, but otherwise only the first child is tried, which may give
  // null.
  if (const Ref<Text> text = GetComponentInChildren<Text>()) return text;
  return transform().childCount() > 0 ? transform().GetChild(0)->GetComponent<Graphic>() : nullptr;
}

void SelectableModifier::Restore() {
  m_CurrentInteractable = selectable()->IsInteractable();
  // Disabled wins over a toggle's state. An interactable toggle rests in Selected or Deselected,
  // any other control in Normal.
  ChangeState(m_CurrentInteractable ? StateOr(Normal) : Disabled);
  PlaceLabel(m_SrcScale, m_SrcAnchoredPos);
}

void SelectableModifier::ChangeGraphicColor(Color color) {
  // Calling selectable() first makes sure the label has been found, even before this was enabled.
  // The new colour shows untinted until the next state change.
  if (!selectable() || !m_ExtraGraphic) return;
  m_ExtraGraphic->setColor(color);
  baseColorModifier.RefreshSourceColor();
}

void SelectableModifier::ChangeOutlineColor(Color color) {
  if (!selectable() || !m_Outline) return;
  m_Outline->setEffectColor(color);
  outlineColorModifier.RefreshSourceColor();
}

void SelectableModifier::ChangeColors(Color baseColor, Color outlineColor) {
  ChangeGraphicColor(baseColor);
  ChangeOutlineColor(outlineColor);
}

void SelectableModifier::Update() {
  // A missing control was reported when this was enabled, and once is enough.
  if (!m_Selectable || m_CurrentInteractable == m_Selectable->IsInteractable()) return;
  // Restore also stores the new interactability, so the difference is gone before the handlers run
  // and a throwing one is not called again each frame.
  Restore();
  m_OnInteractableChanged.Invoke(m_CurrentInteractable);
}

void SelectableModifier::OnPointerEnter(const PointerEventData&) {
  if (IsModifiable()) ChangeState(Highlighted);
}

void SelectableModifier::OnPointerDown(const PointerEventData&) {
  if (!IsModifiable()) return;
  ChangeState(Pressed);
  // The offset is added to the noted position, so presses do not drift: from y 10 each one goes to
  // 9.
  PlaceLabel(Vector3(scale), m_SrcAnchoredPos + offset);
}

void SelectableModifier::OnPointerUp(const PointerEventData&) {
  if (!IsModifiable()) return;
  // On release a plain control goes back to Highlighted, while a toggle shows whether it is on.
  ChangeState(StateOr(Highlighted));
  PlaceLabel(m_SrcScale, m_SrcAnchoredPos);
}

void SelectableModifier::OnPointerClick(const PointerEventData&) {
  // A control that is not interactable sounds the error even if its component is disabled; one
  // that is interactable but disabled stays silent.
  if (!selectable()->IsInteractable()) return Play(error);
  if (selectable()->enabled()) Play(click);
}

void SelectableModifier::OnToggleValueChanged(bool isOn) {
  // A toggle switched by code while it is not interactable keeps its disabled colours and makes no
  // sound. The next Restore reads its state afresh.
  if (!IsModifiable()) return;
  Play(isOn ? switchOn : switchOff);
  ChangeState(isOn ? Selected : Deselected);
}

bool SelectableModifier::IsModifiable() { return selectable()->IsInteractable() && selectable()->enabled(); }

SelectableModifier::SelectableState SelectableModifier::StateOr(SelectableState otherwise) const {
  if (!m_Toggle) return otherwise;
  return m_Toggle->isOn() ? Selected : Deselected;
}

void SelectableModifier::ChangeState(SelectableState state) const {
  baseColorModifier.ChangeState(state);
  outlineColorModifier.ChangeState(state);
}

void SelectableModifier::PlaceLabel(Vector3 labelScale, Vector2 position) const {
  if (!m_ExtraGraphic || (m_Toggle && m_Toggle->isOn())) return;
  if (modifyScale) m_ExtraGraphic->transform().setLocalScale(labelScale);
  if (modifyOffset) m_ExtraGraphic->rectTransform().setAnchoredPosition(position);
}

void SelectableModifier::Play(const std::string& sound) const {
  // An empty name means no sound, so single sounds can be left out while playAudio is on.
  if (playAudio && !sound.empty()) AudioManager::PlaySound(sound);
}

}  // namespace korvane
