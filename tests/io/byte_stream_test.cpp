/*
 * Drives ByteStream, a growable byte buffer with a read position, through reading, editing,
 * copying, compression and file storage. The tests build streams with known bytes, run an
 * operation and check the content along with the state it may move: position, length or capacity.
 * Failures count as much as successes: a read, an unpacking or a file call that cannot succeed has
 * to report it, and several tests also check what it leaves in its output. The file test works in
 * a temporary folder of its own.
 */
#include "io/byte_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "test_support/temp_dir.h"

namespace vantor {
namespace {

// The list holds bytes, so a literal above 255 does not compile instead of being cut short.
ByteStream bytesOf(std::initializer_list<std::uint8_t> b) {
    return ByteStream::fromBytes(std::vector<std::uint8_t>(b));
}

TEST(ByteStream, ReadU32NeedsFourBytesAndKeepsStateOnFailure) {
    ByteStream three = bytesOf({1, 2, 3});
    // A marker value: the failed read must leave the caller's variable at 77 as well as the
    // position at 0.
    std::uint32_t v = 77;
    EXPECT_FALSE(three.readU32(v));
    EXPECT_EQ(v, 77u);
    EXPECT_EQ(three.position(), 0u);

    // Numbers are stored low byte first: 78 56 34 12 reads as 0x12345678.
    ByteStream four = bytesOf({0x78, 0x56, 0x34, 0x12});
    ASSERT_TRUE(four.readU32(v));
    EXPECT_EQ(v, 0x12345678u);
    EXPECT_EQ(four.position(), 4u);
}

TEST(ByteStream, ReadTextCutsAtZeroAndIgnoresShortFields) {
    // The explicit 19 keeps what follows the embedded zero: 15 characters, the zero and "xyz". The
    // first read consumes its whole field of 16 though the text is shorter. The second asks for 16
    // with 3 left, so it returns nothing and does not move, and those 3 can still be read.
    ByteStream s = ByteStream::fromText(std::string("NeoplePack_Bill\0xyz", 19));
    EXPECT_EQ(s.readText(16), "NeoplePack_Bill");
    EXPECT_EQ(s.position(), 16u);
    EXPECT_EQ(s.readText(16), "");
    EXPECT_EQ(s.position(), 16u);
    EXPECT_EQ(s.readText(3), "xyz");
}

TEST(ByteStream, SeekAndReadIntoClamp) {
    ByteStream s = bytesOf({1, 2, 3, 4, 5});
    s.seek(-3);
    EXPECT_EQ(s.position(), 0u);
    s.seek(99);
    EXPECT_EQ(s.position(), 5u);
    s.seek(3);
    ByteStream dest;
    // Asks for 100 bytes with two left after position 3: both are copied and the position stops at
    // the end.
    s.readInto(dest, 100);
    EXPECT_EQ(s.position(), 5u);
    ASSERT_EQ(dest.length(), 2u);
    EXPECT_EQ(dest[0], 4);
    EXPECT_EQ(dest[1], 5);
}

TEST(ByteStream, ReadsAfterReleaseFailInsteadOfOverrunning) {
    ByteStream s = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});
    // A position left over from the old buffer would lie past the end of the emptied stream, where
    // an unsigned length minus position wraps to a huge count.
    s.seek(6);
    s.release();
    std::uint32_t v = 0;
    EXPECT_FALSE(s.readU32(v));
    EXPECT_EQ(s.readText(2), "");
    ByteStream dest;
    s.readInto(dest, 4);
    EXPECT_EQ(dest.length(), 0u);
}

TEST(ByteStream, InsertAndRemoveClampTheirRanges) {
    const ByteStream src = bytesOf({9, 9});
    // The arguments of insertFrom are source, count and place; those of removeRange are start and
    // count. In the self insert case the source is the buffer being enlarged, so its bytes must
    // stay readable until they are copied.
    struct Case {
        const char* what;
        std::function<void(ByteStream&)> edit;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"insert in the middle", [&](ByteStream& s) { s.insertFrom(src, 2, 1); }, {1, 9, 9, 2, 3}},
        {"insert past the end appends",
         [&](ByteStream& s) { s.insertFrom(src, 2, 50); },
         {1, 2, 3, 9, 9}},
        {"insert count clamped to source",
         [&](ByteStream& s) { s.insertFrom(src, 7, 0); },
         {9, 9, 1, 2, 3}},
        {"remove nothing", [](ByteStream& s) { s.removeRange(1, 0); }, {1, 2, 3}},
        {"remove past the end", [](ByteStream& s) { s.removeRange(1, 50); }, {1}},
        {"remove at the end", [](ByteStream& s) { s.removeRange(3, 1); }, {1, 2, 3}},
        {"self insert", [](ByteStream& s) { s.insertFrom(s, 3, 3); }, {1, 2, 3, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        ByteStream s = bytesOf({1, 2, 3});
        c.edit(s);
        const auto b = s.bytes();
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), c.expected) << c.what;
    }
}

