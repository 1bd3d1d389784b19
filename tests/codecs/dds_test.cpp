/*
 * Checks the DDS codec at three levels: encoding pictures to DXT5 blocks, decoding DXT1, DXT3 and
 * DXT5 blocks to pixels, and turning a texture into file bytes and back. The encoder and decoder
 * tests mostly compare hand-worked 16-byte or 8-byte blocks with exact results, so a change in
 * rounding, threshold or byte order shows up as a failure. Small helpers build textures from raw
 * blocks without using the encoder, which keeps decoder failures apart from encoder failures. The
 * last test runs an external encoder and compares decodeDds with a second decoder written here,
 * which shares none of its block code.
 */
#include "codecs/dds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codecs/png_file.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::onPath;

// Copies the stream into a vector that can be compared with a literal list. The copy also outlives
// the stream, which calls such as bytesOf(fileOf(parsed)) need because their stream is a
// temporary.
Bytes bytesOf(const ByteStream& s) {
    return Bytes(s.bytes().begin(), s.bytes().end());
}

// Builds a texture around ready-made blocks, bypassing the encoder. Width and height go into the
// header as given, not rounded up to multiples of 4, so tests can describe pictures that cut
// through a block.
DdsImage textureOf(std::uint32_t fourCc, std::uint32_t width, std::uint32_t height,
                   const Bytes& blocks) {
    DdsImage dds;
    dds.header[kDdsWordMagic] = kDdsMagic;
    dds.header[kDdsWordHeaderSize] = kDdsHeaderSize;
    dds.header[kDdsWordFlags] = kDdsFlags;
    dds.header[kDdsWordHeight] = height;
    dds.header[kDdsWordWidth] = width;
    // The size follows the bytes actually supplied. A test that wants the header to claim more
    // than is there has to overwrite this word afterwards.
    dds.header[kDdsWordLinearSize] = static_cast<std::uint32_t>(blocks.size());
    dds.header[kDdsWordFourCc] = fourCc;
    dds.data = ByteStream::fromBytes(blocks);
    return dds;
}

PixelMatrix decoded(const DdsImage& dds) {
    PixelMatrix m;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns one. After a failed decode the matrix is still
    // handed back, so callers that index it check its size first.
    EXPECT_TRUE(decodeDds(dds, m));
    return m;
}

// Pixels are listed row by row, and the caller must supply width times height of them.
PixelMatrix pictureOf(std::uint32_t width, std::uint32_t height, const std::vector<Argb>& pixels) {
    PixelMatrix m;
    m.allocate(width, height);
    for (const Argb& p : pixels)
        m.push(p);
    return m;
}

// The 3-bit alpha index and the 2-bit colour index of pixel k of a 16-byte DXT5 block.
std::uint32_t alphaIndexOf(const std::uint8_t* block, int k) {
    // Joins the six index bytes, lowest first, into one 48-bit number before extracting anything,
    // since a 3-bit index can straddle two bytes: pixel 2 occupies bits 6 to 8, split between the
    // first and second byte.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    return static_cast<std::uint32_t>(bits >> (3 * k)) & 7;
}
std::uint32_t colourIndexOf(const std::uint8_t* block, int k) {
    // Each of bytes 12 to 15 holds one row of four pixels, leftmost in the lowest bits. Pixel 6 is
    // therefore read from byte 13, shifted right by 4.
    return (block[12 + k / 4] >> (2 * (k % 4))) & 3;
}

// ---- encoder ----------------------------------------------------------------------------------

TEST(EncodeDxt5, OneRedPixelGivesTheDocumentedTexture) {
    DdsImage dds;
    encodeDxt5(pictureOf(1, 1, {Argb(255, 0, 0)}), dds);

    // The expected header is spelled out in literals instead of the codec's constants, so a
    // constant changed by mistake fails here. Words not assigned stay zero, and the whole-array
    // comparison checks those as well.
    std::array<std::uint32_t, 32> header{};
    header[0] = 0x20534444;
    header[1] = 124;
    header[2] = 0x81007;
    // The 1 × 1 picture is stored as one full block, so height and width are the padded 4, and the
    // linear size is the 16 bytes of that block.
    header[3] = 4;
    header[4] = 4;
    header[5] = 16;
    header[17] = 0x5454564E;
    header[18] = 0x00020008;
    header[19] = 32;
    header[20] = 4;
    header[21] = 0x35545844;
    header[27] = 0x1000;
    EXPECT_EQ(dds.header, header);
    // Alpha 0/255 endpoints, red pixel alpha index 1; both colour endpoints red, red index 1.
    EXPECT_EQ(bytesOf(dds.data),
              (Bytes{0, 255, 1, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 1, 0, 0, 0}));
    EXPECT_EQ(dds.extra.length(), 0u);

    ByteStream file;
    writeDds(dds, file);
    // 32 header words of 4 bytes plus one 16-byte block. The byte checks that follow pin down the
    // order within a word: the low byte of 0x20534444 has to come out first for the file to start
    // with 'D'.
    ASSERT_EQ(file.length(), 144u);
    EXPECT_EQ(Bytes(file.bytes().begin(), file.bytes().begin() + 4), (Bytes{'D', 'D', 'S', ' '}));
    // Byte 84 is where word 21 starts, as 21 * 4 = 84; likewise byte 68 below is word 17.
    EXPECT_EQ(Bytes(file.bytes().begin() + 84, file.bytes().begin() + 88),
              (Bytes{'D', 'X', 'T', '5'}));
    EXPECT_EQ(Bytes(file.bytes().begin() + 68, file.bytes().begin() + 72),
              (Bytes{'N', 'V', 'T', 'T'}));
}

