/*
 * Keeps a chosen index with its caption, and opens a list to choose from. Show copies the
 * template, has FillList add a row for each option, and lifts the copy above the interface, with
 * an invisible blocker one layer below it. A click on a row leads to Choose, one on the blocker to
 * Hide, and either way both objects are destroyed. A set m_List marks the dropdown as open.
 */
#include "korvane/platform/ui/dropdown.h"

#include <algorithm>
#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/rect_utility.h"
#include "korvane/platform/ui/toggle.h"

namespace korvane::platform {
namespace {

constexpr int kListSortingOrder = 30000;

// A canvas of its own takes the object out of the hierarchy's drawing order and out of the masks
// above it.
void LiftTo(GameObject& object, int sortingOrder) {
  const Ref<Canvas> canvas = object.AddComponent<Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingOrder(sortingOrder);
}

/// Mirrors the rectangle to the other side of its parent.
void FlipVertically(RectTransform& rect) {
  // A list hanging from the lower edge, with anchors at 0 and pivot at 1, then stands on the upper
  // edge, with anchors at 1 and pivot at 0.
  const Vector2 min = rect.anchorMin();
  const Vector2 max = rect.anchorMax();
  rect.setAnchorMin({min.x, 1 - max.y});
  rect.setAnchorMax({max.x, 1 - min.y});
  rect.setPivot({rect.pivot().x, 1 - rect.pivot().y});
  rect.setAnchoredPosition(rect.anchoredPosition() * Vector2(1, -1));
}

}  // namespace

void Dropdown::Describe(Type<Dropdown>& type) {
  type.Base<Selectable>()
      .Field("template", &Dropdown::m_Template)
      .Field("captionText", &Dropdown::m_CaptionText)
      .Field("itemText", &Dropdown::m_ItemText)
      .Field("options", &Dropdown::m_Options)
      .Field("value", &Dropdown::m_Value)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("setValue", &Dropdown::setValue);
}

void Dropdown::setOptions(std::vector<std::string> options) {
  // An open list would still show the old options, and its rows would choose by their indices.
  Hide();
  m_Options = std::move(options);
  SetValueWithoutNotify(m_Value);
}

void Dropdown::setValue(int value) {
  const int before = m_Value;
  SetValueWithoutNotify(value);
  // Compares after clamping: asking for 9 of three options while 2 is chosen raises nothing.
  if (m_Value != before) onValueChanged.Invoke(m_Value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // With no options the upper bound is -1, and the outer max turns that into 0. std::clamp would
  // not do, as its bounds must not cross.
  m_Value = std::max(0, std::min(value, static_cast<int>(m_Options.size()) - 1));
  if (m_CaptionText) m_CaptionText->setText(m_Options.empty() ? "" : m_Options[m_Value]);
}

void Dropdown::Show() {
  const Ref<Canvas> canvas = Canvas::RootOf(gameObject());
  if (m_List || !acceptsInput() || !canvas || m_Options.empty()) return;
  const Ref<Toggle> row = m_Template ? m_Template->GetComponentInChildren<Toggle>() : nullptr;
  // The toggle must sit below the template's root, because the rows are placed in its parent,
  // which has to belong to the copy.
  if (!row || &row->transform() == m_Template.get() || !m_ItemText ||
      !m_ItemText->transform().IsChildOf(row->transform())) {
    throw InvalidOperationException(gameObject().path() +
                                    " needs a template that holds a toggle with the item text.");
  }

  m_List = Instantiate(m_Template->gameObject(), m_Template->parent());
  m_List->setName("Dropdown List");
  RectTransform& list = m_List->rectTransform();
  FillList(list);
  RectTransform& screen = canvas->gameObject().rectTransform();
  // Has to follow FillList, which may shorten the list. One that would reach below the canvas
  // opens upwards instead.
  if (RectUtility::BoundsIn(screen, list).y < screen.rect().y) FlipVertically(list);

  LiftTo(*m_List, kListSortingOrder);
  AddBlocker(screen);
  m_List->SetActive(true);
  // The pattern row is inactive by now and the list active, so the index among the toggles found
  // matches the option's.
  m_List->GetComponentsInChildren<Toggle>().at(m_Value)->Select();
}

void Dropdown::Hide() {
  // Empties both members before touching the objects, so a call that comes back here finds nothing
  // left to hide.
  for (const Ref<GameObject>& object : {std::exchange(m_List, {}), std::exchange(m_Blocker, {})}) {
    if (!object) continue;
    object->SetActive(false);
    object->Destroy();
  }
}

void Dropdown::OnPointerClick(const PointerEventData&) { Show(); }

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  SetValueWithoutNotify(m_Value);
}

void Dropdown::OnDisable() {
  // The blocker hangs below the root canvas and the list below the template's parent, so neither
  // need vanish with the dropdown.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::FillList(RectTransform& list) {
  const Ref<Toggle> pattern = list.GetComponentInChildren<Toggle>();
  RectTransform& content = pattern->transform().parent()->gameObject().rectTransform();
  const float rowHeight = pattern->gameObject().rectTransform().rect().height;
  const auto labels = m_Template->GetComponentInChildren<Toggle>()->GetComponentsInChildren<Text>(true);
  // m_ItemText points into the template, not into the copies. Its position among the row's texts,
  // inactive ones included, finds its counterpart in each row.
  const auto labelIndex = std::ranges::find(labels, m_ItemText) - labels.begin();

  for (int i = 0; i < std::ssize(m_Options); ++i) {
    const Ref<Toggle> row = Instantiate(*pattern, content);
    row->gameObject().setName("Item " + std::to_string(i));
    row->GetComponentsInChildren<Text>(true).at(labelIndex)->setText(m_Options[i]);
    row->SetIsOnWithoutNotify(i == m_Value);
    // Ignores the new state, so clicking the row already chosen, which switches it off, closes the
    // list as well.
    row->onValueChanged.Add({this, [this, i](bool) { Choose(i); }});

    RectTransform& rect = row->gameObject().rectTransform();
    rect.setAnchorMin({rect.anchorMin().x, 1});
    rect.setAnchorMax({rect.anchorMax().x, 1});
    // Rows hang from the top edge of the content: at height 20, row 2 spans from -40 down to -60.
    rect.setOffsetMin({rect.offsetMin().x, -rowHeight * static_cast<float>(i + 1)});
    rect.setOffsetMax({rect.offsetMax().x, -rowHeight * static_cast<float>(i)});
  }
  // Waits until the rows are made, since copies of an inactive pattern would be inactive too.
  pattern->gameObject().SetActive(false);

  const float height = rowHeight * static_cast<float>(m_Options.size());
  content.SetSize({content.rect().width, height});
  if (&content == &list) return;
  // Three rows of 20 in a space of 150 leave 90 to spare, which the list gives up. Content taller
  // than its space leaves the list's size alone.
  const float spare = content.parent()->gameObject().rectTransform().rect().height - height;
  if (spare > 0) list.setSizeDelta(list.sizeDelta() - Vector2(0, spare));
}

void Dropdown::Choose(int value) {
  // Closes first, so that listeners of onValueChanged find the dropdown closed and may open it
  // again.
  Hide();
  Select();
  setValue(value);
}

void Dropdown::AddBlocker(RectTransform& canvas) {
  m_Blocker = GameObject::CreateRect("Blocker", canvas);
  m_Blocker->rectTransform().setAnchorMin({0, 0});
  m_Blocker->rectTransform().setAnchorMax({1, 1});
  // One layer below the list, so the rows get their clicks first, and above whatever has a lower
  // order.
  LiftTo(*m_Blocker, kListSortingOrder - 1);
  m_Blocker->AddComponent<LayoutElement>()->setIgnoreLayout(true);
  // Gives clicks something to hit without drawing it, as culled graphics are still placed.
  m_Blocker->AddComponent<Graphic>()->canvasRenderer().cull = true;
  m_Blocker->AddComponent<Button>()->onClick.Add({this, &Dropdown::Hide});
}

}  // namespace korvane::platform
