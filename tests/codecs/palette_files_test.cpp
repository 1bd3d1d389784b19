/*
 * These tests pin down three binary palette and index formats, ACT, CID and PID, by comparing
 * encoder output with literal bytes and then feeding those bytes, or damaged copies of them, back
 * to the readers. Damaged inputs start as encoder output and have single bytes or the length
 * changed, so a case differs from a readable file only in what it names. Each format is also sent
 * through a temporary folder, where the file must hold exactly the encoded bytes and a failed read
 * must leave the caller's object as it was.
 */
#include "codecs/palette_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the stream into a plain vector, which can be compared, indexed and resized by the tests.
Bytes bytesOf(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

// A failed load is recorded without stopping the test, so the caller goes on to compare whatever
// the stream then holds.
Bytes fileBytes(const std::string& path) {
    ByteStream s;
    EXPECT_TRUE(s.loadFromFile(path));
    return bytesOf(s);
}

// The ASSERT returns from this helper only; the calling test carries on after a failed save.
void writeFile(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(ByteStream::fromBytes(bytes).saveToFile(path));
}

// Opaque colours told apart by their index.
Palette opaquePalette(std::size_t size) {
    // Index 1 gives (1, 3, 254). The casts wrap, so entry 256 repeats entry 0; the larger palettes
    // are used only for what the count field does.
    Palette p;
    for (std::size_t i = 0; i < size; ++i) {
        p.emplace_back(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                       static_cast<std::uint8_t>(255 - i));
    }
    return p;
}

// A well-formed table of `count` colours with the given transparent index.
Bytes actTable(std::size_t count, std::uint8_t transparent) {
    // The encoder writes "none" as the index here because every colour is opaque, so both index
    // bytes are overwritten. The index is not checked against `count`, which lets callers build
    // invalid tables too.
    Bytes b = bytesOf(encodeAct(opaquePalette(count)));
    b[770] = 0;
    b[771] = transparent;
    return b;
}

TEST(ActFile, LayoutByteForByte) {
    const Palette palette = {Argb(255, 1, 2, 3), Argb(0, 4, 5, 6), Argb(128, 7, 8, 9)};
    // 256 colours of three bytes fill offsets 0 to 767, followed by a two-byte count and a
    // two-byte transparent index. Unused colours stay zero.
    Bytes expected(772, 0);
    for (std::uint8_t i = 0; i < 9; ++i)
        expected[i] = static_cast<std::uint8_t>(i + 1);
    expected[769] = 3;  // count, big-endian
    expected[771] = 1;  // the one fully transparent colour
    EXPECT_EQ(bytesOf(encodeAct(palette)), expected);
}

// The format has room for one transparent index and no alpha, so of colours 3 and 7 only the last
// survives a round trip.
TEST(ActFile, HighestTransparentColourIsKeptOnReading) {
    Palette palette = opaquePalette(10);
    palette[3].alpha = 0;
    palette[7].alpha = 0;
    const Bytes bytes = bytesOf(encodeAct(palette));
    EXPECT_EQ(bytes[771], 7);

    Palette read;
    ASSERT_TRUE(readAct(bytes, read));
    Palette expected = opaquePalette(10);
    // The reader puts a default Argb at the transparent index, so the stored red, green and blue
    // of colour 7 are lost as well.
    expected[7] = Argb();
    EXPECT_EQ(read, expected);  // colour 3 comes back opaque
}

TEST(ActFile, CountFieldAndWhatReadsBack) {
    const struct {
        std::size_t size;
        std::uint8_t countHigh, countLow;
        bool readable;
    } cases[] = {
        {1, 0x00, 0x01, true},      {255, 0x00, 0xFF, true},
        {256, 0x01, 0x00, true},     // the full table
        {300, 0x01, 0x2C, false},    // only 256 entries written, count kept
        {70000, 0xFF, 0xFF, false},  // capped rather than wrapped to a small valid count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes bytes = bytesOf(encodeAct(opaquePalette(c.size)));
        ASSERT_EQ(bytes.size(), 772u);
        EXPECT_EQ(bytes[768], c.countHigh);
        EXPECT_EQ(bytes[769], c.countLow);
        // No colour is transparent: the index field says "none", so colour 0 reads back as it
        // was rather than emptied.
        EXPECT_EQ(bytes[770], 0xFF);
        EXPECT_EQ(bytes[771], 0xFF);
        Palette read;
        // Sizes 300 and 70000 encode without complaint but are refused on reading, because their
        // count exceeds the 256 entries a table holds.
        ASSERT_EQ(readAct(bytes, read), c.readable);
        if (!c.readable) continue;
        EXPECT_EQ(read, opaquePalette(c.size));
    }
}

TEST(ActFile, TablesOfOtherProgramsAreRead) {
    // The bare table of 768 bytes: 256 opaque colours, none transparent.
    Bytes bare = actTable(256, 0);
    // Cutting at 768 removes the count and the index together. Index 0 was set before the cut, so
    // a reader that still found one would empty colour 0 and fail the comparison.
    bare.resize(768);
    // The full table with "no transparent colour" (0xFFFF).
    Bytes none = actTable(10, 0xFF);
    // actTable cleared this byte; setting it again makes the index 0xFFFF rather than 0x00FF.
    none[770] = 0xFF;
    // The high byte of an index is ignored.
    Bytes highByte = actTable(5, 2);
    // The stored index becomes 0x1202 and must be read as 2.
    highByte[770] = 0x12;
    const struct {
        const char* name;
        Bytes bytes;
        Palette expected;
    } cases[] = {
        {"768 bytes", bare, opaquePalette(256)},
        {"772 bytes, no transparent colour", none, opaquePalette(10)},
        {"772 bytes, high byte set", highByte,
         [] {
             Palette p = opaquePalette(5);
             p[2] = Argb();
             return p;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Palette palette;
        ASSERT_TRUE(readAct(c.bytes, palette));
        EXPECT_EQ(palette, c.expected);
    }
}

TEST(ActFile, MalformedTablesLeaveThePaletteUntouched) {
    // One byte less than the bare table, while longFile is one byte more than the full one: only
    // 768 and 772 are accepted lengths.
    Bytes shortFile = actTable(5, 1);
    shortFile.resize(767);
    Bytes longFile = actTable(5, 1);
    longFile.push_back(0);
    Bytes noColours = actTable(0, 0);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"767 bytes", shortFile},
        {"773 bytes", longFile},
        {"count 0", noColours},
        {"count 257",
         [] {
             Bytes b = actTable(5, 1);
             // 0x0101 is 257, one more than the table holds. The index stays 1, below the count,
             // so the count alone is at fault.
             b[768] = 0x01;
             b[769] = 0x01;
             return b;
         }()},
        {"transparent index equal to the count", actTable(5, 5)},
        {"empty file", {}},
    };
    // Starting from a palette with a colour in it shows that a refused table neither clears nor
    // partly fills the result.
    const Palette before = {Argb(1, 2, 3, 4)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Palette palette = before;
        EXPECT_FALSE(readAct(c.bytes, palette));
        EXPECT_EQ(palette, before);
    }
}

TEST(ActFile, ThroughFiles) {
    test::TempDir dir;
    const std::string path = dir.file("Palette0.ACT");
    Palette palette = opaquePalette(16);
    // A default Argb is used instead of just alpha 0, since that is what the reader returns for
    // the transparent entry; any other colour here would not compare equal.
    palette[4] = Argb();
    ASSERT_TRUE(writeAct(palette, path));
    EXPECT_EQ(fileBytes(path), bytesOf(encodeAct(palette)));
    Palette read;
    ASSERT_TRUE(readAct(path, read));
    EXPECT_EQ(read, palette);

    EXPECT_FALSE(readAct(dir.file("missing.act"), read));
    EXPECT_EQ(read, palette);
    // A file that cannot be written is reported, not passed off as saved.
    EXPECT_FALSE(writeAct(palette, dir.file("no/such/folder.act")));
}

TEST(CidFile, LayoutByteForByte) {
    // The header is eight magic bytes and a little-endian 32-bit count, and colours start at
    // offset 12 in the order alpha, red, green, blue. Unlike ACT, each colour keeps its own alpha.
    const Palette palette = {Argb(0x10, 0x20, 0x30, 0x40), Argb(0, 1, 2, 3)};
    const Bytes expected = {'V', 'a', 'C',  'o',  'l',  'o',  'u', 'r', 2, 0,
                            0,   0,   0x10, 0x20, 0x30, 0x40, 0,   1,   2, 3};
    EXPECT_EQ(bytesOf(encodeCid(palette)), expected);
    EXPECT_EQ(readCid(expected), palette);
}

TEST(CidFile, RecognitionAndShortFiles) {
    const Palette five = {Argb(1, 2, 3, 4), Argb(5, 6, 7, 8), Argb(9, 10, 11, 12),
                          Argb(13, 14, 15, 16), Argb(17, 18, 19, 20)};
    const Bytes good = bytesOf(encodeCid(five));
    // The byte is set before the resize, so `at` must lie inside the good file. Passing offset 0
    // with 'V' changes nothing and so only shortens the file.
    auto changed = [&](std::size_t at, std::uint8_t value, std::size_t size) {
        Bytes b = good;
        b[at] = value;
        b.resize(size);
        return b;
    };
    const struct {
        const char* name;
        Bytes bytes;
        // nullopt means the bytes were not recognised, while an empty palette means a valid header
        // without colours.
        std::optional<Palette> colours;
    } cases[] = {
        {"whole", good, five},
        {"only the first four magic bytes count", changed(5, 'X', good.size()), five},
        {"wrong magic", changed(1, 'X', good.size()), std::nullopt},
        {"no colours", bytesOf(encodeCid({})), Palette()},
        {"cut inside the third colour", changed(0, 'V', 12 + 4 * 2 + 3),
         Palette(five.begin(), five.begin() + 2)},
        {"count far beyond the data", changed(11, 0xFF, good.size()), five},
        {"header cut short", changed(0, 'V', 11), std::nullopt},
        {"magic cut short", changed(0, 'V', 3), std::nullopt},
    };
    // A short file gives its whole colours only: 12 + 4 * 2 + 3 = 23 bytes hold two colours and a
    // discarded part of a third. Setting byte 11 to 0xFF makes the count 0xFF000005, yet the five
    // colours present are still returned.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readCid(c.bytes), c.colours);
    }
}

