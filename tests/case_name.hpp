// SPDX-License-Identifier: MIT
// Names each case of a parameterised test after its `name` field, and
// prints it by that name where GoogleTest reports the case's parameter: a
// failed case then says "where GetParam() = BothOnDevFull", not the bytes
// of the struct.
#pragma once

#include <ostream>
#include <string>

struct Case_Name {
    template <class Parameter_Info> std::string operator()(const Parameter_Info& case_info) const {
        return case_info.param.name;
    }
};

// Found by argument-dependent lookup for the cases that each test file
// declares in its unnamed namespace, which this one is in every test file
// that includes it; only a case with a `name` field takes it.
namespace {
template <class Case>
auto operator<<(std::ostream& out, const Case& test_case) -> decltype(test_case.name, out) {
    return out << test_case.name;
}
} // namespace
