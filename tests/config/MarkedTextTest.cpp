// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences kept as written with their values, shown in the user's language.
#include <gtest/gtest.h>

#include "config/MarkedText.h"

namespace zell {
namespace {

TEST(MarkedText, RendersEnglishWithoutATranslation) {
    const MarkedText text{"the record at offset %1 is malformed: %2",
                          {"12"},
                          {MarkedText{"payload length %1 is above %2", {"70", "64"}, {}}}};
    EXPECT_EQ(text.Render(), "the record at offset 12 is malformed: payload length 70 is above 64");
}

TEST(MarkedText, TranslatesEverySentenceItHolds) {
    const MarkedText text{"outer %1: %2", {"x"}, {MarkedText{"inner %1", {"y"}, {}}}};
    const auto upper = [](const char* source) { return std::string("T(") + source + ")"; };
    EXPECT_EQ(text.Render(upper), "T(outer x: T(inner y))");
}

struct FillCase {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
};

class FillMarkersTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillMarkersTest, FillsInOnePass) {
    EXPECT_EQ(FillMarkers(GetParam().text, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillMarkersTest,
    testing::Values(FillCase{"%2 before %1", {"a", "b"}, "b before a"},
                    // An argument that holds a marker is its own text.
                    FillCase{"%1 and %2", {"%2", "b"}, "%2 and b"},
                    // A marker without an argument, and a percent sign that is no marker, stay.
                    FillCase{"%1 %3 100%", {"a"}, "a %3 100%"}));

}  // namespace
}  // namespace zell
