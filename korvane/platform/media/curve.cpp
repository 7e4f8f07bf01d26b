/*
 * Reads keys of several value shapes into one four-part vector, so that a single interpolation in
 * `At` serves numbers, vectors and colours alike.
 */
#include "korvane/platform/media/curve.h"

#include <algorithm>

#include "korvane/platform/core/type.h"

namespace korvane::platform {

template <>
struct FieldData<Curve::Key> {
  static constexpr const char* kKind = "[seconds, value]";
  static void Read(const DataNode& node, Curve::Key& key) {
    const std::vector<DataNode> items = node.Items();
    if (items.size() != 2) node.Fail("expected [time, value]");
    ReadValue(items[0], key.time);

    const DataNode& value = items[1];
    if (value.isNumber()) {
      key.value = Vector4(ReadValue<float>(value));
    } else if (value.isArray() && value.Items().size() == 2) {
      // The parts that a vector lacks become 1: [2, 3] is kept as (2, 3, 1, 1).
      key.value = {ReadValue<Vector2>(value), 1, 1};
    } else {
      const auto color = ReadValue<Color>(value);
      key.value = {color.r, color.g, color.b, color.a};
    }
  }
};

void Curve::Describe(Type<Curve>& type) { type.Field("ease", &Curve::ease).Field("keys", &Curve::keys); }

Vector4 Curve::At(float time) const {
  // The strict comparison makes a key count from its own time on and keeps the divisor below above
  // 0. With keys at 0 and 2 seconds, time 0.5 gives `Evaluate` a share of 0.25.
  const auto to = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
  if (to == keys.begin()) return to->value;
  const auto from = to - 1;
  if (to == keys.end()) return from->value;
  return from->value +
         (to->value - from->value) * Evaluate(ease, (time - from->time) / (to->time - from->time));
}

Color Curve::ColorAt(float time) const {
  const Vector4 value = At(time);
  return {value.x, value.y, value.z, value.w};
}

}  // namespace korvane::platform
