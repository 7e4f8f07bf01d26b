/*
 * Drives objects through named states, each with keyed tracks and with behaviours that are told
 * when it is entered, updated and left. `Play` tells the old state of its exit, applies the new
 * state's first pose and then tells it of its entry. `Update` advances the time, applies the
 * tracks, tells the behaviours and moves on to `next` once the length has passed. Behaviours may
 * call `Play` from inside a callback, and both methods allow for that.
 */
#include "korvane/platform/media/animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/core/time.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/graphic.h"

namespace korvane::platform {
namespace {

// A static inside the function is created on first use, so registration works even during the
// start-up of other static objects.
std::map<std::string, std::function<std::shared_ptr<StateBehaviour>()>>& Behaviours() {
  static std::map<std::string, std::function<std::shared_ptr<StateBehaviour>()>> s_Behaviours;
  return s_Behaviours;
}

}  // namespace

template <>
struct FieldData<AnimatorState::Behaviour> {
  static constexpr const char* kKind = "behaviour name";
  static void Read(const DataNode& node, AnimatorState::Behaviour& behaviour) {
    behaviour.name = node.AsString();
    if (!Behaviours().contains(behaviour.name)) node.Fail("there is no behaviour \"" + behaviour.name + "\"");
  }
  // Creates a new instance rather than sharing the old one, so each copy of a state has behaviours
  // with data of their own.
  static void Copy(const AnimatorState::Behaviour& from, AnimatorState::Behaviour& to, const CloneMap&) {
    to = {from.name, Behaviours().at(from.name)()};
  }
};

void StateBehaviour::Register(std::string name, std::function<std::shared_ptr<StateBehaviour>()> create) {
  Behaviours()[std::move(name)] = std::move(create);
}

void AnimatorTrack::Describe(Type<AnimatorTrack>& type) {
  type.Base<Curve>().Field("object", &AnimatorTrack::object).Field("property", &AnimatorTrack::property);
}

void AnimatorTrack::Apply(float time) const {
  if (!object || keys.empty()) return;
  const Vector4 value = At(time);
  Transform& transform = object->transform();
  switch (property) {
    case Property::Position:
      if (auto* rect = dynamic_cast<RectTransform*>(&transform)) return rect->setAnchoredPosition(value);
      // Keeps the object's depth, since the track moves only x and y.
      return transform.setLocalPosition({value.x, value.y, transform.localPosition().z});
    case Property::Scale:
      return transform.setLocalScale(value);
    case Property::Rotation:
      return transform.setLocalRotation(FromEulerAngles({0, 0, value.x}));
    case Property::Alpha:
      return object->GetComponent<CanvasGroup>()->setAlpha(value.x);
    case Property::Color:
      return object->GetComponent<Graphic>()->setColor(ColorAt(time));
  }
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("next", &AnimatorState::next)
      .Field("tracks", &AnimatorState::tracks)
      .Field("behaviours", &AnimatorState::behaviours);
}

void Animator::Describe(Type<Animator>& type) {
  type.Field("states", &Animator::m_States)
      .Field("defaultState", &Animator::m_DefaultState)
      .Field("useUnscaledTime", &Animator::m_UseUnscaledTime)
      .Method("Play", &Animator::Play)
      .Check(&Animator::CheckStates);
}

void Animator::CheckStates(const DataNode& data) const {
  // One set of the names, and one list of the states' data, so that many states are checked in time in line
  // with their number.
  std::set<std::string_view> names;
  for (const AnimatorState& state : m_States) names.insert(state.name);
  // A field that a template set is told of at the component.
  const auto check = [&](const std::string& name, const std::optional<DataNode>& field) {
    // An empty name is valid and means that there is no such state to go to.
    if (name.empty() || names.contains(name)) return;
    field.value_or(data).Fail(fmt::format("{} has no state \"{}\"", gameObject().path(), name));
  };
  check(m_DefaultState, data.Find("defaultState"));
  const std::optional<DataNode> states = data.Find("states");
  const std::vector<DataNode> items = states ? states->Items() : std::vector<DataNode>();
  for (std::size_t i = 0; i < m_States.size(); ++i)
    check(m_States[i].next, states ? items.at(i).Find("next") : std::nullopt);
}

void Animator::Play(const std::string& stateName) {
  // The lookup comes before any change, so an unknown name throws and leaves the current state
  // playing.
  const auto state = std::ranges::find(m_States, stateName, &AnimatorState::name);
  if (state == m_States.end())
    throw ArgumentException(gameObject().path() + " has no state \"" + stateName + "\".");

  // The current state is cleared before its behaviours hear of the exit. If A gives way to B and
  // A's exit plays C, the inner call finds no state to leave and enters C; the outer call then
  // sees C and drops B.
  if (const AnimatorState* previous = std::exchange(m_Current, nullptr)) {
    Tell(*previous, &StateBehaviour::OnStateExit);
    if (m_Current) return;  // A behaviour has played a state of its own choice.
  }
  // Tested after the exit, so an inactive animator ends up with no state at all.
  if (!isActiveAndEnabled()) return;
  m_Current = &*state;
  m_Time = 0;
  ApplyTracks();
  Tell(*state, &StateBehaviour::OnStateEnter);
}

void Animator::OnEnable() {
  if (!m_DefaultState.empty()) Play(m_DefaultState);
}

void Animator::Update() {
  const AnimatorState* state = m_Current;
  if (!state) return;
  m_Time += m_UseUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  ApplyTracks();
  Tell(*state, &StateBehaviour::OnStateUpdate);
  // A behaviour may have changed the state during the update, and then `next` of the old one no
  // longer counts. `m_Time` is not wrapped, so even a looping state with a `next` leaves after its
  // first pass.
  if (m_Current == state && m_Time >= state->length && !state->next.empty()) Play(state->next);
}

void Animator::ApplyTracks() const {
  const float length = m_Current->length;
  const float time = m_Current->loop && length > 0 ? std::fmod(m_Time, length) : std::min(m_Time, length);
  for (const AnimatorTrack& track : m_Current->tracks) track.Apply(time);
}

void Animator::Tell(const AnimatorState& state, Callback callback) {
  // The progress is not wrapped either: 3 s into a length of 2 s gives 1.5. A length of zero
  // counts as complete. It is worked out once, so all behaviours get the same value even if one of
  // them calls `Play` and resets the time.
  const AnimatorStateInfo info{state.length, state.length > 0 ? m_Time / state.length : 1};
  for (const AnimatorState::Behaviour& behaviour : state.behaviours)
    (*behaviour.instance.*callback)(*this, info);
}

}  // namespace korvane::platform
