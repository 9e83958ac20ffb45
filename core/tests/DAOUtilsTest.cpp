/*
 * Checks how TDAOUtils renders dates, timestamps and numbers as SQL text, and how it turns Base64
 * blob text into readable strings.
 */
#include "core/base/DAOUtils.h"

#include <gtest/gtest.h>

using namespace qv::core;

// MontaData adds its own quotes, leaves day and month unpadded, drops the time, and gives a bare
// Null for an empty date. MontaTimeStamp pads and adds no quotes.
TEST(DAOUtilsTest, SqlRenderers) {
  EXPECT_EQ(TDAOUtils::MontaData(Date(2024, 3, 5)), "'5.3.2024'");
  EXPECT_EQ(TDAOUtils::MontaData(Date(1999, 12, 31)), "'31.12.1999'");
  EXPECT_EQ(TDAOUtils::MontaData(Date()), "Null");
  EXPECT_EQ(TDAOUtils::MontaData(DateTime(Date(2024, 3, 5), Time(10, 0))), "'5.3.2024'");
  EXPECT_EQ(TDAOUtils::MontaTimeStamp(DateTime(Date(2024, 3, 5), Time(7, 8, 9))), "05.03.2024 07:08:09");
  EXPECT_EQ(TDAOUtils::FloatToSQL(1234.5), "1234.5");
  EXPECT_EQ(TDAOUtils::FloatToSQL(-0.1 - 0.2), "-0.3");
  EXPECT_EQ(TDAOUtils::FloatToSQL(1e20), "1e+20");
  EXPECT_EQ(TDAOUtils::FloatToSQL(3), "3");
}

// Byte 80 becomes the euro sign only under Windows-1252; Latin-1 has a control character there.
TEST(DAOUtilsTest, BlobTextIsWindows1252) {
  // "Ação €" in Windows-1252 is 41 E7 E3 6F 20 80.
  EXPECT_EQ(TDAOUtils::DecodificaBlobString("QefjbyCA"), "Ação €");
  // Characters outside the alphabet are skipped.
  EXPECT_EQ(TDAOUtils::DecodificaBlobString("Qe*fj\r\nby!CA"), "Ação €");
  EXPECT_EQ(TDAOUtils::DecodificaBlobString(""), "");
}
