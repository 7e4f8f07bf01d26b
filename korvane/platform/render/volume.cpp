/*
 * Blurs a picture in place and reads the settings for it from data. `DepthOfField::Apply` turns
 * the radius into a reach in pixels, and `BlurLine` then averages along the rows into a second
 * buffer and down the columns back into the picture. `Apply` does not look at `active`.
 */
#include "korvane/platform/render/volume.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

/// Box blurs in a row come close to a Gaussian one.
constexpr int kBlurPasses = 2;

/// Averages each of `count` bytes, `stride` apart, with `reach` neighbours on either side.
void BlurLine(const std::uint8_t* from, std::uint8_t* to, int count, int stride, int reach) {
  const int last = count - 1;
  const int window = 2 * reach + 1;
  // The edge bytes stand in for what lies beyond them. With 10, 20, 30 and a reach of 1, the sums
  // are 40, 60, 80 and the averages 13, 20, 27.
  int sum = from[0] * reach;
  for (int i = 0; i <= reach; ++i) sum += from[std::min(i, last) * stride];
  for (int i = 0; i < count; ++i) {
    to[i * stride] = static_cast<std::uint8_t>((sum + reach) / window);
    const int entering = i + reach < last ? i + reach + 1 : last;
    const int leaving = i > reach ? i - reach : 0;
    // This rereads bytes already passed, so `from` and `to` must not overlap.
    sum += from[entering * stride] - from[leaving * stride];
  }
}

}  // namespace

template <>
struct FieldData<std::optional<DepthOfField>> {
  static void Read(const DataNode& node, std::optional<DepthOfField>& value) {
    value = node.isNull() ? std::nullopt : std::optional(ReadValue<DepthOfField>(node));
  }
};

void DepthOfField::Describe(Type<DepthOfField>& type) {
  type.Field("active", &DepthOfField::active).Field("radius", &DepthOfField::radius);
}

void DepthOfField::Apply(Texture& picture) const {
  constexpr int kChannels = Texture::kBytesPerPixel;
  // Rounds up: 0.012 of 360 rows is 4.32, which gives 5.
  const int reach = static_cast<int>(std::ceil(std::clamp(radius, 0.f, 1.f) * picture.size().y));
  const int pitch = picture.width() * kChannels;
  const std::span<std::uint8_t> pixels = picture.EditPixels();
  Bytes across(pixels.size());

  for (int pass = 0; pass < kBlurPasses; ++pass) {
    for (int line = 0; line < picture.height() * kChannels; ++line) {
      const int start = line / kChannels * pitch + line % kChannels;
      BlurLine(&pixels[start], &across[start], picture.width(), kChannels, reach);
    }
    for (int line = 0; line < pitch; ++line)
      BlurLine(&across[line], &pixels[line], picture.height(), pitch, reach);
  }
}

void Volume::Describe(Type<Volume>& type) { type.Field("depthOfField", &Volume::m_DepthOfField); }

}  // namespace korvane::platform
