// The decoded-picture cache: hits decode nothing, the byte budget drops the least recently used,
// invalidation drops an IMG's pictures and no picture of older content is ever found again.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "render/decoded_frame_cache.h"

namespace vantor {
namespace {

// A 16 × 16 picture (1 KiB) filled with `value`.
constexpr std::size_t kPictureBytes = 16 * 16 * sizeof(Argb);

// A decoder that counts its runs and paints pictures of `value`.
struct CountingDecoder {
    int runs = 0;
    std::uint8_t value = 1;

    std::function<bool(PixelMatrix&)> operator()() {
        return [this](PixelMatrix& out) {
            ++runs;
            out.allocate(16, 16);
            for (Argb& p : out.pixels())
                p = Argb(255, value, value, value);
            return true;
        };
    }
};

PictureKey keyOf(ImgRef img, std::int32_t frame, std::int32_t scheme = 0,
                 PictureKind kind = PictureKind::kFrame) {
    return {img, kind, frame, scheme};
}

TEST(DecodedFrameCache, AHitReturnsTheSamePictureWithoutDecoding) {
    DecodedFrameCache cache;
    CountingDecoder decoder;
    const ImgRef img = cache.current(7);
    const auto first = cache.get(keyOf(img, 3), decoder());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get(keyOf(img, 3), decoder()), first);
    EXPECT_EQ(decoder.runs, 1);
    EXPECT_EQ(cache.decodes(), 1u);
    EXPECT_EQ(cache.bytes(), kPictureBytes);

    // Every part of the key tells pictures apart.
    for (const PictureKey& other :
         {keyOf(img, 4), keyOf(img, 3, 1), keyOf(img, 3, 0, PictureKind::kFaintFrame),
          keyOf(img, 3, 0, PictureKind::kTexture), keyOf(cache.current(8), 3)}) {
        EXPECT_NE(cache.get(other, decoder()), first);
    }
    EXPECT_EQ(decoder.runs, 6);

    // A decode that fails or paints nothing is not kept: it is tried again next time.
    int failures = 0;
    const auto fail = [&](PixelMatrix&) { return ++failures, false; };
    const auto empty = [&](PixelMatrix&) { return ++failures, true; };
    EXPECT_EQ(cache.get(keyOf(img, 9), fail), nullptr);
    EXPECT_EQ(cache.get(keyOf(img, 9), empty), nullptr);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(cache.count(), 6u);
}

TEST(DecodedFrameCache, TheBudgetDropsTheLeastRecentlyUsedFirst) {
    DecodedFrameCache cache(3 * kPictureBytes);
    CountingDecoder decoder;
    const ImgRef img = cache.current(1);
    for (std::int32_t frame : {0, 1, 2})
        cache.get(keyOf(img, frame), decoder());
    cache.get(keyOf(img, 0), decoder());  // frame 0 used again: frame 1 is now the oldest
    cache.get(keyOf(img, 3), decoder());
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);
    EXPECT_EQ(decoder.runs, 4);
    for (std::int32_t frame : {0, 2, 3})
        cache.get(keyOf(img, frame), decoder());
    EXPECT_EQ(decoder.runs, 4);
    cache.get(keyOf(img, 1), decoder());  // dropped: decoded again
    EXPECT_EQ(decoder.runs, 5);

    // A picture larger than the whole budget is handed out but not kept.
    DecodedFrameCache small(kPictureBytes / 2);
    EXPECT_NE(small.get(keyOf(small.current(1), 0), decoder()), nullptr);
    EXPECT_EQ(small.count(), 0u);
    EXPECT_EQ(small.bytes(), 0u);
}

TEST(DecodedFrameCache, InvalidationDropsOnlyThatImgAndNoStalePictureIsFoundAgain) {
    DecodedFrameCache cache;
    CountingDecoder decoder;
    const ImgRef edited = cache.current(1);
    const ImgRef other = cache.current(2);
    cache.get(keyOf(edited, 0), decoder());
    cache.get(keyOf(edited, 1, 0, PictureKind::kTexture), decoder());
    const auto kept = cache.get(keyOf(other, 0), decoder());

    const ImgRef now = cache.invalidate(1);
    EXPECT_EQ(now.id, 1u);
    EXPECT_NE(now, edited);
    EXPECT_EQ(cache.current(1), now);
    EXPECT_EQ(cache.current(2), other);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.get(keyOf(other, 0), decoder()), kept);

    // The edited content shows its own pictures.
    decoder.value = 2;
    EXPECT_EQ(cache.get(keyOf(now, 0), decoder())->at(0, 0), Argb(255, 2, 2, 2));

    // A draw that took its snapshot before the edit still gets its picture, but the picture of
    // the older content is not kept for anyone after.
    decoder.value = 1;
    EXPECT_EQ(cache.get(keyOf(edited, 5), decoder())->at(0, 0), Argb(255, 1, 1, 1));
    EXPECT_EQ(cache.count(), 2u);
    decoder.value = 3;
    EXPECT_EQ(cache.get(keyOf(cache.current(1), 5), decoder())->at(0, 0), Argb(255, 3, 3, 3));

    // clear() moves every IMG on, never back to a revision handed out before.
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    for (const ImgRef seen : {edited, other, now})
        EXPECT_NE(cache.current(seen.id), seen);
}

TEST(DecodedFrameCache, DrawsOnWorkersRaceEditsSafely) {
    DecodedFrameCache cache(8 * kPictureBytes);
    std::atomic<bool> stop{false};
    std::vector<std::thread> draws;
    for (int t = 0; t < 3; ++t) {
        draws.emplace_back([&cache, &stop, t] {
            CountingDecoder decoder;
            decoder.value = static_cast<std::uint8_t>(t);
            for (std::int32_t i = 0; !stop; ++i) {
                const auto picture = cache.get(keyOf(cache.current(i % 2), i % 12), decoder());
                EXPECT_EQ(picture->width(), 16u);
            }
        });
    }
    for (int edit = 0; edit < 200; ++edit)
        cache.invalidate(edit % 2);
    stop = true;
    for (std::thread& t : draws)
        t.join();
    EXPECT_LE(cache.bytes(), 8 * kPictureBytes);
    EXPECT_EQ(cache.bytes(), cache.count() * kPictureBytes);
}

}  // namespace
}  // namespace vantor