TEST(ByteStream, StorageRules) {
    // The argument is the capacity, not the length: one appended number fills 4 of the 8 bytes.
    ByteStream s(8);
    s.appendU32(0xAABBCCDD);
    s.allocate(100);  // already has a buffer: nothing changes
    EXPECT_EQ(s.capacity(), 8u);
    EXPECT_EQ(s.length(), 4u);

    s.seek(2);
    s.reserve(4);  // smaller: nothing
    EXPECT_EQ(s.position(), 2u);
    s.reserve(8);  // equal: reallocates and rewinds
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.u32At(0), 0xAABBCCDDu);

    ByteStream full(100);
    for (int i = 0; i < 100; ++i)
        full.appendByte(static_cast<std::uint8_t>(i));
    // The full buffer needs 110 bytes but gets 150, half as much again as its old 100, which
    // leaves room for later appends.
    full.appendFrom(bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    EXPECT_EQ(full.capacity(), 150u);
    EXPECT_EQ(full.length(), 110u);

    ByteStream grows;  // unchecked appends grow by the same rule
    grows.appendU32(1);
    grows.appendText("abc");
    // The number takes 4 bytes and the text 3, so no terminator was added. Stored as 01 00 00 00,
    // the number puts a zero at the second byte, where toText stops.
    EXPECT_EQ(grows.length(), 7u);
    EXPECT_EQ(grows.toText(), std::string("\x01", 1));
}

TEST(ByteStream, CopiesAreDeepAndCopyConstructionRewinds) {
    ByteStream s = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // Three positions are told apart: 12 in the source, 0 in a constructed copy, and the 2 that an
    // assigned-to stream keeps from before.
    s.seek(12);
    ByteStream copy(s);
    EXPECT_EQ(copy.position(), 0u);
    EXPECT_EQ(copy.length(), s.length());
    EXPECT_EQ(copy.capacity(), s.capacity());
    copy.overwriteU32(0, 0);
    EXPECT_EQ(s[0], 1);

    ByteStream assigned = bytesOf({1, 2, 3});
    assigned.seek(2);
    assigned = s;
    EXPECT_EQ(assigned.position(), 2u);
    const ByteStream& same = assigned;
    assigned = same;  // self-assignment changes nothing
    EXPECT_EQ(assigned.length(), 14u);
}

TEST(ByteStream, CompressionRoundTripsAndReportsFailures) {
    ByteStream raw(5000);
    for (int i = 0; i < 5000; ++i)
        raw.appendByte(static_cast<std::uint8_t>(i * 7));
    ByteStream packed;
    ASSERT_EQ(raw.compressTo(packed), Z_OK);
    ByteStream back;
    ASSERT_EQ(packed.decompressTo(kCompressionZlib, back, 5000), Z_OK);
    // The form with four iterators also fails when the lengths differ.
    EXPECT_TRUE(std::equal(back.bytes().begin(), back.bytes().end(), raw.bytes().begin(),
                           raw.bytes().end()));
    EXPECT_EQ(back.capacity(), 5000u);

    ByteStream tooSmall;  // a raw size that is too small is a failure, not garbage
    EXPECT_NE(packed.decompressTo(kCompressionZlibTexture, tooSmall, 4999), Z_OK);
    EXPECT_EQ(tooSmall.length(), 0u);

    ByteStream garbage = bytesOf({1, 2, 3, 4}), out;
    EXPECT_NE(garbage.decompressTo(kCompressionZlib, out), Z_OK);
    EXPECT_EQ(out.length(), 0u);

    ByteStream copy;  // code 5: an exact copy
    EXPECT_EQ(garbage.decompressTo(kCompressionNone, copy), Z_OK);
    EXPECT_EQ(copy.length(), 4u);
    EXPECT_EQ(copy.u32At(0), 0x04030201u);
}

TEST(ByteStream, CompressesIncompressibleContent) {
    ByteStream noise(200000);
    std::uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Relies on unsigned arithmetic wrapping at 32 bits. The lowest byte of this sequence
        // repeats every 256 steps, which zlib would shrink well, so bits 16 to 23 are used.
        x = x * 1103515245 + 12345;
        noise.appendByte(static_cast<std::uint8_t>(x >> 16));
    }
    // Deflate makes such data slightly longer, so a target sized like the input would not hold it.
    // No raw size is passed on the way back.
    ByteStream packed, back;
    ASSERT_EQ(noise.compressTo(packed), Z_OK);
    ASSERT_EQ(packed.decompressTo(kCompressionZlib, back), Z_OK);
    EXPECT_EQ(back.length(), noise.length());
}

TEST(ByteStream, FilesRoundTripAndAFailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.file("a.bin");
    ByteStream s = bytesOf({5, 6, 7});
    ASSERT_TRUE(s.saveToFile(path));
#ifndef _WIN32
    // Differs from the usual default of 0644, so a replacement that got a fresh mode would show.
    chmod(path.c_str(), 0640);
#endif
    ByteStream bigger = bytesOf({1, 2, 3, 4});
    ASSERT_TRUE(bigger.saveToFile(path));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif

    ByteStream loaded;
    ASSERT_TRUE(loaded.loadFromFile(path));
    EXPECT_EQ(loaded.length(), 4u);
    EXPECT_EQ(loaded.capacity(), 5u);
    EXPECT_EQ(loaded.u32At(0), 0x04030201u);

    EXPECT_FALSE(loaded.loadFromFile(dir.file("missing")));
    // On Linux a folder can be opened for reading and fails only at the read, so a successful open
    // is not enough.
    EXPECT_FALSE(loaded.loadFromFile(dir.path()));
    EXPECT_FALSE(s.saveToFile(dir.file("no/such/folder/x.bin")));
    EXPECT_FALSE(s.saveToFile(dir.path()));
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace vantor
