/*
 * Dispatches each signature at run time to the AVX2 build, or to baseline where that is not
 * compiled in or supported.
 */
#include "pixels/picture_signature.h"

#include "pixels/picture_signing.h"

namespace vantor {

bool avx2Signing() {
#ifdef VANTOR_HAS_AVX2_SIGNING
    // Static, so the processor is queried only on the first call.
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
#else
    return false;
#endif
}

PictureSignature signPicture(const PixelMatrix& picture) {
#ifdef VANTOR_HAS_AVX2_SIGNING
    if (avx2Signing()) return avx2::sign(picture);
#endif
    return baseline::sign(picture);
}

}  // namespace vantor