TEST(CidFile, ThroughFiles) {
    test::TempDir dir;
    const std::string path = dir.file("Palette1.CID");
    const Palette palette = {Argb(0, 0, 0, 0), Argb(255, 1, 2, 3), Argb(7, 8, 9, 10)};
    ASSERT_TRUE(writeCid(palette, path));
    EXPECT_EQ(fileBytes(path), bytesOf(encodeCid(palette)));
    // Holds an unrelated colour first, so the read must replace the contents and not append to
    // them.
    Palette read = {Argb(1, 1, 1, 1)};
    EXPECT_EQ(readCid(path, read), PaletteFileStatus::kOk);
    EXPECT_EQ(read, palette);

    const Palette before = read;
    EXPECT_EQ(readCid(dir.file("missing.cid"), read), PaletteFileStatus::kUnreadable);
    // Long enough for a CID header but carrying the PID magic, which differs from it at the third
    // byte. The file can be read, so the status differs from that of a missing one.
    writeFile(dir.file("wrong.cid"), {'V', 'a', 'n', 't', 'o', 'r', 'I', 'x', 0, 0, 0, 0});
    EXPECT_EQ(readCid(dir.file("wrong.cid"), read), PaletteFileStatus::kNotRecognised);
    EXPECT_EQ(read, before);
    EXPECT_FALSE(writeCid(palette, dir.file("no/such/folder.cid")));
}

