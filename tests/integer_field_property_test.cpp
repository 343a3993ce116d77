// SPDX-License-Identifier: MIT
// The integer field against the C library's own conversion, "%*d", for the
// edges of the 32-bit range at every width from 0 to 20, and for a few
// million random values at widths from 0 to 20 in turn.
#include "console_output/text_writer.hpp"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace console_output;

constexpr Field Widest = 20;

class Field_Property : public ::testing::Test {
protected:
    // Compares one field with the C library's, and counts the case.
    void Check(std::int32_t item, Field width) {
        Field_Buffer buffer{};
        const std::string_view field = Integer_Field(item, width, buffer);

        std::array<char, 64> reference{};
        const int length = std::snprintf(reference.data(), reference.size(), "%*" PRId32,
                                         static_cast<int>(width), item);
        const std::string image = std::to_string(item);
        if (field != std::string_view(reference.data(), static_cast<std::size_t>(length)) ||
            field.size() != std::max<std::size_t>(width, image.size())) {
            ADD_FAILURE() << "item " << item << ", width " << int{width} << ": \"" << field << "\"";
        }
        ++cases;
    }

    std::size_t cases = 0;
};

TEST_F(Field_Property, EdgesAtEveryWidthMatchTheCLibrary) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int64_t> edges = {lowest, lowest + 1, -1, 0, 1, highest - 1, highest};
    for (std::int64_t power = 10; power <= highest; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            edges.push_back(near);
            edges.push_back(-near);
        }
    }
    for (const std::int64_t edge : edges) {
        for (Field width = 0; width <= Widest; ++width) {
            Check(static_cast<std::int32_t>(edge), width);
        }
    }
    std::printf("%zu edge cases\n", cases);
}

TEST_F(Field_Property, RandomValuesMatchTheCLibrary) {
    std::mt19937 generator(20261215); // fixed, so that a failure can be run again
    std::uniform_int_distribution<std::int32_t> any_value(std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    constexpr int Values = 3'000'000;
    for (int value = 0; value < Values && !HasFailure(); ++value) {
        Check(any_value(generator), static_cast<Field>(value % (Widest + 1)));
    }
    std::printf("%zu random cases\n", cases);
}

} // namespace
