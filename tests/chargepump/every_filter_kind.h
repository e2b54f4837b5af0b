#pragma once
// Every filter a charge-pump loop can have, for tests that run once a kind.

#include <gtest/gtest.h>

#include <string>

#include "chargepump/filter.h"

namespace lokr::chargepump {

inline auto EveryFilterKind() {
  return testing::Values(FilterKind{FilterForm::kPassive, 2}, FilterKind{FilterForm::kPassive, 3},
                         FilterKind{FilterForm::kPassive, 4}, FilterKind{FilterForm::kActive, 2},
                         FilterKind{FilterForm::kActive, 3});
}

// "PassiveOrder3", "ActiveOrder2", ...: the test's name for its kind.
inline std::string FilterKindTestName(const testing::TestParamInfo<FilterKind>& info) {
  return std::string(info.param.form == FilterForm::kPassive ? "Passive" : "Active") + "Order" +
         std::to_string(info.param.order);
}

}  // namespace lokr::chargepump
