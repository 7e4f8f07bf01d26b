/*
 * Checks translation, rich text, number shortening, digests and the XXTEA cipher, mostly by
 * comparing exact strings. The translation test registers its sources before it changes the
 * language, since the same lookups must first return their source text. Failures are part of the
 * contract too: depending on the call, bad input throws a particular exception or gives an empty
 * optional.
 */
#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/util/big_integer_extensions.h"
#include "korvane/util/hash_utils.h"
#include "korvane/util/string_extensions.h"
#include "korvane/util/xxtea.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using TextTest = EngineTest;

TEST_F(TextTest, TranslatesBySourceTextAndFallsBackToIt) {
  RegisterLocalizationAssets();
  // Both sources translate the first term and the later one wins, giving "s" and not "old". The
  // empty translation in the second counts as none, so its source text is used.
  for (const char* terms : {R"({"terms": {"秒": {"en": "old"}, "大小": {"en": "{1} of {0} {{MB}}"}}})",
                            R"({"terms": {"秒": {"en": "s"}, "空": {"en": ""}}})"}) {
    Localization::AddSource(std::static_pointer_cast<LanguageSource>(AddAsset("Source.terms", terms)));
  }
  EXPECT_EQ(StringExtensions::Translate("秒"), "秒");

  Localization::setCurrentLanguageCode("en");
  EXPECT_EQ(StringExtensions::Translate("秒", "/", "..."), "/s...");
  EXPECT_EQ(StringExtensions::TranslateAppend("空", {"秒", "无"}), "空s无");
  EXPECT_EQ(StringExtensions::TranslateFormat("大小", 5, "two"), "two of 5 {MB}");
  // These are no known terms, so they serve as the format themselves. "{1}" is well formed but has
  // only one argument to choose from.
  for (const char* malformed : {"{1}", "{", "}", "{0", "{x}"}) {
    EXPECT_THROW(StringExtensions::TranslateFormat(malformed, 1), FormatException) << malformed;
  }
}

TEST_F(TextTest, WrapsInRichTextTags) {
  // Channels are clamped to 0 to 1 before conversion: 2 becomes FF, 0.5 becomes 80 and -1 becomes
  // 00. The alpha of 0 is left out.
  EXPECT_EQ(StringExtensions::Colorful("x", {2, 0.5f, -1, 0}), "<color=#FF8000>x</color>");
  EXPECT_EQ(StringExtensions::NonBreaking("a b-c"), "<nobr>a\u00A0b\u2011c</nobr>");
}

TEST_F(TextTest, ShortensLargeNumbersWithoutRounding) {
  const auto power = [](unsigned exponent) { return BigInteger(pow(BigInteger(10), exponent)); };
  // Numbers with fewer digits than the second value stay whole, and the sign is not counted as a
  // digit. Further decimals are cut, so 999999 is 999.99K and not 1000.00K. After Y come letter
  // pairs, one per three zeros: 10^27 is AA, 10^102 is 25 steps on at AZ, and 10^106 is ten of the
  // next, BA.
  const std::tuple<BigInteger, int, std::string> cases[] = {
      {12345, 6, "12345"},
      {999999, 6, "999.99K"},
      {1239999, 6, "1.23M"},
      {123456, 7, "123456"},
      {123, 1, "123"},
      {-12345, 6, "-12345"},
      {-123456, 6, "-123.45K"},
      {power(24), 6, "1.00Y"},
      {power(27), 6, "1.00AA"},
      {power(102), 6, "1.00AZ"},
      {power(106), 6, "10.00BA"},
  };
  for (const auto& [value, startDigits, text] : cases) {
    EXPECT_EQ(BigIntegerExtensions::ToUnitString(value, startDigits), text);
  }
}

TEST_F(TextTest, DigestsMatchThePublishedVectors) {
  const std::pair<HashType, std::string> cases[] = {
      {HashType::MD5, "900150983cd24fb0d6963f7d28e17f72"},
      {HashType{9}, "900150983cd24fb0d6963f7d28e17f72"},
      {HashType::SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {HashType::SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {HashType::SHA384,
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {HashType::SHA512,
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
       "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
  };
  for (const auto& [type, digest] : cases) EXPECT_EQ(HashUtils::ComputeStringHash("abc", type), digest);

  Files::Write(tempFolder / "a", std::string(1'000'000, 'a'));
  // The last argument asks for upper case digits.
  EXPECT_EQ(HashUtils::ComputeFileHash(tempFolder / "a", HashType::SHA1, true),
            "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
  EXPECT_EQ(HashUtils::ComputeFileHash(tempFolder / "missing"), std::nullopt);
  EXPECT_EQ(
      Encoding::ToHex(Digest::Hmac(HashType::SHA1, AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
      "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST_F(TextTest, TheCipherMatchesAnIndependentResultAndRefusesWhatIsNotItsOwn) {
  const std::string cipherText = "rV2Qz72mI9BoAsWaBOQ3uQ==";
  EXPECT_EQ(XXTEA::EncryptToBase64String("卡牌 cards", "secret"), cipherText);
  EXPECT_EQ(XXTEA::DecryptBase64StringToString(cipherText, "secret"), "卡牌 cards");
  // Only the first 16 bytes of the key count, and shorter keys are accepted as well.
  EXPECT_EQ(XXTEA::Encrypt("hello", "0123456789abcdefMORE"), XXTEA::Encrypt("hello", "0123456789abcdef"));
  EXPECT_THAT(XXTEA::Encrypt("", "key"), IsEmpty());

  // A wrong key is noticed and does not return garbled text.
  EXPECT_THROW(XXTEA::DecryptBase64StringToString(cipherText, "other"), ArgumentException);
  EXPECT_THROW(XXTEA::DecryptBase64String("not Base64!", "key"), FormatException);
  // Input of one word or less cannot be a cipher text, and the answer is an empty optional where
  // the text functions above throw.
  for (const Bytes& oneWord : {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0xFD, 0xFF, 0xFF, 0xFF}, Bytes{1}}) {
    EXPECT_EQ(XXTEA::Decrypt(oneWord, "key"), std::nullopt);
  }
}

}  // namespace
}  // namespace korvane::test
