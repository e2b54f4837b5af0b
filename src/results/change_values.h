#pragma once
// The change-values screen (RunChangeValues, in screens/screens.h): which of its keys
// has the loop synthesised again.

namespace lokr {

// Whether the key code names a loop value (E to N: KV ... the phase margin), whose change
// has the loop synthesised again; the components (A to D) and any other key do not.
bool ChangesLoopValue(int key_code);

}  // namespace lokr
