// SPDX-License-Identifier: MIT
// Names each case of a parameterised test after its `name` field.
#pragma once

#include <string>

struct Case_Name {
    template <class Parameter_Info> std::string operator()(const Parameter_Info& case_info) const {
        return case_info.param.name;
    }
};
