// The signature with AVX2, this file compiled with -mavx2 (src/CMakeLists.txt).
#include "pixels/picture_signing.h"

#ifdef VANTOR_HAS_AVX2_SIGNING
#define VANTOR_SIGNING avx2
#include "pixels/picture_signing_impl.h"
#endif
