// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/WideText.h"

#include <gtest/gtest.h>

namespace zell {
namespace {

// Checks the conversion between UTF-8 and the UTF-16 of Windows: names survive the way there and
// back, and broken input gives an empty optional, not a damaged name.
TEST(WideTextTest, RoundTripsNamesWithAnyLetters) {
    for (const std::string_view name :
         {"", "plain.ampcfg", "Wohnzimmer-Lautstärke.ampcfg", "Σύνολο 音量 🎚.amfcfg"}) {
        const std::optional<std::wstring> wide = WideFromUtf8(name);
        ASSERT_TRUE(wide) << name;
        EXPECT_EQ(Utf8FromWide(*wide), name);
    }
}

TEST(WideTextTest, UsesOneUnitPerLetterOfTheBasicPlane) {
    // Ten letters are eleven bytes in UTF-8, as ä takes two, but ten units in UTF-16.
    EXPECT_EQ(WideFromUtf8("Lautstärke")->size(), 10U);
    EXPECT_EQ(WideFromUtf8("🎚")->size(), 2U);  // a surrogate pair
}

TEST(WideTextTest, RefusesTextThatIsNotUtf8) {
    // 0xFF never occurs in UTF-8, 0xC3 opens a pair whose second byte is missing, and ED A0 80
    // would encode half of a surrogate pair.
    for (const std::string& bad :
         {std::string("\xff"), std::string("ab\xc3"), std::string("\xed\xa0\x80")}) {
        EXPECT_FALSE(WideFromUtf8(bad)) << bad.size();
    }
}

}  // namespace
}  // namespace zell
