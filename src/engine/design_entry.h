#pragma once
// Typed values into the design: the units the entry screens ask for become the engine's
// (KV Hz/V -> rad/s/V, PM degrees -> PMR, BW -> WC). The screens and the command line
// store through here.

#include "engine/design_state.h"

namespace lokr {

// The parameter-entry fields: 1 PM deg, 2 BW Hz, 3 KV Hz/V, 4 KD V/rad, 5 KA, 6 N,
// 7 BV Hz, 8 KO, 9 BO Hz, 10 FR Hz.
inline constexpr int kParameterFields = 10;
void StoreParameter(DesignState& ds, int field, float v);

// The old-design fields, in the order they are typed.
enum class OldValue { kR1, kC1, kR2, kC2, kKV, kKD, kKA, kN, kBV, kKO, kBO, kFR };
inline constexpr int kOldValues = 12;
// Stores one old-design value; C2, the last component, forms the time constants, and an
// N below 1 is taken as 1.
void StoreOldValue(DesignState& ds, OldValue which, float v);

}  // namespace lokr
