#pragma once
// The builds of the signature: one for every x86-64 processor, and one with AVX2, which hashes
// and scans the pixels about twice as fast. Both give the same signatures; signPicture picks
// the one the processor runs.

#include "pixels/picture_signature.h"

namespace vantor {

namespace baseline {
PictureSignature sign(const PixelMatrix& picture);
}

#if defined(__x86_64__) || defined(_M_X64)
#define VANTOR_HAS_AVX2_SIGNING 1
namespace avx2 {
PictureSignature sign(const PixelMatrix& picture);
}
#endif

// True when this processor runs the AVX2 build.
bool avx2Signing();

}  // namespace vantor
