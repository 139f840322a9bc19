// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl eq-response`: the equaliser's curve from what the amplifier holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CliTestSupport.h"

namespace zell::cli {
namespace {

// Parses the lines printed by `eq-response` back into points and checks the shape of the curve
// instead of comparing 481 lines of text. `Points` does the parsing, and `Loudest`, `Quietest` and
// `Nearest` pick the point a test is about. The tests change the amplifier either through `set` or
// directly in its state, then read the curve for the speakers or, with --mic, for the microphone.
// Wrong options and a failing amplifier are checked by exit status and message.
struct Point {
    double frequency;
    double gain;
};

// "299.45 Hz: +5.99 dB" lines back into numbers.
std::vector<Point> Points(const std::string& out) {
    std::vector<Point> points;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        Point p{};
        // Receives the letter after the "d", so a line counts as parsed with three values just
        // when the unit is there too. "%1s" stores one character and a terminator, which fits.
        char unit[4] = {};
        // Records a bad line and goes on; ASSERT is not possible in a function that returns a
        // value.
        EXPECT_EQ(std::sscanf(line.c_str(), "%lf Hz: %lf d%1s", &p.frequency, &p.gain, unit), 3)
            << line;
        points.push_back(p);
    }
    return points;
}

// The list must not be empty, because the iterator is dereferenced without a check. Among equal
// gains the first point wins.
Point Loudest(const std::vector<Point>& points) {
    return *std::max_element(points.begin(), points.end(),
                             [](const Point& a, const Point& b) { return a.gain < b.gain; });
}

// Distance is the logarithm of the frequency ratio, not the difference in Hz. For 1000 Hz, a point
// at 1900 (ratio 1.9) is nearer than one at 500 (ratio 2). The list must not be empty.
Point Nearest(const std::vector<Point>& points, double frequency) {
    return *std::min_element(points.begin(), points.end(), [&](const Point& a, const Point& b) {
        return std::abs(std::log(a.frequency / frequency)) <
               std::abs(std::log(b.frequency / frequency));
    });
}

Point Quietest(const std::vector<Point>& points) {
    return *std::min_element(points.begin(), points.end(),
                             [](const Point& a, const Point& b) { return a.gain < b.gain; });
}

using EqResponse = ConnectedAmplifier;

TEST_F(EqResponse, FlatAtFactorySettingsOverTheWindowsPoints) {
    const Outcome o = Run({"eq-response"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<Point> points = Points(o.out);
    ASSERT_EQ(points.size(), 481U);
    EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "20.00 Hz: +0.00 dB");
    // The search starts before the final line break, so it finds the break that ends the line
    // before the last.
    EXPECT_EQ(o.out.substr(o.out.rfind('\n', o.out.size() - 2) + 1), "20000.00 Hz: +0.00 dB\n");
    EXPECT_DOUBLE_EQ(Loudest(points).gain, 0.0);
    EXPECT_DOUBLE_EQ(Quietest(points).gain, 0.0);
}

TEST_F(EqResponse, FollowsWhatSetWrote) {
    ASSERT_EQ(Run({"set", "eq", "2", "gain", "+6"}).code, 0);
    const std::vector<Point> points = Points(Run({"eq-response"}).out);
    EXPECT_DOUBLE_EQ(Loudest(points).gain, 6.0);
    // Band 2 sits near 299 Hz at factory settings, so its +6 dB shows there, while both ends of
    // the curve stay flat.
    EXPECT_NEAR(Nearest(points, 299.0).gain, 6.0, 0.01);
    EXPECT_NEAR(points.front().gain, 0.0, 0.05);
    EXPECT_NEAR(points.back().gain, 0.0, 0.05);
}

TEST_F(EqResponse, MicShowsTheMicrophoneEqualiser) {
    amp.State().micEq[0] = {3, 0, 10, 1000};  // a notch at 1 kHz
    const Outcome o = Run({"eq-response", "--mic"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<Point> points = Points(o.out);
    // The deepest point has to be the one at the notch. The band's gain field is 0, so the depth
    // comes from its type alone.
    EXPECT_DOUBLE_EQ(Quietest(points).gain, Nearest(points, 1000.0).gain);
    EXPECT_LT(Nearest(points, 1000.0).gain, -12.0);
    EXPECT_DOUBLE_EQ(Quietest(Points(Run({"eq-response"}).out)).gain, 0.0);  // speakers flat
}

TEST_F(EqResponse, JsonGivesThePointsAsData) {
    const Outcome o = Run({"eq-response", "--json", "--mic"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out.rfind("{\n  \"device\": \"hid-1\",\n  \"equaliser\": \"microphone\",\n"
                          "  \"sample-rate\": 48000,\n  \"points\": [\n"
                          "    {\"frequency\": 20.00, \"gain\": 0.00},\n",
                          0),
              0U)
        << o.out;
    // 481 points and 7 other lines: the opening brace, three properties, the start of the array,
    // its end and the closing brace.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 481 + 7);
    EXPECT_TRUE(o.out.ends_with("    {\"frequency\": 20000.00, \"gain\": 0.00}\n  ]\n}\n"));
}

TEST_F(EqResponse, FailuresAndWrongOptions) {
    // Makes the read of the master volume fail, as the message shows. No partial curve may be
    // printed then.
    amp.FailAt(3);
    const Outcome failed = Run({"eq-response"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err.rfind("Get All Settings: GenericGetReport (master volume) failed", 0), 0U)
        << failed.err;
    const Outcome wrong = Run({"eq-response", "--factory"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find("eq-response does not take --factory"), std::string::npos);
}

// A range only normalises a measurement: alone it would be ignored without a word.
TEST_F(EqResponse, ARangeWithoutAMeasurementIsRefused) {
    const Outcome range = Run({"eq-response", "--range", "40-16000"});
    EXPECT_EQ(range.code, 2);
    EXPECT_NE(range.err.find("--range goes with --measurement"), std::string::npos) << range.err;
    // The refusal comes before the settings are read.
    EXPECT_TRUE(amp.Trace().empty());
}

}  // namespace
}  // namespace zell::cli
