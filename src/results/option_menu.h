#pragma once
// The " Select Option " box laid over the results page.

#include "platform/console.h"

namespace lokr {

void DrawOptionMenu(Console& con);

}  // namespace lokr
