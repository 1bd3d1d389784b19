/*
 * Tests reading and writing PNG pictures, against a folder of known images and against files built
 * or damaged in memory. Damaged input starts from a good image: the chunk helpers find a chunk, a
 * few bytes are changed, and the CRC is recomputed where the test aims at a check that lies behind
 * the CRC. Several reads that must fail begin with a filled matrix, so that one left untouched is
 * noticed. Writes are checked by reading the file back and by listing the folder for leftovers.
 * The listing of the suite folder also decides which parameterised tests exist.
 */
#include "codecs/png_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#endif
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace vantor {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Argb and not in the unnamed one below. The channels go through int because a stream would
// print an 8-bit value as a character.
void PrintTo(const Argb& c, std::ostream* os) {
    *os << "argb(" << int{c.alpha} << ", " << int{c.red} << ", " << int{c.green} << ", "
        << int{c.blue} << ")";
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kSuite = VANTOR_TEST_DATA "/pngsuite";

// A file that cannot be opened gives an empty vector, the same as an empty file; callers that care
// must check for it.
Bytes loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A PNG of the suite; empty, with a failure naming the file, when it is missing.
Bytes suiteBytes(const std::string& stem) {
    const std::string path = kSuite + "/" + stem + ".png";
    Bytes bytes = loadFile(path);
    if (bytes.empty()) ADD_FAILURE() << "test data missing: " << path;
    return bytes;
}

// Replaces an existing file. The stream is a temporary, so it is flushed and closed at the end of
// the statement and a test can read the file right after the call.
void saveFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Lists subfolders as well as files, by bare name. With the error code a missing folder gives an
// empty list instead of an exception, and sorting makes the result independent of the order in
// which the file system returns entries.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Cuts the four characters of ".png", so "basn3p08.png" becomes "basn3p08". A missing suite folder
// gives no stems.
std::vector<std::string> suiteImages() {
    std::vector<std::string> stems;
    for (const auto& name : filesIn(kSuite)) {
        if (name.ends_with(".png")) stems.push_back(name.substr(0, name.size() - 4));
    }
    return stems;
}

// The files (and on Windows every handle) the process holds open.
std::size_t openDescriptors() {
#ifdef _WIN32
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return handles;
#else
    // The listing itself needs a descriptor, which is counted too. That does no harm as long as
    // two results of this function are compared with each other.
    return filesIn("/proc/self/fd").size();
#endif
}

// PNG stores its integers with the most significant byte first: 00 00 00 20 is 32. Widening before
// the shift keeps a top byte of 0x80 or more from overflowing a signed int. The caller must make
// sure that four bytes exist at the offset.
std::uint32_t bigEndian(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void putBigEndian(Bytes& b, std::size_t at, std::uint32_t v) {
    // The shifts are 24, 16, 8 and 0, so 33 is stored as 00 00 00 21.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Offset of the first chunk of the given type (its length field); the file must have one.
std::size_t chunkAt(const Bytes& png, const char* type) {
    // The signature takes the first 8 bytes. Each step then skips length, type and CRC, 12 bytes
    // together, plus the data: from IHDR at 8 with its 13 data bytes to the next chunk at 33.
    std::size_t at = 8;
    while (std::memcmp(&png[at + 4], type, 4) != 0)
        at += 12 + bigEndian(png, at);
    return at;
}

// Recomputes the CRC of the chunk at `at` after its data was changed on purpose.
void fixCrc(Bytes& png, std::size_t at) {
    // The CRC covers the type and the data but not the length field, hence the start at offset 4
    // and the 4 extra bytes. The length field must already be right, since it also tells where the
    // CRC is stored.
    const std::uint32_t length = bigEndian(png, at);
    putBigEndian(png, at + 8 + length,
                 static_cast<std::uint32_t>(crc32(0, &png[at + 4], length + 4)));
}

// A PNG assembled chunk by chunk around the given raw (unfiltered, filter byte 0) row data.
Bytes assemblePng(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                  std::uint8_t colourType, const Bytes& palette, const Bytes& rows) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk. The buffer grows first, since the writes below need the space to exist,
    // and the CRC comes last because it is computed from the length, type and data already in
    // place.
    const auto addChunk = [&png](const char* type, const Bytes& data) {
        const std::size_t at = png.size();
        png.resize(at + 12 + data.size());
        putBigEndian(png, at, static_cast<std::uint32_t>(data.size()));
        std::memcpy(&png[at + 4], type, 4);
        std::copy(data.begin(), data.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        fixCrc(png, at);
    };
    // Bytes 10 to 12 stay zero: the standard compression method, the standard filter method and no
    // interlacing.
    Bytes header(13);
    putBigEndian(header, 0, width);
    putBigEndian(header, 4, height);
    header[8] = depth;
    header[9] = colourType;
    addChunk("IHDR", header);
    if (!palette.empty()) addChunk("PLTE", palette);
    // compressBound gives the worst-case size, so compress2 cannot run out of room. It takes the
    // capacity in packedSize and returns the used length there, to which the buffer is then cut.
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
    packed.resize(packedSize);
    addChunk("IDAT", packed);
    addChunk("IEND", {});
    return png;
}

// Gives a repeatable picture whose neighbouring pixels differ: pixel 0 is argb(0, 1, 50, 90) and
// pixel 1 is argb(1, 8, 50, 91). The alpha wraps after 255, so it takes at least 256 pixels to see
// each alpha value.
PixelMatrix sampleImage(std::uint32_t width, std::uint32_t height) {
    PixelMatrix m;
    m.allocate(width, height);
    std::uint32_t n = 0;
    for (Argb& p : m.pixels()) {
        // Every alpha value occurs, and fully transparent pixels carry colour.
        p = Argb(static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 7 + 1),
                 static_cast<std::uint8_t>(n / 3 + 50), static_cast<std::uint8_t>(n ^ 0x5A));
        ++n;
    }
    return m;
}

// The sizes are compared as well, because a 2 x 8 and a 4 x 4 picture hold equally many pixels.
// Colour under zero alpha counts as a difference too.
bool samePixels(const PixelMatrix& a, const PixelMatrix& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
}

// --- reading: every image of the suite, by its file name ---

class PngSuiteFile : public testing::TestWithParam<std::string> {};

TEST_P(PngSuiteFile, ColourImagesReadAndGreyscaleIsRejected) {
    const std::string stem = GetParam();
    // Names end in colour type, sample kind and bit depth: basn3p08, ftbbn2c16, ibasn6a16.
    const char colourType = stem[stem.size() - 4];
    const std::string path = kSuite + "/" + stem + ".png";

    // Starts filled, so the check for an empty matrix after a refusal proves that the reader
    // cleared it.
    PixelMatrix image = sampleImage(2, 2);
    const bool read = readPng(path, image);
    PixelMatrix fromBytes;
    EXPECT_EQ(readPngBytes(loadFile(path), fromBytes), read);
    EXPECT_TRUE(samePixels(image, fromBytes));

    // Colour type 0 is greyscale and 4 is greyscale with alpha. Both must be refused, with nothing
    // left in the matrix.
    if (colourType == '0' || colourType == '4') {
        EXPECT_FALSE(read);
        EXPECT_TRUE(image.isEmpty());
        return;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(image.width(), 32u);
    EXPECT_EQ(image.height(), 32u);
    EXPECT_EQ(image.cursor(), 0u);
    // The i-prefixed files are interlaced copies of the plain ones.
    if (stem[0] == 'i' && fs::exists(kSuite + "/" + stem.substr(1) + ".png")) {
        // For "ibasn3p08" the twin is "basn3p08". Equal pixels show that the interlaced passes
        // were put back in their places.
        PixelMatrix twin;
        ASSERT_TRUE(readPng(kSuite + "/" + stem.substr(1) + ".png", twin));
        EXPECT_TRUE(samePixels(image, twin));
    }
}

// The stem becomes the test's name, so a failure names its image. GoogleTest accepts only letters,
// digits and underscores there, which also binds the names of images added to the folder.
INSTANTIATE_TEST_SUITE_P(All, PngSuiteFile, testing::ValuesIn(suiteImages()),
                         [](const auto& info) { return info.param; });

// Without the folder there are no stems and so no PngSuiteFile tests to fail; this test makes the
// gap visible.
TEST(PngRead, SuiteIsPresent) {
    EXPECT_GE(suiteImages().size(), 50u) << "the PNG suite is missing from " << kSuite;
}

// Fixed colours catch what a round trip cannot, such as two channels swapped the same way in
// reading and in writing. Rows and columns count from 0, so 31 is the last of 32.
TEST(PngRead, KnownPixels) {
    struct Case {
        const char* file;
        std::uint32_t row, column;
        Argb expected;
    };
    const Case cases[] = {
        {"basn2c08", 0, 31, Argb(255, 255, 255, 224)},  // RGB 8-bit
        {"basn2c08", 15, 16, Argb(255, 255, 15, 255)},
        {"basn2c16", 0, 1, Argb(255, 247, 255, 0)},  // RGB 16-bit: high bytes
        {"basn2c16", 31, 30, Argb(255, 8, 0, 247)},
        {"basn3p01", 0, 0, Argb(255, 238, 255, 34)},  // 1-bit palette
        {"basn3p01", 0, 31, Argb(255, 34, 102, 255)},
        {"basn3p08", 0, 4, Argb(255, 1, 2, 0)},
        {"basn3p08", 31, 15, Argb(255, 253, 255, 254)},
        {"basn6a08", 15, 16, Argb(131, 32, 255, 4)},
        {"basn6a08", 0, 0, Argb(0, 255, 0, 8)},  // transparent, colour kept
        {"basn6a16", 1, 2, Argb(16, 247, 255, 0)},
        {"basn6a16", 30, 29, Argb(16, 8, 0, 247)},
        {"ftbbn3p08", 0, 0, Argb(0, 255, 255, 255)},  // palette entry made transparent by tRNS
        {"ftbbn3p08", 3, 15, Argb(255, 100, 86, 89)},
        {"ftp0n3p08", 3, 15, Argb(255, 100, 86, 89)},  // same palette without tRNS
        {"ftbrn2c08", 0, 0, Argb(0, 255, 255, 255)},   // RGB colour named by tRNS
        {"ftbrn2c08", 15, 16, Argb(255, 159, 159, 159)},
        {"ftbbn2c16", 0, 0, Argb(0, 255, 255, 255)},  // 16-bit tRNS colour
        {"ibasn6a16", 15, 16, Argb(247, 0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PixelMatrix image;
        ASSERT_TRUE(readPng(kSuite + "/" + c.file + ".png", image));
        EXPECT_EQ(image.at(c.row, c.column), c.expected) << c.row << "," << c.column;
    }
}

// Neither an alpha channel nor a tRNS entry supplies alpha here, so the reader has to fill in 255
// itself.
TEST(PngRead, ImagesWithoutTransparencyAreOpaque) {
    for (const char* file : {"basn2c08", "basn2c16", "basn3p02", "basn3p08", "ftp0n3p08"}) {
        PixelMatrix image;
        ASSERT_TRUE(readPng(kSuite + "/" + file + ".png", image));
        EXPECT_TRUE(std::all_of(image.pixels().begin(), image.pixels().end(), [](Argb p) {
            return p.alpha == 255;
        })) << file;
    }
}

// --- reading damaged input ---

TEST(PngRead, DamagedFilesFailCleanly) {
    const Bytes good = suiteBytes("basn3p08");
    ASSERT_FALSE(good.empty());
    // The offsets are taken once from the good file. They hold for each case because each one
    // damages its own fresh copy.
    const std::size_t ihdr = chunkAt(good, "IHDR");
    const std::size_t idat = chunkAt(good, "IDAT");
    struct Case {
        const char* what;
        void (*damage)(Bytes&, std::size_t ihdr, std::size_t idat);
    };
    const Case cases[] = {
        {"signature byte 0", [](Bytes& b, std::size_t, std::size_t) { b[0] &= 0x7F; }},
        {"signature byte 7", [](Bytes& b, std::size_t, std::size_t) { b[7] = ' '; }},
        {"header CRC", [](Bytes& b, std::size_t h, std::size_t) { b[h + 8 + 13] ^= 1; }},
        {"colour type 1",
         [](Bytes& b, std::size_t h, std::size_t) {
             // The header data starts 8 bytes into the chunk, so offset 16 is the bit depth and 17
             // the colour type. With the CRC made right again, the refusal has to come from the
             // value and not from the checksum.
             b[h + 17] = 1;
             fixCrc(b, h);
         }},
        {"colour type 9",
         [](Bytes& b, std::size_t h, std::size_t) {
             b[h + 17] = 9;
             fixCrc(b, h);
         }},
        {"bit depth 0",
         [](Bytes& b, std::size_t h, std::size_t) {
             b[h + 16] = 0;
             fixCrc(b, h);
         }},
        {"bit depth 3",
         [](Bytes& b, std::size_t h, std::size_t) {
             b[h + 16] = 3;
             fixCrc(b, h);
         }},
        {"bit depth 99",
         [](Bytes& b, std::size_t h, std::size_t) {
             b[h + 16] = 99;
             fixCrc(b, h);
         }},
        {"one row more than the data holds",
         [](Bytes& b, std::size_t h, std::size_t) {
             // The height lies at data offset 4, which is chunk offset 12. The image has 32 rows,
             // so the data runs out one row early.
             putBigEndian(b, h + 12, 33);
             fixCrc(b, h);
         }},
        {"claims far more rows than the file can hold",
         [](Bytes& b, std::size_t h, std::size_t) {
             putBigEndian(b, h + 12, 30000);
             fixCrc(b, h);
         }},
        {"beyond the picture bound",
         [](Bytes& b, std::size_t h, std::size_t) {
             putBigEndian(b, h + 8, 10000);
             putBigEndian(b, h + 12, 10000);
             fixCrc(b, h);
         }},
        {"image data CRC", [](Bytes& b, std::size_t, std::size_t d) { b[d + 20] ^= 0x40; }},
        {"image data not deflate",
         [](Bytes& b, std::size_t, std::size_t d) {
             // The first data byte belongs to the zlib header, whose low four bits must be 8 for
             // deflate. 0xFF has 15 there, and since the CRC is right the decompressor is what
             // meets the error.
             b[d + 8] = 0xFF;
             fixCrc(b, d);
         }},
        {"image data missing",
         [](Bytes& b, std::size_t, std::size_t d) {
             // Removes the whole chunk, its 12 bytes of framing and its data, so the remaining
             // chunks still follow one another correctly.
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(d),
                     b.begin() + static_cast<std::ptrdiff_t>(d + 12 + bigEndian(b, d)));
         }},
    };

    test::TempDir dir;
    PixelMatrix known;
    // Proves that the undamaged file reads, so the refusals below are due to the damage.
    ASSERT_TRUE(readPngBytes(good, known));
    const std::size_t descriptors = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.damage(bad, ihdr, idat);
        PixelMatrix image = sampleImage(3, 3);
        EXPECT_FALSE(readPngBytes(bad, image));
        EXPECT_TRUE(image.isEmpty());
        saveFile(dir.file("bad.png"), bad);
        // Filled again, because the failed read from memory has just emptied it.
        image = sampleImage(3, 3);
        EXPECT_FALSE(readPng(dir.file("bad.png"), image));
        EXPECT_TRUE(image.isEmpty());
    }
    // Failed reads must close their files as well; a descriptor kept by one of the cases would
    // show in this count.
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(PngRead, PictureBeyondTheFileBoundIsRefused) {
    // 8193 x 8192 one-bit palette pixels: a complete, valid file of a few kilobytes whose
    // picture is one column over the bound.
    const std::uint32_t width = 8193, height = 8192;
    // Each row is a filter byte plus 1025 bytes, as 8193 bits need one byte more than 8192. The
    // zeros come to about 8.4 million bytes and compress to very little.
    const Bytes rows(std::size_t{height} * (1 + (width + 7) / 8), 0);
    const Bytes png = assemblePng(width, height, 1, 3, {10, 20, 30}, rows);
    ASSERT_FALSE(withinFileBound(width, height));
    PixelMatrix image;
    EXPECT_FALSE(readPngBytes(png, image));
    EXPECT_TRUE(image.isEmpty());

    // The same way, a picture inside the bound reads.
    const Bytes small =
        assemblePng(9, 2, 1, 3, {10, 20, 30, 40, 50, 60}, {0, 0x80, 0, 0, 0xFF, 0x80});
    ASSERT_TRUE(readPngBytes(small, image));
    // Row 0 holds 0x80 0x00 after its filter byte: the top bit gives pixel 0 index 1, and pixel 8,
    // the first bit of the second byte, gets index 0. In row 1 that byte is 0x80, so pixel 8 has
    // index 1.
    EXPECT_EQ(image.at(0, 0), Argb(40, 50, 60));
    EXPECT_EQ(image.at(0, 8), Argb(10, 20, 30));
    EXPECT_EQ(image.at(1, 8), Argb(40, 50, 60));
}

TEST(PngRead, EveryTruncationFails) {
    const Bytes good = suiteBytes("basn6a08");
    ASSERT_FALSE(good.empty());
    // Runs from an empty input to one that lacks just the last byte, so even a cut in the final
    // chunk's CRC must be refused.
    for (std::size_t length = 0; length < good.size(); ++length) {
        PixelMatrix image;
        EXPECT_FALSE(readPngBytes(std::span(good).first(length), image)) << length;
        EXPECT_TRUE(image.isEmpty());
    }
}

// Covers a missing file, one shorter than the PNG signature, and a folder in place of a file.
TEST(PngRead, UnreadablePathsFail) {
    test::TempDir dir;
    saveFile(dir.file("short.png"), {0x89, 'P', 'N'});
    PixelMatrix image;
    EXPECT_FALSE(readPng(dir.file("missing.png"), image));
    EXPECT_FALSE(readPng(dir.file("short.png"), image));
    EXPECT_FALSE(readPng(dir.path(), image));
    EXPECT_TRUE(image.isEmpty());
}

// --- writing ---

TEST(PngWrite, ReadsBackIdenticalAsEightBitRgba) {
    struct Case {
        std::uint32_t width, height;
    };
    // 1,100,000 columns is past libpng's default width limit.
    const Case cases[] = {{1, 1}, {3, 2}, {1, 300}, {64, 64}, {1'100'000, 1}};
    test::TempDir dir;
    // A file that is no PNG already has the target name, so the first write must replace it.
    saveFile(dir.file("out.png"), {'o', 'l', 'd'});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PixelMatrix original = sampleImage(c.width, c.height);
        ASSERT_TRUE(writePng(original, dir.file("out.png")));
        const Bytes file = loadFile(dir.file("out.png"));
        // The signature and the IHDR chunk take 8 + 25 = 33 bytes. The header data starts at 16,
        // which puts the bit depth at 24, the colour type at 25 and the interlace method at 28.
        ASSERT_GT(file.size(), 33u);
        EXPECT_EQ(file[24], 8);  // bit depth
        EXPECT_EQ(file[25], 6);  // colour type RGBA
        EXPECT_EQ(file[28], 0);  // not interlaced
        PixelMatrix back;
        ASSERT_TRUE(readPng(dir.file("out.png"), back));
        EXPECT_TRUE(samePixels(back, original));
    }
    // Any helper file left beside the target by a write would appear in this list.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"out.png"});
}

TEST(PngWrite, EveryCompressionLevelReadsBackIdenticalAndSmallIsNoLarger) {
    test::TempDir dir;
    const PixelMatrix original = sampleImage(97, 61);
    std::size_t sizes[3] = {};
    const PngCompression levels[] = {PngCompression::kFast, PngCompression::kDefault,
                                     PngCompression::kSmall};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(writePng(original, dir.file("out.png"), levels[k]));
        sizes[k] = loadFile(dir.file("out.png")).size();
        PixelMatrix back;
        ASSERT_TRUE(readPng(dir.file("out.png"), back));
        EXPECT_TRUE(samePixels(back, original)) << k;
    }
    // Equal sizes are allowed; the rule is that a stronger level does not give a larger file for
    // this picture.
    EXPECT_LE(sizes[1], sizes[0]);
    EXPECT_LE(sizes[2], sizes[1]);
}

TEST(PngWrite, RefusalsLeaveOldFileAndNoLeftovers) {
    test::TempDir dir;
    const Bytes old = {'o', 'l', 'd'};
    saveFile(dir.file("keep.png"), old);
    EXPECT_FALSE(writePng(PixelMatrix(), dir.file("keep.png")));
    PixelMatrix zeroWide;
    // Has five rows but no pixels, which is a different case from the default matrix above.
    zeroWide.allocate(0, 5);
    EXPECT_FALSE(writePng(zeroWide, dir.file("keep.png")));
    EXPECT_FALSE(writePng(sampleImage(2, 2), dir.file("no/such/folder.png")));
    EXPECT_EQ(loadFile(dir.file("keep.png")), old);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"keep.png"});
}

#ifndef _WIN32
// A file size limit is POSIX's.
// Makes writes past `limit` bytes of any file fail with EFBIG for the life of the object.
class FileSizeLimit {
  public:
    // SIGXFSZ ends the process by default, so it is ignored before the limit drops; then the write
    // itself returns the error. Only the soft limit is lowered, since an ordinary process could
    // not raise the hard one again. Both settings hold for the whole process, other threads
    // included.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the old signal handler returns, so there is no moment with
        // a low limit and a deadly signal.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

TEST(PngWrite, FailureMidFileKeepsOldFile) {
    test::TempDir dir;
    const PixelMatrix old = sampleImage(4, 4);
    ASSERT_TRUE(writePng(old, dir.file("keep.png")));
    const Bytes oldBytes = loadFile(dir.file("keep.png"));

    // The picture holds 512 x 512 x 4 = 1,048,576 bytes of noise, which compress poorly, so the
    // file passes the limit of 100,000 bytes and the write breaks off midway.
    PixelMatrix noisy;
    noisy.allocate(512, 512);
    std::uint32_t seed = 12345;
    for (Argb& p : noisy.pixels()) {
        seed = seed * 1664525u + 1013904223u;
        p = Argb(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4));
    }
    {
        // The inner scope lifts the limit again before the checks that follow.
        FileSizeLimit limit(100'000);
        EXPECT_FALSE(writePng(noisy, dir.file("keep.png")));
    }
    EXPECT_EQ(loadFile(dir.file("keep.png")), oldBytes);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"keep.png"});
}
#endif

}  // namespace
}  // namespace vantor
