// The signature for every x86-64 processor (and any other).
#define VANTOR_SIGNING baseline
#include "pixels/picture_signing_impl.h"
