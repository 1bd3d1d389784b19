#include "pixels/picture_signature.h"

#include <gtest/gtest.h>

#include "pixels/picture_signing.h"
#include "pixels/pixel_matrix.h"
#include "test_support/sprite_pictures.h"

namespace vantor {
namespace {

TEST(PictureSignature, TheDigestSeesEveryVisiblePixelAndNoHiddenColour) {
    const PixelMatrix sprite = test::spritePicture(3);
    const PictureSignature s = signPicture(sprite);
    EXPECT_FALSE(s.blank());

    PixelMatrix hidden = sprite;  // a transparent pixel's colour channels changed
    ASSERT_EQ(hidden.at(0, 0).alpha, 0);
    hidden.at(0, 0) = Argb(0, 200, 100, 50);
    EXPECT_EQ(signPicture(hidden), s);

    PixelMatrix touched = sprite;  // one visible pixel one step brighter
    const std::uint32_t y = sprite.height() / 2, x = sprite.width() / 2;
    ASSERT_NE(touched.at(y, x).alpha, 0);
    touched.at(y, x).green ^= 1;
    EXPECT_NE(signPicture(touched).digest, s.digest);
    EXPECT_LE(shapeDistance(signPicture(touched).shape, s.shape), 2);

    // The same picture on a larger canvas: other pixels, the same shape.
    const PictureSignature wider = signPicture(test::padded(sprite, 5, 0, 9, 30));
    EXPECT_NE(wider.digest, s.digest);
    EXPECT_EQ(wider.shape, s.shape);
}

TEST(PictureSignature, APictureWithNothingVisibleIsBlank) {
    PixelMatrix faint;
    faint.allocate(20, 10);
    faint.at(3, 3) = Argb(kVisibleAlpha - 1, 255, 255, 255);
    EXPECT_TRUE(signPicture(faint).blank());
    EXPECT_TRUE(signPicture(PixelMatrix()).blank());
    EXPECT_NE(signPicture(PixelMatrix()).digest, signPicture(faint).digest);

    // A flat square is no blank, though all its frequencies but the mean are zero.
    PixelMatrix square;
    square.allocate(8, 8);
    for (Argb& p : square.pixels())
        p = Argb(255, 90, 90, 90);
    EXPECT_FALSE(signPicture(square).blank());
}

#ifdef VANTOR_HAS_AVX2_SIGNING
TEST(PictureSignature, BothBuildsGiveTheSameSignatures) {
    if (!avx2Signing()) GTEST_SKIP() << "this processor has no AVX2";
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const PixelMatrix sprite = test::spritePicture(seed);
        for (const PixelMatrix& p : {sprite, test::padded(test::recoloured(sprite, 9), 3, 1, 4, 0)})
            EXPECT_EQ(avx2::sign(p), baseline::sign(p)) << seed;
    }
}
#endif

}  // namespace
}  // namespace vantor
