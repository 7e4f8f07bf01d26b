#pragma once

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <string>

namespace korvane {

/// Any built-in integer converts to it.
using BigInteger = boost::multiprecision::cpp_int;

/// Large numbers for display. Any thread may use it.
class BigIntegerExtensions {
 public:
  static constexpr std::array EN_NUMBER_UNIT{"K", "M", "G", "T", "P", "E", "Z", "Y"};
  static constexpr int DEFAULT_START_DIGITS = 6;
  static constexpr char UNIT_START_CHAR = 'A';
  static constexpr char UNIT_END_CHAR = 'Z';

  /// From `startDigits` digits on, gives two decimals, cut and not rounded, and a unit: 1239999 is "1.23M".
  /// After "Y" come "AA", "AB" and so on.
  static std::string ToUnitString(const BigInteger& value, int startDigits = DEFAULT_START_DIGITS);

 private:
  static std::string GetCustomUnitString(int count);
};

}  // namespace korvane
