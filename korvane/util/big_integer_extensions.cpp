/*
 * Shortens big integers for display by dropping whole groups of three digits and naming the number
 * of dropped groups with a unit.
 */
#include "korvane/util/big_integer_extensions.h"

namespace korvane {

std::string BigIntegerExtensions::ToUnitString(const BigInteger& value, int startDigits) {
  if (value < 0) return "-" + ToUnitString(-value, startDigits);

  const std::string digits = value.str();
  const int length = static_cast<int>(digits.size());
  // For 1239999 there are 7 digits, so 2 groups, a head of 1 digit and the unit "M".
  const int groups = (length - 1) / 3;
  if (length < startDigits || groups == 0) return digits;

  constexpr int kNamedUnits = EN_NUMBER_UNIT.size();
  const int head = length - 3 * groups;
  const std::string unit =
      groups <= kNamedUnits ? EN_NUMBER_UNIT[groups - 1] : GetCustomUnitString(groups - kNamedUnits);
  return digits.substr(0, head) + "." + digits.substr(head, 2) + unit;
}

// Counts from 1: 1 is "AA", 26 is "AZ" and 27 is "BA".
std::string BigIntegerExtensions::GetCustomUnitString(int count) {
  constexpr int kLetters = UNIT_END_CHAR - UNIT_START_CHAR + 1;
  return {static_cast<char>(UNIT_START_CHAR + (count - 1) / kLetters),
          static_cast<char>(UNIT_START_CHAR + (count - 1) % kLetters)};
}

}  // namespace korvane
