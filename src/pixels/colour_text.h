#pragma once
// The two text forms of a colour shown to the user.

#include <string>

#include "pixels/argb.h"

namespace vantor {

// The colour list's form: red, green, blue, alpha as eight upper-case hex digits ("FF800040").
std::string colorListText(Argb colour);

// The canvas read-out of a screen colour: "0x" and red, green, blue in upper-case hex, no alpha.
std::string colorReadoutText(Argb colour);

}  // namespace vantor