TEST(EncodeDxt5, UniformBlocks) {
    struct Case {
        const char* name;
        Argb colour;
        Bytes block;
    };
    // How to read the index bytes: 0x55 is 01 01 01 01 in binary, colour index 1 four times. The
    // alpha bytes 0x49, 0x92, 0x24 form 0x249249, which is 001 repeated eight times, so eight
    // pixels use alpha index 1, here the endpoint 255. Endpoint colours are stored low byte first,
    // which turns 0x2A8F into 0x8F, 0x2A.
    const Case cases[] = {
        // No pixel counts for the colour range: endpoints from the untouched start keys.
        {"all transparent", Argb{}, {0, 255, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        {"transparent but coloured",
         Argb(0, 200, 100, 50),
         {0, 255, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        // 565 of (40, 80, 120) is 0x2A8F; one key, so every colour index is 1.
        {"all alpha 128",
         Argb(128, 40, 80, 120),
         {128, 128, 0, 0, 0, 0, 0, 0, 0x8F, 0x2A, 0x8F, 0x2A, 0x55, 0x55, 0x55, 0x55}},
        {"all opaque",
         Argb(255, 40, 80, 120),
         {0, 255, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24, 0x8F, 0x2A, 0x8F, 0x2A, 0x55, 0x55, 0x55,
          0x55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DdsImage dds;
        // Exactly 4 × 4 pixels, so no transparent padding joins the block and alters its alpha
        // endpoints.
        encodeDxt5(pictureOf(4, 4, std::vector<Argb>(16, c.colour)), dds);
        EXPECT_EQ(bytesOf(dds.data), c.block);
    }
}

TEST(EncodeDxt5, AlphaIndicesFollowTheThresholds) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 16> alphas;
        std::uint8_t byte0, byte1;
        std::array<std::uint32_t, 16> indices;
    };
    // The alphas sit on both sides of each threshold. In the eight-point case the levels are 100,
    // 120, 140 and so on up to 240, with thresholds halfway between: 109 stays at 100 (index 1),
    // while 110 already goes to 120 (index 7). In the six-point cases 0 and 255 are left out of
    // the endpoint range, because entries 6 and 7 supply them exactly. In the last case the
    // threshold between 228 and 255 is 241.5.
    const Case cases[] = {
        // Every alpha in 1..254: eight-point form, hi first, steps of (240 - 100) / 14 alpha.
        {"eight-point",
         {100, 109, 110, 129, 130, 149, 150, 169, 170, 189, 190, 209, 210, 229, 230, 240},
         240,
         100,
         {1, 1, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 0, 0}},
        // 0 and 255 present: six-point form, lo first, steps of (200 - 100) / 10 alpha, and the
        // exact 0 and 255 of entries 6 and 7.
        {"six-point",
         {0, 100, 109, 110, 129, 130, 149, 150, 169, 170, 189, 190, 200, 255, 0, 255},
         100,
         200,
         {6, 0, 0, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 7, 6, 7}},
        // Alpha 255 with one translucent value: the top threshold lies halfway to 255.
        {"six-point near opaque",
         {227, 228, 255, 255, 227, 228, 255, 255, 227, 228, 255, 255, 227, 228, 255, 255},
         227,
         228,
         {0, 1, 7, 7, 0, 1, 7, 7, 0, 1, 7, 7, 0, 1, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Argb> pixels;
        for (std::uint8_t a : c.alphas)
            pixels.push_back(Argb(a, 10, 20, 30));
        DdsImage dds;
        encodeDxt5(pictureOf(4, 4, pixels), dds);
        const std::uint8_t* block = dds.data.bytes().data();
        EXPECT_EQ(block[0], c.byte0);
        EXPECT_EQ(block[1], c.byte1);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(alphaIndexOf(block, k), c.indices[k]) << "pixel " << k;
    }
}

TEST(EncodeDxt5, ColourIndicesFollowThePackedKey) {
    // Only red varies: key = red, range 0..240, step 40.
    std::vector<Argb> reds;
    // The four levels are 0, 80, 160 and 240, so the thresholds fall at 40, 120 and 200. Each one
    // is tested with the value just below it and the value on it, and a value on the threshold
    // takes the upper level.
    const std::uint8_t red[16] = {0, 39, 40, 119, 120, 199, 200, 240, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint8_t r : red)
        reds.push_back(Argb(r, 0, 0));
    DdsImage dds;
    encodeDxt5(pictureOf(4, 4, reds), dds);
    const std::uint8_t* block = dds.data.bytes().data();
    // The low key comes first: 0x0000, then 240 as 565 red, which is 30 << 11 = 0xF000. With the
    // endpoints in this order, index 2 is the level nearer black and index 3 the one nearer red.
    EXPECT_EQ(Bytes(block + 8, block + 12), (Bytes{0x00, 0x00, 0x00, 0xF0}));
    const std::uint32_t expected[16] = {0, 0, 2, 2, 3, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(colourIndexOf(block, k), expected[k]) << "pixel " << k;

    // Blue outweighs red in the key: blue 8 is "above" red 255. Transparent pixels do not widen
    // the range but still get an index.
    std::vector<Argb> mixed(16, Argb{});
    mixed[0] = Argb(255, 0, 0);
    mixed[1] = Argb(0, 0, 8);
    mixed[2] = Argb(0, 255, 255, 255);
    encodeDxt5(pictureOf(4, 4, mixed), dds);
    // The second encode writes dds.data anew, so the pointer taken before it must not be reused.
    block = dds.data.bytes().data();
    // 0xF800 is the red pixel as the low endpoint and 0x0001 is blue 8 as the high one. Had the
    // transparent white pixel counted, the high endpoint would have been 0xFFFF.
    EXPECT_EQ(Bytes(block + 8, block + 12), (Bytes{0x00, 0xF8, 0x01, 0x00}));
    EXPECT_EQ(colourIndexOf(block, 0), 0u);
    EXPECT_EQ(colourIndexOf(block, 1), 1u);
    // Transparent white has a key beyond the high endpoint and takes that endpoint's index; the
    // empty pixel below lies under the low endpoint and takes index 0.
    EXPECT_EQ(colourIndexOf(block, 2), 1u);
    EXPECT_EQ(colourIndexOf(block, 3), 0u);
}

TEST(EncodeDxt5, PadsToWholeBlocksAndRoundTripsExactColours) {
    // Colours whose low bits are zero survive 565 exactly, and with two colours per block every
    // pixel lands on an endpoint.
    const Argb a(248, 0, 0), b(0, 252, 248), c(8, 4, 8);
    const std::uint32_t width = 7, height = 5;
    std::vector<Argb> pixels;
    for (std::uint32_t r = 0; r < height; ++r) {
        for (std::uint32_t col = 0; col < width; ++col) {
            // Columns 0 to 3 hold only a and b, and columns 4 to 6 only c, so no block sees more
            // than two visible colours. The diagonal of empty pixels mixes alpha 0 with 255, both
            // of which the block can store exactly.
            pixels.push_back((r + col) % 3 == 0 ? Argb{} : (col < 4 ? ((r * col) % 2 ? a : b) : c));
        }
    }
    const PixelMatrix picture = pictureOf(width, height, pixels);
    DdsImage dds;
    encodeDxt5(picture, dds);
    EXPECT_EQ(dds.width(), 8u);
    EXPECT_EQ(dds.height(), 8u);
    // 7 × 5 pads to 8 × 8, which is four blocks of 16 bytes.
    EXPECT_EQ(dds.linearSize(), 64u);
    EXPECT_EQ(dds.data.length(), 64u);

    const PixelMatrix back = decoded(dds);
    ASSERT_EQ(back.width(), 8u);
    ASSERT_EQ(back.height(), 8u);
    for (std::uint32_t r = 0; r < 8; ++r) {
        for (std::uint32_t col = 0; col < 8; ++col) {
            // Pixels added by the padding have to come back transparent.
            const Argb want = r < height && col < width ? picture.at(r, col) : Argb{};
            const Argb got = back.at(r, col);
            EXPECT_EQ(got.alpha, want.alpha) << r << "," << col;
            // The colour under alpha 0 is not preserved: such a pixel gets whichever endpoint its
            // key falls to, so only its alpha is compared.
            if (want.alpha != 0) {
                EXPECT_EQ(got, want) << r << "," << col;
            }
        }
    }
}

TEST(EncodeDxt5, EmptyPictureGivesAnEmptyTexture) {
    DdsImage dds;
    // Filled beforehand so that the last check proves the encoder clears leftover extra bytes,
    // even when there is nothing to encode.
    dds.extra = ByteStream::fromText("old");
    encodeDxt5(PixelMatrix{}, dds);
    EXPECT_EQ(dds.width(), 0u);
    EXPECT_EQ(dds.height(), 0u);
    EXPECT_EQ(dds.linearSize(), 0u);
    EXPECT_EQ(dds.data.length(), 0u);
    EXPECT_EQ(dds.extra.length(), 0u);
}

// ---- decoder ----------------------------------------------------------------------------------

constexpr Argb kRed(248, 0, 0), kBlue(0, 0, 248);

TEST(DecodeDds, Dxt1FourAndThreeColourTables) {
    struct Case {
        const char* name;
        Bytes block;
        std::array<Argb, 4> table;
    };
    // The order of the endpoints selects the table. With c0 > c1, entries 2 and 3 are thirds,
    // rounded down: (2 * 248 + 0) / 3 = 165 and (248 + 2 * 0) / 3 = 82. Otherwise entry 2 is the
    // plain average, (0 + 248) / 2 = 124, and entry 3 is transparent. 0xE4 is 11 10 01 00 in
    // binary, read from the low end.
    const Case cases[] = {
        {"c0 > c1",
         {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4},
         {kRed, kBlue, Argb(165, 0, 82), Argb(82, 0, 165)}},
        {"c0 == c1 is three-colour",
         {0xE0, 0x07, 0xE0, 0x07, 0xE4, 0xE4, 0xE4, 0xE4},
         {Argb(0, 252, 0), Argb(0, 252, 0), Argb(0, 252, 0), Argb{}}},
        {"c0 < c1 is three-colour",
         {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4},
         {kBlue, kRed, Argb(124, 0, 124), Argb{}}},
        // Widening leaves the low bits zero: white 565 is 248, 252, 248.
        {"white and black",
         {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4},
         {Argb(248, 252, 248), Argb(0, 0, 0), Argb(165, 168, 165), Argb(82, 84, 82)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelMatrix m = decoded(textureOf(kFourCcDxt1, 4, 4, c.block));
        // Index word 0xE4 per row: columns use entries 0, 1, 2, 3.
        for (std::uint32_t r = 0; r < 4; ++r) {
            for (std::uint32_t col = 0; col < 4; ++col)
                EXPECT_EQ(m.at(r, col), c.table[col]);
        }
    }
}

TEST(DecodeDds, Dxt3TakesNibbleAlphasAndAlwaysFourColours) {
    // Nibbles of pixels 0..3: 0, 15, 1, 2; then 3, 4, ... for the rest.
    const Bytes block = {0xF0, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED,  // alpha
                         0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    const PixelMatrix m = decoded(textureOf(kFourCcDxt3, 4, 4, block));
    // c0 is 0x001F, below c1 at 0xF800. In DXT1 that order would make entry 3 transparent; here it
    // must remain a blend of both endpoints.
    const std::array<Argb, 4> table = {kBlue, kRed, Argb(82, 0, 165), Argb(165, 0, 82)};
    const std::uint8_t nibble[16] = {0, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int k = 0; k < 16; ++k) {
        Argb want = table[k % 4];
        // Multiplying by 17 spreads 0..15 evenly over 0..255: 1 becomes 17 and 15 becomes 255.
        // Within a byte the low nibble belongs to the earlier pixel, so 0xF0 gives 0 and then 15.
        want.alpha = static_cast<std::uint8_t>(nibble[k] * 17);
        EXPECT_EQ(m.at(k / 4, k % 4), want) << "pixel " << k;
    }
}

TEST(DecodeDds, Dxt5AlphaTables) {
    // Pixels k and k + 8 use alpha index k; the colour half is opaque white (c0 > c1).
    const auto blockWith = [](std::uint8_t a0, std::uint8_t a1, std::uint64_t indexBits) {
        Bytes block = {a0, a1};
        for (int i = 0; i < 6; ++i)
            block.push_back(static_cast<std::uint8_t>(indexBits >> (8 * i)));
        for (std::uint8_t b : {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
            block.push_back(b);
        return block;
    };
    std::uint64_t ramp = 0;
    for (int k = 0; k < 16; ++k)
        ramp |= static_cast<std::uint64_t>(k % 8) << (3 * k);
    struct Case {
        const char* name;
        Bytes block;
        std::array<std::uint8_t, 8> alphas;
    };
    // Blends are rounded down. With 200 > 11, entry 2 is (6 * 200 + 11) / 7 = 173. With 11 < 200
    // there are only four blends, entry 2 being (4 * 11 + 200) / 5 = 48, and entries 6 and 7 are
    // fixed at 0 and 255.
    const Case cases[] = {
        {"eight-point", blockWith(200, 11, ramp), {200, 11, 173, 146, 119, 92, 65, 38}},
        {"six-point", blockWith(11, 200, ramp), {11, 200, 48, 86, 124, 162, 0, 255}},
        {"0 and 255, all index 7",
         blockWith(0, 255, 0xFFFFFFFFFFFF),
         {255, 255, 255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelMatrix m = decoded(textureOf(kFourCcDxt5, 4, 4, c.block));
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(m.at(k / 4, k % 4), Argb(c.alphas[k % 8], 248, 252, 248)) << "pixel " << k;
        }
    }
}

// A DXT1 block of one solid colour (index 0 everywhere).
Bytes solidDxt1(std::uint16_t c565) {
    return {
        static_cast<std::uint8_t>(c565), static_cast<std::uint8_t>(c565 >> 8), 0, 0, 0, 0, 0, 0};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(DecodeDds, BlocksLieInRowMajorOrderAndEdgeBlocksAreCut) {
    // Four blocks: red, green, blue, white. A 6 × 5 picture still has 2 × 2 blocks in the file,
    // of which the right and bottom ones are cut to the picture.
    const Bytes blocks =
        concat({solidDxt1(0xF800), solidDxt1(0x07E0), solidDxt1(0x001F), solidDxt1(0xFFFF)});
    const Argb colour[4] = {kRed, Argb(0, 252, 0), kBlue, Argb(248, 252, 248)};
    // All three sizes round up to 2 × 2 blocks, so the same 32 bytes serve each of them. At width
    // 5 the right-hand blocks contribute a single column.
    for (const auto& [width, height] : {std::pair{8u, 8u}, std::pair{6u, 5u}, std::pair{5u, 8u}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const PixelMatrix m = decoded(textureOf(kFourCcDxt1, width, height, blocks));
        ASSERT_EQ(m.width(), width);
        ASSERT_EQ(m.height(), height);
        for (std::uint32_t r = 0; r < height; ++r) {
            for (std::uint32_t c = 0; c < width; ++c) {
                // Two blocks per row: pixel (4, 5) belongs to block 1 * 2 + 1 = 3, the white one.
                EXPECT_EQ(m.at(r, c), colour[(r / 4) * 2 + c / 4]) << r << "," << c;
            }
        }
    }
    // Below one block in both directions the one block is cut to 3 × 2.
    const PixelMatrix small = decoded(textureOf(kFourCcDxt1, 3, 2, solidDxt1(0xF800)));
    for (const Argb& p : small.pixels())
        EXPECT_EQ(p, kRed);
}

TEST(DecodeDds, ShortDataDecodesThePresentBlocksOnly) {
    // 8 × 8 DXT5 needs four blocks; two and a half are there.
    Bytes blocks;
    for (int b = 0; b < 2; ++b) {
        for (std::uint8_t x : {255, 255, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0}) {
            blocks.push_back(x);
        }
    }
    // Half a block. These bytes must not be decoded, so the third block stays empty just like the
    // fourth.
    blocks.insert(blocks.end(), 8, 0xAB);
    DdsImage dds = textureOf(kFourCcDxt5, 8, 8, blocks);
    // textureOf stored 40, the bytes present. 64 is what a complete 8 × 8 texture takes, so the
    // header now promises more than the data holds.
    dds.header[kDdsWordLinearSize] = 64;
    const PixelMatrix m = decoded(dds);
    ASSERT_EQ(m.width(), 8u);
    for (std::uint32_t r = 0; r < 8; ++r) {
        for (std::uint32_t c = 0; c < 8; ++c) {
            // Two blocks fill the top block row, rows 0 to 3; everything below has no complete
            // block and is left empty.
            EXPECT_EQ(m.at(r, c), r < 4 ? kRed : Argb{}) << r << "," << c;
        }
    }
    // No data at all: the right size, all empty.
    const PixelMatrix none = decoded(textureOf(kFourCcDxt1, 12, 4, {}));
    EXPECT_EQ(none.width(), 12u);
    for (const Argb& p : none.pixels())
        EXPECT_EQ(p, Argb{});
}

TEST(DecodeDds, RefusesUnknownCodesAndOversizedPictures) {
    struct Case {
        const char* name;
        std::uint32_t fourCc, width, height;
    };
    // The size cases carry a known code, so only their dimensions can cause the refusal. 65536 *
    // 65536 is 2^32, which wraps to 0 in 32-bit arithmetic and would then pass for an empty
    // picture.
    const Case cases[] = {
        {"DXT2", 0x32545844, 4, 4},
        {"no code", 0, 4, 4},
        {"BC7 in DX10", 0x30315844, 4, 4},
        {"too wide", kFourCcDxt1, 0xFFFFFFFC, 4},
        {"too many pixels", kFourCcDxt5, 65536, 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelMatrix m;
        EXPECT_FALSE(decodeDds(textureOf(c.fourCc, c.width, c.height, Bytes(16, 0)), m));
        EXPECT_TRUE(m.isEmpty());
    }
    // A matrix that held another picture is replaced, not overrun.
    PixelMatrix reused = pictureOf(2, 2, {kRed, kRed, kRed, kRed});
    ASSERT_TRUE(decodeDds(
        textureOf(kFourCcDxt1, 8, 4, concat({solidDxt1(0x001F), solidDxt1(0x001F)})), reused));
    EXPECT_EQ(reused.width(), 8u);
    EXPECT_EQ(reused.at(3, 7), kBlue);
}

// ---- file form --------------------------------------------------------------------------------

ByteStream fileOf(const DdsImage& dds) {
    ByteStream s;
    writeDds(dds, s);
    return s;
}

TEST(ParseDds, RoundTripKeepsHeaderDataAndExtra) {
    DdsImage dds = textureOf(kFourCcDxt1, 4, 4, solidDxt1(0xF800));
    dds.header[9] = 0xDEADBEEF;  // reserved words survive
    dds.extra = ByteStream::fromBytes(Bytes{1, 2, 3, 4, 5});
    const ByteStream file = fileOf(dds);
    // The header, one DXT1 block and the extra bytes follow one another with no padding between
    // them.
    ASSERT_EQ(file.length(), 128u + 8 + 5);

    DdsImage parsed;
    EXPECT_TRUE(parseDds(file, parsed));
    EXPECT_EQ(parsed.header, dds.header);
    EXPECT_EQ(bytesOf(parsed.data), solidDxt1(0xF800));
    EXPECT_EQ(bytesOf(parsed.extra), (Bytes{1, 2, 3, 4, 5}));
    // Writing the parsed texture again has to reproduce the file byte for byte, the reserved word
    // included.
    EXPECT_EQ(bytesOf(fileOf(parsed)), bytesOf(file));
}

TEST(ParseDds, ExtraIsCappedAtTheMainImageSize) {
    DdsImage dds = textureOf(kFourCcDxt1, 4, 4, solidDxt1(0xF800));
    dds.extra = ByteStream::fromBytes(Bytes(20, 7));  // e.g. mip-maps, longer than allowed
    DdsImage parsed;
    ASSERT_TRUE(parseDds(fileOf(dds), parsed));
    // The main image is one 8-byte DXT1 block, so 8 of the 20 extra bytes are kept and the other
    // 12 are dropped.
    EXPECT_EQ(bytesOf(parsed.extra), Bytes(8, 7));
}

TEST(ParseDds, BadHeadersAreReportedButStillParsed) {
    struct Case {
        const char* name;
        std::uint32_t word, value;
    };
    // Each case alters a single header word and leaves the others valid, so the failure can be
    // traced to that word.
    const Case cases[] = {
        {"magic", kDdsWordMagic, 0x20534445},
        {"header size", kDdsWordHeaderSize, 128},
        {"flags with mip-map count", kDdsWordFlags, 0xA1007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DdsImage dds = textureOf(kFourCcDxt1, 4, 4, solidDxt1(0xF800));
        dds.header[c.word] = c.value;
        DdsImage parsed;
        // A false result reports an unexpected header; it does not mean the output is unset.
        // Header and data are still filled in, and callers may go on to use them.
        EXPECT_FALSE(parseDds(fileOf(dds), parsed));
        EXPECT_EQ(parsed.header, dds.header);
        EXPECT_EQ(bytesOf(parsed.data), solidDxt1(0xF800));
    }
}

TEST(ParseDds, ShortInputLeavesMissingPartsEmpty) {
    const DdsImage dds = textureOf(kFourCcDxt5, 8, 8, Bytes(64, 0x5A));
    const Bytes file = bytesOf(fileOf(dds));

    DdsImage parsed;
    // The same object is parsed into three times below, so each parse also has to clear what the
    // one before it left behind.
    parsed.extra = ByteStream::fromText("stale");
    // Cut inside the header: the words that are there, zero after them, no data.
    EXPECT_TRUE(parseDds(ByteStream::fromBytes(std::span(file).first(14)), parsed));
    EXPECT_EQ(parsed.header[kDdsWordFlags], kDdsFlags);
    EXPECT_EQ(parsed.header[kDdsWordHeight], 0u);
    EXPECT_EQ(parsed.data.length(), 0u);
    EXPECT_EQ(parsed.extra.length(), 0u);

    // Cut inside the data: the data is shorter and decodes the blocks it holds.
    EXPECT_TRUE(parseDds(ByteStream::fromBytes(std::span(file).first(128 + 40)), parsed));
    EXPECT_EQ(parsed.data.length(), 40u);
    PixelMatrix m;
    EXPECT_TRUE(decodeDds(parsed, m));

    // Empty input has no magic word, so it is reported as bad, and the header from the previous
    // parse is reset to zero.
    EXPECT_FALSE(parseDds(ByteStream{}, parsed));
    EXPECT_EQ(parsed.header, (std::array<std::uint32_t, 32>{}));
}

// ---- files from an independent encoder ------------------------------------------------------

// Decodes pixel (x, y) of a texture straight from the rules, one pixel at a time.
Argb referencePixel(const DdsImage& dds, std::uint32_t x, std::uint32_t y) {
    const bool dxt1 = dds.fourCc() == kFourCcDxt1;
    const std::uint32_t blockBytes = dxt1 ? 8 : 16;
    // Rounded up, so a width of 13 gives 4 block columns. Pixel x = 5, y = 9 then lies in block 2
    // * 4 + 1 = 9 and is pixel 1 * 4 + 1 = 5 within it.
    const std::uint32_t blockColumns = (dds.width() + 3) / 4;
    const std::uint8_t* b = dds.data.bytes().data() + ((y / 4) * blockColumns + x / 4) * blockBytes;
    const int k = static_cast<int>((y % 4) * 4 + x % 4);
    const std::uint8_t* colour = dxt1 ? b : b + 8;

    const std::uint32_t c[2] = {colour[0] | std::uint32_t{colour[1]} << 8,
                                colour[2] | std::uint32_t{colour[3]} << 8};
    const std::uint32_t index = (colour[4 + k / 4] >> (2 * (k % 4))) & 3;
    std::uint32_t rgb[2][3];
    for (int e = 0; e < 2; ++e) {
        // Channels are widened by shifting alone, leaving the low bits zero, to agree with
        // decodeDds: 31 becomes 248, not 255.
        rgb[e][0] = (c[e] >> 11) << 3;
        rgb[e][1] = ((c[e] >> 5) & 63) << 2;
        rgb[e][2] = (c[e] & 31) << 3;
    }
    std::uint32_t out[3];
    std::uint32_t alpha = 255;
    // Only DXT1 looks at the order of the endpoints; the other two formats use four colours
    // regardless.
    const bool four = !dxt1 || c[0] > c[1];
    for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t p = rgb[0][ch], q = rgb[1][ch];
        const std::uint32_t mixes[4] = {p, q, four ? (2 * p + q) / 3 : (p + q) / 2,
                                        four ? (p + 2 * q) / 3 : 0};
        out[ch] = mixes[index];
    }
    if (!four && index == 3) alpha = 0;
    if (dds.fourCc() == kFourCcDxt3) {
        alpha = ((b[k / 2] >> (4 * (k % 2))) & 15) * 17;
    } else if (dds.fourCc() == kFourCcDxt5) {
        const std::uint32_t a0 = b[0], a1 = b[1];
        std::uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= static_cast<std::uint64_t>(b[2 + i]) << (8 * i);
        const std::uint32_t ai = (bits >> (3 * k)) & 7;
        // Indices 0 and 1 name the endpoints themselves in both forms, so they are settled before
        // the order of a0 and a1 is considered.
        if (ai < 2) {
            alpha = ai == 0 ? a0 : a1;
        } else if (a0 > a1) {
            alpha = ((8 - ai) * a0 + (ai - 1) * a1) / 7;
        } else {
            // 6 and 7 are handled before the blend because 6 - ai would wrap around for ai = 7 in
            // unsigned arithmetic.
            alpha = ai == 6 ? 0 : ai == 7 ? 255 : ((6 - ai) * a0 + (ai - 1) * a1) / 5;
        }
    }
    return Argb(static_cast<std::uint8_t>(alpha), static_cast<std::uint8_t>(out[0]),
                static_cast<std::uint8_t>(out[1]), static_cast<std::uint8_t>(out[2]));
}

// Colours along one line per block (so a DXT block can hold them), a transparent hole and a
// translucent band; 13 × 10 so that edge blocks are cut in both directions.
PixelMatrix testPicture() {
    const std::uint32_t width = 13, height = 10;
    PixelMatrix m;
    m.allocate(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // t reaches at most 2 * 12 + 3 * 9 = 51, so the channels stay within a byte: red up to
            // 204, green down to 102, blue up to 122.
            const std::uint32_t t = 2 * x + 3 * y;
            // Exactly one whole block. Alpha elsewhere never drops below 255 - 9 * 12 = 147, so
            // alpha 0 in the picture identifies the hole.
            const bool hole = x >= 4 && x < 8 && y >= 4 && y < 8;
            const std::uint32_t alpha = hole ? 0 : (y < 2 ? 255 : 255 - 9 * x);
            m.push(Argb(static_cast<std::uint8_t>(alpha), static_cast<std::uint8_t>(4 * t),
                        static_cast<std::uint8_t>(255 - 3 * t),
                        static_cast<std::uint8_t>(20 + 2 * t)));
        }
    }
    return m;
}

TEST(DecodeDds, FilesFromNvcompressDecodeByTheRules) {
#ifdef _WIN32
    GTEST_SKIP() << "the tool is called through a POSIX shell";
#endif
    // The tool is optional: without it the test counts as skipped, not failed.
    if (!onPath("nvcompress")) GTEST_SKIP() << "nvcompress not installed";
    const test::TempDir dir;
    const PixelMatrix picture = testPicture();
    ASSERT_TRUE(writePng(picture, dir.file("in.png")));

    struct Case {
        const char* option;
        std::uint32_t fourCc;
        bool alpha;  // whether the format keeps the picture's alpha
    };
    for (const Case& c : {Case{"-bc1", kFourCcDxt1, false}, Case{"-bc1a", kFourCcDxt1, true},
                          Case{"-bc2", kFourCcDxt3, true}, Case{"-bc3", kFourCcDxt5, true}}) {
        SCOPED_TRACE(c.option);
        // Skips the leading dash, so "-bc1" writes to bc1.dds and each format has its own file.
        const std::string out = dir.file(std::string(c.option + 1) + ".dds");
        // The paths are quoted for the shell, and the tool's output is discarded, leaving its exit
        // status as the only sign of failure.
        const std::string command = std::string("nvcompress -nomips ") + c.option + " '" +
                                    dir.file("in.png") + "' '" + out + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ByteStream file;
        ASSERT_TRUE(file.loadFromFile(out));
        DdsImage dds;
        ASSERT_TRUE(parseDds(file, dds));
        ASSERT_EQ(dds.fourCc(), c.fourCc);
        PixelMatrix m;
        ASSERT_TRUE(decodeDds(dds, m));
        // These files carry the real 13 × 10 size in the header, whereas encodeDxt5 writes the
        // padded size, so this also exercises cut edge blocks.
        ASSERT_EQ(m.width(), picture.width());
        ASSERT_EQ(m.height(), picture.height());

        // Makes sure the "-bc1a" run really met transparent DXT1 pixels; without any, the
        // comparison with the reference would say nothing about that table entry.
        bool sawThreeColourTransparency = false;
        for (std::uint32_t y = 0; y < m.height(); ++y) {
            for (std::uint32_t x = 0; x < m.width(); ++x) {
                const Argb got = m.at(y, x);
                // Must match exactly, since both sides decode the same bytes. The looser checks
                // below compare with the source picture and allow for compression loss; they would
                // catch an error shared by both decoders, such as swapped rows and columns.
                EXPECT_EQ(got, referencePixel(dds, x, y)) << x << "," << y;
                // And the texture shows the picture: the right place, roughly the right colour.
                const Argb want = picture.at(y, x);
                // Converting to std::string compares the text; two const char pointers would be
                // compared by address.
                if (c.option == std::string("-bc1a")) {
                    sawThreeColourTransparency |= got.alpha == 0;
                    // One-bit alpha: the hole is transparent, the rest opaque.
                    EXPECT_EQ(got.alpha, want.alpha == 0 ? 0 : 255) << x << "," << y;
                } else if (c.alpha) {
                    EXPECT_NEAR(got.alpha, want.alpha, 20) << x << "," << y;
                }
                // Colour is compared only where the source is fully opaque, that is in the top two
                // rows and in column 0.
                if (want.alpha == 255) {
                    EXPECT_NEAR(got.red, want.red, 24) << x << "," << y;
                    EXPECT_NEAR(got.green, want.green, 24) << x << "," << y;
                    EXPECT_NEAR(got.blue, want.blue, 24) << x << "," << y;
                }
            }
        }
        if (c.option == std::string("-bc1a")) {
            EXPECT_TRUE(sawThreeColourTransparency);
        }
    }
}

}  // namespace
}  // namespace vantor
