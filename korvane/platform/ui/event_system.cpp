/*
 * Turns each frame's input events into handler calls on game objects. `ProcessInput` keeps one
 * `Pointer` per pointer id, which raycasts at each event and then hovers, drags, presses, releases
 * or scrolls; keys and text go to the selected object instead. Raycasters enter and leave a shared
 * list as they are enabled and disabled, and the first of them starts the processing. A change
 * that may alter what lies under a resting pointer only sets a flag, which the next frame's
 * processing answers with a new hit test.
 */
#include "korvane/platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <utility>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/graphic_raycaster.h"

namespace korvane::platform {
namespace {

// In the order of enabling, which `RaycastAll` relies on to settle ties.
constinit std::vector<Ref<GraphicRaycaster>> s_Raycasters;
Ref<GameObject> s_Selected;
Subscription s_Processing;

}  // namespace

/// Follows the mouse, or one finger from its press to its release.
class EventSystem::Pointer {
 public:
  // Starting at the event's own position makes the first delta zero, so a finger that has just
  // landed does not drag.
  explicit Pointer(const InputEvent& first)
      : m_Data{.pointerId = first.pointerId, .position = first.position} {}

  void Handle(const InputEvent& event) {
    // The exchange stores the new position and yields the old one: from (100, 50) to (104, 53) the
    // delta is (4, 3).
    m_Data.delta = event.position - std::exchange(m_Data.position, event.position);
    // Comes first, because press, release and scroll all act on the raycast that it stores. The
    // drag precedes the release, so that the last bit of movement still counts.
    Hover();
    if (m_Data.delta != Vector2(0)) Drag();
    if (event.kind == InputEvent::Kind::PointerDown) Press();
    if (event.kind == InputEvent::Kind::PointerUp) Release();
    if (event.kind == InputEvent::Kind::Scroll) Scroll(event.scroll);
  }

  void Hover() {
    std::vector<RaycastResult> hits;
    RaycastAll(m_Data, hits);
    MoveOver(hits.empty() ? RaycastResult() : hits.front());
  }

  // Compares the old and new chains of ancestors, so only the differences are told. Moving between
  // two children of a panel exits one and enters the other, while the panel hears nothing. An
  // empty hit makes the new chain empty and thus exits everything.
  void MoveOver(const RaycastResult& hit) {
    m_Data.pointerCurrentRaycast = hit;
    std::vector<Ref<GameObject>> under;
    for (GameObject* each = hit.gameObject.get(); each; each = each->parent()) under.emplace_back(each);

    const std::vector<Ref<GameObject>> before = std::exchange(m_Hovered, under);
    for (const Ref<GameObject>& object : before) {
      if (std::ranges::count(under, object) == 0)
        Execute(object, &IPointerExitHandler::OnPointerExit, m_Data);
    }
    for (const Ref<GameObject>& object : under) {
      if (std::ranges::count(before, object) == 0)
        Execute(object, &IPointerEnterHandler::OnPointerEnter, m_Data);
    }
  }

 private:
  void Press() {
    // A release can get lost, as when the window loses the focus.
    m_Data.pointerClick = nullptr;
    // With the click target cleared, this gives the unfinished press its pointer-up and end of
    // drag, but no click.
    Release();

    const Ref<GameObject> hit = m_Data.pointerCurrentRaycast.gameObject;
    m_Data.pressPosition = m_Data.position;
    m_Data.pointerPressRaycast = m_Data.pointerCurrentRaycast;
    // A press on a child of the selected object keeps the selection, since the search climbs to
    // the same handler. A press on nothing finds null and clears it. Selecting the new object is
    // left to the handlers.
    if (FindHandler<ISelectHandler>(hit) != s_Selected) SetSelectedGameObject(nullptr);

    m_Data.pointerClick = FindHandler<IPointerClickHandler>(hit);
    m_Data.pointerDrag = FindHandler<IDragHandler>(hit);
    m_Data.pointerPress = FindHandler<IPointerDownHandler>(hit);
    // An object that only takes clicks still counts as pressed, so a pointer-up handler on it is
    // called at the release.
    if (!m_Data.pointerPress) m_Data.pointerPress = m_Data.pointerClick;
    Execute(m_Data.pointerPress, &IPointerDownHandler::OnPointerDown, m_Data);
    Execute(m_Data.pointerDrag, &IDragHandler::OnPotentialDrag, m_Data);
  }

  void Drag() {
    if (!m_Data.pointerDrag) return;
    if (!m_Data.dragging) {
      // A single handler that does without the threshold is enough to start the drag at once.
      const bool waits = std::ranges::all_of(HandlersOn<IDragHandler>(m_Data.pointerDrag.get()),
                                             &IDragHandler::usesDragThreshold);
      // Measured from the press and not from the last event, so small steps add up: 6 and then 5
      // pixels in one direction make 11, which passes the 10.
      if (waits && glm::distance(m_Data.position, m_Data.pressPosition) < kDragThreshold) return;

      m_Data.dragging = true;
      Execute(m_Data.pointerDrag, &IDragHandler::OnBeginDrag, m_Data);
      // The drag takes the press away from a different object, which then gets its pointer-up now
      // and no click later. An object that is both pressed and dragged keeps its press and can
      // still be clicked.
      if (m_Data.pointerPress != m_Data.pointerDrag) {
        Execute(m_Data.pointerPress, &IPointerUpHandler::OnPointerUp, m_Data);
        m_Data.pointerPress = m_Data.pointerClick = nullptr;
      }
    }
    Execute(m_Data.pointerDrag, &IDragHandler::OnDrag, m_Data);
  }

