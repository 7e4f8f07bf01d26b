/*
 * Draws all numbers from one shared Mersenne Twister, which starts with a random seed until `Seed`
 * sets a repeatable one.
 */
#include "korvane/platform/core/random.h"

#include <random>

namespace korvane::platform {
namespace {

std::mt19937& Generator() {
  static std::mt19937 s_Generator(std::random_device{}());
  return s_Generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  // The distribution includes both ends, so `Range(0, 3)` gives 0, 1 or 2.
  return min < max ? std::uniform_int_distribution(min, max - 1)(Generator()) : min;
}

float Random::Range(float min, float max) {
  return min < max ? std::uniform_real_distribution(min, max)(Generator()) : min;
}

}  // namespace korvane::platform