TEST(PidFile, LayoutByteForByte) {
    Bytes indices(200);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(i);
    const Bytes bytes = bytesOf(encodePid(10, 20, indices));
    ASSERT_EQ(bytes.size(), 16u + 200u);
    // Width and height follow the eight magic bytes as little-endian 32-bit values, which puts the
    // first index at offset 16.
    const Bytes header = {'V', 'a', 'n', 't', 'o', 'r', 'I', 'x', 10, 0, 0, 0, 20, 0, 0, 0};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16), header);
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end()), indices);

    const std::optional<PidData> read = readPid(bytes);
    ASSERT_TRUE(read);
    // The inner parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(*read, (PidData{10, 20, indices}));
}

TEST(PidFile, RecognitionAndCounts) {
    // The four bytes of the width all differ, so one that is dropped or misplaced on reading
    // changes the result.
    const Bytes good = bytesOf(encodePid(0x01020304, 3, Bytes{7, 8, 9}));
    auto changed = [&](std::size_t at, std::uint8_t value, std::size_t size) {
        Bytes b = good;
        b[at] = value;
        b.resize(size);
        return b;
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::optional<PidData> data;
    } cases[] = {
        {"whole", good, PidData{0x01020304, 3, {7, 8, 9}}},
        {"only the first four magic bytes count", changed(4, 'X', good.size()),
         PidData{0x01020304, 3, {7, 8, 9}}},
        {"wrong magic", changed(3, 'X', good.size()), std::nullopt},
        // The index count is not checked against width × height.
        {"fewer indices than pixels", changed(0, 'V', 17), PidData{0x01020304, 3, {7}}},
        {"no indices", changed(0, 'V', 16), PidData{0x01020304, 3, {}}},
        {"header cut short", changed(0, 'V', 15), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPid(c.bytes), c.data);
    }
}

TEST(PidFile, ThroughFiles) {
    test::TempDir dir;
    // The name goes beyond ASCII, so the path must survive unchanged on its way to the file
    // system.
    const std::string path = dir.file("帧号3.PID");
    const Bytes indices = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(writePid(3, 2, indices, path));
    EXPECT_EQ(fileBytes(path), bytesOf(encodePid(3, 2, indices)));
    PidData read;
    EXPECT_EQ(readPid(path, read), PaletteFileStatus::kOk);
    EXPECT_EQ(read, (PidData{3, 2, indices}));

    EXPECT_EQ(readPid(dir.file("missing.pid"), read), PaletteFileStatus::kUnreadable);
    // A valid palette under the .pid extension: the contents decide, not the name.
    writeFile(dir.file("palette.pid"), bytesOf(encodeCid({Argb(1, 2, 3, 4)})));
    EXPECT_EQ(readPid(dir.file("palette.pid"), read), PaletteFileStatus::kNotRecognised);
    EXPECT_EQ(read, (PidData{3, 2, indices}));
    EXPECT_FALSE(writePid(3, 2, indices, dir.file("no/such/folder.pid")));
}

}  // namespace
}  // namespace vantor