  void Release() {
    Execute(m_Data.pointerPress, &IPointerUpHandler::OnPointerUp, m_Data);
    // A click needs the release to be over the same click handler as the press. When both are
    // null, `Execute` finds nothing to call.
    if (FindHandler<IPointerClickHandler>(m_Data.pointerCurrentRaycast.gameObject) == m_Data.pointerClick) {
      Execute(m_Data.pointerClick, &IPointerClickHandler::OnPointerClick, m_Data);
    }
    if (m_Data.dragging) Execute(m_Data.pointerDrag, &IDragHandler::OnEndDrag, m_Data);
    // Cleared only after the calls above, whose handlers receive these fields in `m_Data`.
    m_Data.pointerPress = m_Data.pointerClick = m_Data.pointerDrag = nullptr;
    m_Data.dragging = false;
  }

  void Scroll(Vector2 notches) {
    m_Data.scrollDelta = notches;
    Execute(FindHandler<IScrollHandler>(m_Data.pointerCurrentRaycast.gameObject), &IScrollHandler::OnScroll,
            m_Data);
    // The same data goes along with later events, which must not seem to scroll.
    m_Data.scrollDelta = {0, 0};
  }

  PointerEventData m_Data;
  /// From the object that is hit upwards.
  std::vector<Ref<GameObject>> m_Hovered;
};

Ref<GameObject> EventSystem::currentSelectedGameObject() { return s_Selected; }

void EventSystem::SetSelectedGameObject(Ref<GameObject> object) {
  if (object == s_Selected) return;
  // The new object is stored before the old one's handler runs, so a handler that asks for the
  // selection already sees its successor.
  Execute(std::exchange(s_Selected, object), &ISelectHandler::OnDeselect);
  // The one that lost the selection may have passed it on.
  if (object == s_Selected) Execute(object, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  // The reverse of the order of drawing: canvases without a camera, then those of overlay cameras, then the
  // rest. Within each, higher orders come first, and then what was enabled later.
  std::multimap<std::tuple<bool, bool, int>, Ref<GraphicRaycaster>> byDepth;
  for (const Ref<GraphicRaycaster>& raycaster : s_Raycasters) {
    const Ref<Canvas> canvas = raycaster->GetComponent<Canvas>();
    if (!canvas) continue;
    const Ref<Camera> camera = canvas->eventCamera();
    // Keys are compared from left to right and walked backwards: no camera at order 0 comes before
    // an overlay camera at order 5, and that before another camera at order 9. Equal keys keep
    // their order of insertion, so the walk meets the later one first.
    byDepth.insert({{!camera, camera && camera->isOverlay(), canvas->sortingOrder()}, raycaster});
  }
  results.clear();
  for (auto each = byDepth.rbegin(); each != byDepth.rend(); ++each) each->second->Raycast(data, results);
}

void EventSystem::AddRaycaster(GraphicRaycaster& raycaster) {
  s_Raycasters.emplace_back(raycaster);
  InvalidateHover();
  // Started once; removing the last raycaster does not stop it.
  if (!s_Processing.isActive()) s_Processing = Loop::Every(FramePhase::Input, ProcessInput);
}

void EventSystem::RemoveRaycaster(GraphicRaycaster& raycaster) {
  std::erase(s_Raycasters, Ref(raycaster));
  InvalidateHover();
}

void EventSystem::ProcessInput() {
  static std::map<int, Pointer> s_Pointers;
  // The flag is cleared before the handlers run, so one that invalidates the hover again gets its
  // new test in the next frame.
  if (std::exchange(s_IsHoverStale, false)) {
    for (auto& [id, pointer] : s_Pointers) pointer.Hover();
  }

  for (const InputEvent& event : Input::events()) {
    using enum InputEvent::Kind;
    if (event.kind == KeyUp) continue;
    if (event.kind == KeyDown || event.kind == KeyRepeat || event.kind == Text || event.kind == Composition) {
      Execute(s_Selected, &ISelectHandler::OnKey, event);
      continue;
    }
    Pointer& pointer = s_Pointers.try_emplace(event.pointerId, event).first->second;
    pointer.Handle(event);
    // A lifted finger is nowhere any more, so it leaves all it was over and its state is dropped.
    // This has to follow `Handle`, whose release still needs the object under the finger for the
    // click. The mouse stays where it is.
    if (event.kind == PointerUp && event.pointerId != InputEvent::kMouse) {
      pointer.MoveOver({});
      s_Pointers.erase(event.pointerId);
    }
  }
}

}  // namespace korvane::platform
