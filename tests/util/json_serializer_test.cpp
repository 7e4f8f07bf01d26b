/*
 * Serializes and reads back big integers, first without and then with the converter, which is
 * supplied through the static defaultSettings factory.
 */
#include "korvane/util/json_serializer.h"

#include "korvane/util/big_integer_extensions.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using JsonSerializerTest = EngineTest;

TEST_F(JsonSerializerTest, ABigIntegerNeedsItsConverterAndTravelsAsText) {
  const BigInteger big = -pow(BigInteger(10), 25);
  const JsonSerializer::Map record{{"gold", big}, {"none", JsonSerializer::List()}};
  // No default settings are in place yet, so the value is refused and not written in some lossy
  // form.
  EXPECT_THROW(JsonSerializer().Serialize(record), ArgumentException);

  JsonSerializer::defaultSettings = [] {
    return std::make_shared<JsonSerializerSettings>(
        JsonSerializerSettings{{std::make_shared<SpecialNumberConverter>()}});
  };
  // Constructed after the factory is set, so that it picks up the converter.
  const JsonSerializer serializer;
  EXPECT_EQ(serializer.Serialize(record), R"({"gold":"-10000000000000000000000000","none":[]})");

  // Text and bare numbers are both read, exactly even beyond 64 bits. Leading zeros stay decimal,
  // so "010" is 10, while hexadecimal and exponent forms give 0 and do not throw.
  const std::pair<std::string, BigInteger> cases[] = {{serializer.Serialize(big), big},
                                                      {"12", 12},
                                                      {R"("010")", 10},
                                                      {R"("0x10")", 0},
                                                      {" -10000000000000000000000000\n", big},
                                                      {"18446744073709551617", pow(BigInteger(2), 64) + 1},
                                                      {"1e30", 0}};
  for (const auto& [json, number] : cases) {
    EXPECT_EQ(std::any_cast<BigInteger>(serializer.Deserialize(json, typeid(BigInteger))), number) << json;
  }
  // A null gives an empty any, which is distinct from a BigInteger of 0.
  EXPECT_FALSE(serializer.Deserialize("null", typeid(BigInteger)).has_value());
}

}  // namespace
}  // namespace korvane::test
