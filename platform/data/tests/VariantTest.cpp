/*
 * Pins down how Variant behaves as a loosely typed value: which states and types are equal, how
 * values convert, and how they sort. Equality and ordering accept mixed types, so text is matched
 * against numbers, booleans and dates by meaning, while a conversion that cannot be done throws
 * VariantError. The tests share no state and can run in any order.
 */
#include "platform/data/Variant.h"

#include <gtest/gtest.h>

using namespace qv::data;

TEST(VariantTest, EmptyIsNotNull) {
  const Variant vazio;
  const Variant nulo = Variant::Null();
  EXPECT_TRUE(vazio.IsEmpty());
  EXPECT_FALSE(vazio.IsNull());
  EXPECT_TRUE(nulo.IsNull());
  EXPECT_FALSE(vazio == nulo);
  EXPECT_TRUE(vazio == Variant());
  EXPECT_TRUE(nulo == Variant::Null());
  // An unloaded old value never equals a loaded one, whatever it holds.
  EXPECT_FALSE(vazio == Variant(""));
  EXPECT_FALSE(vazio == Variant(0));
  EXPECT_FALSE(nulo == Variant(""));
  // Both states read as empty text although neither equals Variant(""), so AsString cannot tell
  // the three apart.
  EXPECT_EQ(vazio.AsString(), "");
  EXPECT_EQ(nulo.AsString(), "");
}

TEST(VariantTest, LooseEquality) {
  struct Caso {
    Variant a, b;
    bool igual;
  };
  // Currency raw units are ten-thousandths: FromRaw(15000) is 1.5. Text that is no number, such as
  // "abc", is unequal to 0 and does not throw; two texts compare case-sensitively.
  const Caso casos[] = {
      {"123", 123, true},
      {" 123 ", 123, true},
      {"0123", 123, true},
      {"123", 124, false},
      {"abc", 0, false},
      {1.5, "1.5", true},
      {1.5, "1,5", true},
      {Currency::FromRaw(15000), 1.5, true},
      {Currency::FromRaw(15000), "1.5", true},
      {Currency::FromInt(2), 2, true},
      {2, 2.0, true},
      {true, "True", true},
      {true, 1, true},
      {false, "N", true},
      {Date(2024, 3, 5), "05/03/2024", true},
      {Date(2024, 3, 5), DateTime(Date(2024, 3, 5), Time()), true},
      {Date(2024, 3, 5), "06/03/2024", false},
      {"a", "A", false},
      {Bytes{"xy"}, Bytes{"xy"}, true},
      {Bytes{"xy"}, Bytes{"xz"}, false},
  };
  // Each pair is checked both ways round, since the operand types take part in choosing the
  // comparison.
  for (const auto& c : casos) {
    EXPECT_EQ(c.a == c.b, c.igual) << c.a.AsString() << " vs " << c.b.AsString();
    EXPECT_EQ(c.b == c.a, c.igual) << c.b.AsString() << " vs " << c.a.AsString();
  }
}

TEST(VariantTest, ConversionsFailClearly) {
  EXPECT_EQ(Variant("42").AsInt64(), 42);
  // With both marks present the point groups thousands and the comma starts the decimals, giving
  // 1234.5.
  EXPECT_DOUBLE_EQ(Variant("1.234,5").AsDouble(), 1234.5);
  EXPECT_EQ(Variant(0.1 + 0.2).AsString(), "0.3");
  EXPECT_EQ(Variant(true).AsString(), "True");
  EXPECT_EQ(Variant(Date(2024, 3, 5)).AsString(), "05/03/2024");
  try {
    Variant("12x").AsInt64();
    // Reached only if nothing was thrown; it also leaves the test, skipping the checks below.
    FAIL();
  } catch (const VariantError& e) {
    EXPECT_NE(std::string(e.what()).find("'12x'"), std::string::npos);
  }
  EXPECT_THROW(Variant::Null().AsInt64(), VariantError);
  EXPECT_THROW(Variant().AsDouble(), VariantError);
  EXPECT_THROW(Variant("31/02/2024").AsDate(), VariantError);
  EXPECT_THROW(Variant("talvez").AsBool(), VariantError);
  // Twenty digits exceed the int64 maximum of 2^63 - 1, so the conversion must throw, not wrap or
  // clamp.
  EXPECT_THROW(Variant("99999999999999999999").AsInt64(), VariantError);
  EXPECT_FALSE(Variant("abc").TryDouble());
}

// Keys past 2^53 (the layout gives them up to 2^63 - 1), which a double can no longer tell one from the
// next: compared, sorted and matched by their exact value, the text of one too.
TEST(VariantTest, WholeNumbersPastTwoToTheFiftyThreeCompareExactly) {
  // k is 2^63 - 2, so k + 1 is the largest int64 and k + 2 would overflow. As doubles both round
  // to 2^63.
  const std::int64_t k = (std::int64_t{2147483647} << 32) | 4294967294;  // the last space's last keys
  EXPECT_LT(Variant::Compare(Variant(k), Variant(k + 1)), 0);
  EXPECT_GT(Variant::Compare(Variant(k + 1), Variant(k)), 0);
  EXPECT_EQ(Variant::Compare(Variant(k), Variant(k)), 0);
  EXPECT_LT(Variant::Compare(Variant(k), Variant(std::to_string(k + 1))), 0);
  EXPECT_GT(Variant::Compare(Variant(std::to_string(k + 1)), Variant(k)), 0);
  EXPECT_FALSE(Variant(k) == Variant(k + 1));
  EXPECT_TRUE(Variant(k) == Variant(std::to_string(k)));
  const std::int64_t n = (std::int64_t{1} << 53) + 1;
  EXPECT_LT(Variant::Compare(Variant(n - 1), Variant(n)), 0) << "2^53 and 2^53 + 1 are one double";
}

TEST(VariantTest, CompareOrdersNullsFirst) {
  EXPECT_LT(Variant::Compare(Variant::Null(), 1), 0);
  EXPECT_LT(Variant::Compare(2, 10), 0);
  // As text "2" sorts after "10"; the negative result shows that the comparison is numeric.
  EXPECT_LT(Variant::Compare("2", 10), 0);
  EXPECT_GT(Variant::Compare("b", "a"), 0);
  EXPECT_EQ(Variant::Compare("7", 7), 0);
  EXPECT_LT(Variant::Compare(Date(2024, 1, 1), Date(2024, 1, 2)), 0);
}
