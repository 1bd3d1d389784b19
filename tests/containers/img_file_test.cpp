/*
 * Checks that an IMG file survives loading and serialising byte for byte, both when it is sound
 * and when it is cut short or declares wrong sizes. Test bytes come from ImgBuilder or, where a
 * header must lie, from ByteWriter; loadImg turns them into an ImgFile, and the tests compare its
 * fields, its section lengths and its reported defect with what the builder holds. Serialising the
 * result must then give back the input. Failed loads and failed createImg calls are made on an
 * already filled ImgFile, so that the tests can see it was left as it was.
 */
#include "containers/img_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::ByteWriter;
using test::ImgBuilder;

// The vector owns its bytes, so it outlives the stream. serialized() depends on that, because its
// stream is a local.
std::vector<std::uint8_t> toVector(const ByteStream& s) {
    const auto b = s.bytes();
    return {b.begin(), b.end()};
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only be used in a function returning
// void. If serialize fails, the test is marked failed and goes on with whatever bytes were
// written.
std::vector<std::uint8_t> serialized(const ImgFile& img) {
    ByteStream out;
    EXPECT_TRUE(serialize(img, out));
    return toVector(out);
}

// Lengths come in section order, six in all, with the frame index fourth. section() returns null
// for numbers outside this range, so the loop must stay within it for the dereference to hold.
std::vector<std::uint64_t> sectionLengths(const ImgFile& img) {
    std::vector<std::uint64_t> lengths;
    for (int i = kHeaderSection; i <= kFrameDataSection; ++i)
        lengths.push_back(section(img, i)->length());
    return lengths;
}

// The first 28 bytes of a header: magic, index size, reserved, version.
ByteWriter headerStart(std::uint32_t version, std::uint32_t indexSize = 0) {
    ByteWriter w;
    // The text is 15 characters, so the zero byte completes a 16-byte magic. The index size then
    // sits at offset 16, the reserved word at 20 and the version at 24, the offset other tests
    // patch.
    w.text("Neople Img File").zeros(1).u32(indexSize).u32(0).u32(version);
    return w;
}

// The name is more than a label: LoadsEveryVersionAndSerialisesItBack looks for the ending "older
// magic" to decide which index size to expect. A new sample with the older magic must end its name
// that way, and no other sample may.
struct Sample {
    const char* name;
    ImgBuilder builder;
};

std::vector<Sample> samples() {
    // One uncompressed ARGB8888 pixel takes 4 bytes, which is why each plain frame below is given
    // exactly four data bytes.
    FrameInfo plain = test::samplePlainFrame(kArgb8888, 1, 1);
    plain.compression = kCompressionNone;
    ImgBuilder links(2);
    // Links and plain frames alternate, so 8-byte and 36-byte records are mixed: 8 + 36 + 8 + 36 =
    // 88 bytes of index. A reader stepping by one fixed size would lose its place after the first
    // record. The target -1 names no frame and must still be kept.
    links.linkFrame(1)
        .plainFrame(plain, {1, 2, 3, 4})
        .linkFrame(-1)
        .plainFrame(plain, {5, 6, 7, 8});
    // The fields hold distinct values, so two fields read in swapped order would show up in the
    // comparison. No texture is added to this builder although the frames name texture 3, and the
    // load is still expected to report no defect.
    FrameInfo ref{.format = kDxt1,
                  .compression = kCompressionZlibTexture,
                  .baseX = -7,
                  .baseY = 8,
                  .frameWidth = 30,
                  .frameHeight = 40,
                  .textureIndex = 3,
                  .left = 5,
                  .top = 6,
                  .right = 9,
                  .bottom = 11};
    ImgBuilder refs(5);
    refs.textureFrame(ref).linkFrame(0).textureFrame(ref);
    // Takes the builder by value, so switching the magic changes a copy and the builder passed in
    // keeps its own.
    const auto older = [](ImgBuilder b) { return b.olderMagic(); };
    return {
        {"v2", test::sampleV2Img()},
        {"v2 older magic", test::sampleOlderMagicV2Img()},
        {"v2 links between plain frames", links},
        {"v2 links, older magic", older(links)},
        {"v4", test::sampleV4Img()},
        {"v4 older magic", older(test::sampleV4Img())},
        {"v4 empty palette", ImgBuilder(4)},
        {"v5", test::sampleV5Img()},
        {"v5 older magic", older(test::sampleV5Img())},
        {"v5 texture-reference fields", refs},
        {"v6", test::sampleV6Img()},
        {"v6 older magic", older(test::sampleV6Img())},
    };
}

TEST(ImgFile, LoadsEveryVersionAndSerialisesItBack) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        const ImgBuilder& b = s.builder;
        const std::vector<std::uint8_t> bytes = b.build();
        ByteStream source = ByteStream::fromBytes(bytes);
        // Moves the source off its start to show that loadImg reads from the beginning whatever
        // the position, and leaves the position where the caller had it.
        source.seek(7);
        ImgFile img;
        ASSERT_TRUE(loadImg(source, img));
        EXPECT_EQ(source.position(), 7u);

        EXPECT_EQ(img.version, b.version());
        EXPECT_EQ(img.palettes, b.palettes());
        EXPECT_EQ(img.textures, b.textures());
        EXPECT_EQ(img.frames, b.frames());
        EXPECT_EQ(img.frameCount, b.frames().size());
        EXPECT_EQ(img.textureCount, b.textures().size());

        std::uint64_t records = 0, frameData = 0, textureData = 0;
        for (const FrameInfo& f : b.frames()) {
            // Record size depends on the format: 8 bytes for a link, 36 for a plain frame, 64 for
            // a texture reference. Only plain frames add to the frame data, since the pixels of
            // texture frames are counted through the textures' compressed sizes.
            records += f.format == kLink ? 8 : f.format < kLink ? 36 : 64;
            if (f.format < kLink) frameData += f.dataSize;
        }
        for (const TextureInfo& t : b.textures())
            textureData += t.compressedSize;
        const std::vector<std::uint8_t> out = serialized(img);
        // The older magic stores no index size: the data is found right after the records.
        const bool older = std::string(s.name).ends_with("older magic");
        EXPECT_EQ(img.indexSize, older ? kIndexSizeUnknown : records);
        EXPECT_EQ(imgDefect(img), ImgDefect::kNone);
        EXPECT_EQ(section(img, kFrameIndexSection)->length(), records);
        EXPECT_EQ(section(img, kTextureDataSection)->length(), textureData);
        EXPECT_EQ(section(img, kFrameDataSection)->length(), frameData);
        EXPECT_EQ(totalSize(img), bytes.size());
        // The totalSize field is compared for version 5 alone, whose header carries a total size;
        // the totalSize() function is checked for each sample.
        if (img.version == 5) {
            EXPECT_EQ(img.totalSize, bytes.size());
        }
        EXPECT_EQ(out, bytes);
    }
}

TEST(ImgFile, SeventyTwoByteVersionTwoExample) {
    FrameInfo f = test::samplePlainFrame(kArgb8888, 1, 1);
    f.compression = kCompressionNone;
    const std::vector<std::uint8_t> bytes =
        ImgBuilder(2).plainFrame(f, {0x30, 0x20, 0x10, 0xFF}).build();
    ASSERT_EQ(bytes.size(), 72u);

    ImgFile img;
    ASSERT_TRUE(loadImg(ByteStream::fromBytes(bytes), img));
    EXPECT_EQ(img.indexSize, 36u);
    EXPECT_EQ(img.frameCount, 1u);
    // Header 32, frame index 36 and frame data 4 add up to the 72 bytes; version 2 leaves the
    // other three sections empty.
    EXPECT_EQ(sectionLengths(img), (std::vector<std::uint64_t>{32, 0, 0, 36, 0, 4}));
    EXPECT_EQ(img.frames[0].dataSize, 4u);
    EXPECT_EQ(img.frames[0].baseX, test::kSampleBaseX);
    EXPECT_EQ(img.frames[0].linkTarget, -1);
    EXPECT_EQ(serialized(img), bytes);
}

TEST(ImgFile, CreateImgMakesEmptyLoadableImgs) {
    struct Case {
        std::uint32_t version;
        std::uint64_t size;
        std::size_t palettes;
    } cases[] = {{2, 32, 0}, {4, 36, 1}, {5, 44, 1}, {6, 36, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ImgFile img;
        // Starts from a filled version 6 IMG, so frames or palettes that createImg failed to clear
        // would show in the checks below.
        ASSERT_TRUE(loadImg(test::sampleV6Img().stream(), img));
        ASSERT_TRUE(createImg(img, c.version));
        EXPECT_EQ(img.version, c.version);
        EXPECT_EQ(img.palettes.size(), c.palettes);
        EXPECT_TRUE(img.frames.empty());
        EXPECT_EQ(img.frameCount, 0u);
        EXPECT_EQ(totalSize(img), c.size);
        EXPECT_EQ(img.totalSize, c.version == 5 ? 44u : 0u);

        const std::vector<std::uint8_t> bytes = serialized(img);
        ASSERT_EQ(bytes.size(), c.size);
        ByteWriter expected = headerStart(c.version);
        // The frame count ends the 32-byte version 2 header. Version 5 adds two words, the second
        // being the total size 44. The last zero is a colour count in versions 4 and 5, giving one
        // empty palette, but a palette count in version 6, giving none.
        expected.u32(0);
        if (c.version == 5) expected.u32(0).u32(44);
        if (c.version != 2) expected.u32(0);
        EXPECT_EQ(bytes, expected.bytes());

        ImgFile reloaded;
        ASSERT_TRUE(loadImg(ByteStream::fromBytes(bytes), reloaded));
        EXPECT_EQ(reloaded.palettes, img.palettes);
        EXPECT_EQ(serialized(reloaded), bytes);
    }

    ImgFile img;
    ASSERT_TRUE(loadImg(test::sampleV4Img().stream(), img));
    const std::vector<std::uint8_t> before = serialized(img);
    // An unsupported version must be refused before anything is changed, so the loaded version 4
    // IMG still serialises to the same bytes.
    for (std::uint32_t bad : {0u, 1u, 3u, 7u})
        EXPECT_FALSE(createImg(img, bad));
    EXPECT_EQ(img.version, 4u);
    EXPECT_EQ(serialized(img), before);
}

TEST(ImgFile, RejectsUnknownMagicsAndVersions) {
    const std::vector<std::uint8_t> good = test::sampleV2Img().build();
    // Changes one byte of a sound file, so that byte alone can cause the rejection. Offset 24 is
    // the low byte of the little-endian version.
    auto withByte = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = good;
        b[at] = v;
        return b;
    };
    ByteWriter olderTail;
    // The text has 17 characters, so X lands where the first zero belongs and six zeros bring the
    // version to offset 24. Everything but the X is as a valid header needs.
    olderTail.text("Neople Image File").text("X").zeros(6).u32(2).u32(0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"version 3", withByte(24, 3)},
        {"version 1", withByte(24, 1)},
        {"version 0", withByte(24, 0)},
        {"16th byte not zero", withByte(15, '!')},
        {"other magic", withByte(0, 'n')},
        {"older magic without its zero byte", olderTail.bytes()},
        {"empty", {}},
        {"no version", std::vector<std::uint8_t>(good.begin(), good.begin() + 27)},
    };
    for (const Case& c : cases) {
        ImgFile img;
        ASSERT_TRUE(loadImg(test::sampleV6Img().stream(), img));
        EXPECT_FALSE(loadImg(ByteStream::fromBytes(c.bytes), img)) << c.what;
        EXPECT_EQ(img.version, 6u) << c.what;  // left as it was
        EXPECT_EQ(img.palettes, test::kSampleV6Palettes) << c.what;
    }
}

TEST(ImgFile, IndexSizeFromTheHeaderPlacesTheDataAndEveryByteIsKept) {
    // The sample's records: a 36-byte plain frame, then an 8-byte link.
    struct Case {
        const char* what;
        ImgBuilder builder;
        std::uint64_t index;  // section 4 as loaded: the index the header declares
        std::size_t frames;   // whole records inside it
        ImgDefect defect;
    } cases[] = {
        {"gap after the records", test::sampleV2Img().indexPadding(12), 56, 2,
         ImgDefect::kIndexGap},
        {"link outside the index", test::sampleV2Img().indexSize(36), 36, 1, ImgDefect::kFramesCut},
        {"link half inside the index", test::sampleV2Img().indexSize(40), 40, 1,
         ImgDefect::kFramesCut},
        {"no record inside the index", test::sampleV2Img().indexSize(20), 20, 0,
         ImgDefect::kFramesCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.builder.build();
        ImgFile img;
        // A wrong index size is a defect, not a load failure. With 40 declared, the 36-byte record
        // fits and 4 bytes of the link remain in the index section; the link's other 4 bytes fall
        // into the frame data, so nothing is lost on saving.
        ASSERT_TRUE(loadImg(ByteStream::fromBytes(bytes), img));
        ASSERT_EQ(img.frames.size(), c.frames);
        EXPECT_TRUE(std::equal(img.frames.begin(), img.frames.end(), c.builder.frames().begin()));
        EXPECT_EQ(img.indexSize, c.index);
        EXPECT_EQ(section(img, kFrameIndexSection)->length(), c.index);
        EXPECT_EQ(imgDefect(img), c.defect);
        EXPECT_NE(std::string(defectText(c.defect)), "");
        // The data starts where the header says, whatever the records.
        EXPECT_EQ(section(img, kFrameDataSection)->length(), bytes.size() - 32 - c.index);
        EXPECT_EQ(serialized(img), bytes);
    }
}

TEST(ImgFile, EveryPrefixLoadsAndSavesByteExactOrFailsCleanly) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        const std::vector<std::uint8_t> bytes = s.builder.build();
        for (std::size_t n = 0; n <= bytes.size(); ++n) {
            SCOPED_TRACE(n);
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + n);
            ImgFile img;
            const bool ok = loadImg(ByteStream::fromBytes(prefix), img);
            // 28 bytes reach just past the version, the least a load needs. A prefix of 28 to 31
            // bytes loads even though its frame count is cut.
            ASSERT_EQ(ok, n >= 28);
            if (!ok) continue;
            // Must come before std::equal, which would read past the builder's frames if more had
            // been loaded.
            ASSERT_LE(img.frames.size(), s.builder.frames().size());
            EXPECT_TRUE(
                std::equal(img.frames.begin(), img.frames.end(), s.builder.frames().begin()));
            EXPECT_EQ(img.frameCount, img.frames.size());
            EXPECT_EQ(img.textureCount, img.textures.size());
            EXPECT_EQ(serialized(img), prefix);
            // Only the whole file is sound; every shorter one is cut somewhere.
            EXPECT_EQ(imgDefect(img) == ImgDefect::kNone, n == bytes.size());
        }
    }
}

TEST(ImgFile, HugeCountsAreBoundedByTheBytesPresent) {
    // Marks counts that are not checked, because the records there are parsed from bytes that were
    // written as something else.
    constexpr std::size_t kAny = SIZE_MAX;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t frames, palettes, colours, textures;
    };
    ByteWriter colours4 = headerStart(4);
    // Two whole colours follow the huge count; the 2 bytes after them are too few for a third and
    // must survive saving.
    colours4.u32(0).u32(0xFFFFFFFF).colour(Argb(1, 2, 3, 4)).colour(Argb(5, 6, 7, 8)).zeros(2);
    ByteWriter palettes6 = headerStart(6);
    // The first palette has one colour. The second claims a huge number with 5 bytes left, room
    // for one colour and a stray byte.
    palettes6.u32(0).u32(0xFFFFFFFF).u32(1).colour(Argb(1, 2, 3, 4)).u32(0xFFFFFFFF).zeros(5);
    ByteWriter frames2 = headerStart(2, 0xFFFFFFFF);
    frames2.u32(0xFFFFFFFF);
    for (int i = 0; i < 5; ++i)
        frames2.u32(kLink).i32(i);
    frames2.zeros(7);  // too short for a record: belongs to no section
    Case cases[] = {
        {"frame count", test::sampleV2Img().frameCount(0xFFFFFFFF).build(), 2, 0, 0, 0},
        {"frame count, index size", frames2.bytes(), 5, 0, 0, 0},
        {"colour count", colours4.bytes(), 0, 1, 2, 0},
        {"palette count", palettes6.bytes(), 0, 2, 1, 0},
        // The frame records and the data are read as texture records.
        {"texture count", test::sampleV5Img().textureCount(0xFFFFFFFF).build(), kAny, 1, 0, kAny},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t size = c.bytes.size();
        ImgFile img;
        ASSERT_TRUE(loadImg(ByteStream::fromBytes(c.bytes), img));
        if (c.frames != kAny) {
            EXPECT_EQ(img.frames.size(), c.frames);
        }
        // The count fields report what was read, not what the header claims.
        EXPECT_EQ(img.frameCount, img.frames.size());
        ASSERT_EQ(img.palettes.size(), c.palettes);
        if (c.palettes > 0) {
            EXPECT_EQ(img.palettes[0].size(), c.colours);
        }
        if (c.textures != kAny) {
            EXPECT_EQ(img.textures.size(), c.textures);
        }
        EXPECT_EQ(img.textureCount, img.textures.size());
        // Nothing reserved beyond what the file's bytes can hold.
        EXPECT_LE(img.frames.capacity(), size / kLinkRecordSize);
        EXPECT_LE(img.textures.capacity(), size / kTextureRecordSize);
        EXPECT_LE(img.palettes.capacity(), size / 4);
        for (const Palette& p : img.palettes)
            EXPECT_LE(p.capacity(), size / 4);
        EXPECT_EQ(serialized(img), c.bytes);
        EXPECT_FALSE(editableInPlace(img));
    }
}

TEST(ImgFile, FilesCopiesAndReset) {
    test::TempDir dir;
    const std::string path = dir.file("sample.img");
    const ImgBuilder b = test::sampleV4Img();
    ASSERT_TRUE(b.stream().saveToFile(path));

    const ImgFile img(path);
    EXPECT_EQ(img.frames, b.frames());
    EXPECT_EQ(img.palettes, b.palettes());

    ImgFile copy = img;
    copy.palettes[0][0] = Argb(1, 1, 1, 1);
    copy.frames[0].baseX = 99;
    // Writes into the copy's streams as well as its vectors, since a copy sharing stream storage
    // would change the original too. Offset 28 in the header is the frame count.
    copy.frameData.overwriteU32(0, 0xDEADBEEF);
    copy.header.overwriteU32(28, 7);
    EXPECT_EQ(img.palettes, b.palettes());
    EXPECT_EQ(img.frames, b.frames());
    EXPECT_EQ(serialized(img), b.build());

    // A constructor cannot return failure, so a missing file shows as version 0. loadImgFile
    // returns false instead and keeps the copy's contents, including the edited 99.
    ImgFile missing(dir.file("missing.img"));
    EXPECT_EQ(missing.version, 0u);
    EXPECT_FALSE(loadImgFile(dir.file("missing.img"), copy));
    EXPECT_EQ(copy.frames[0].baseX, 99);

    EXPECT_TRUE(resetImg(copy));
    EXPECT_EQ(copy.version, 0u);
    EXPECT_EQ(copy.indexSize, 0u);
    EXPECT_TRUE(copy.palettes.empty() && copy.frames.empty() && copy.textures.empty());
    EXPECT_EQ(totalSize(copy), 0u);

    EXPECT_EQ(section(copy, 0), nullptr);
    EXPECT_EQ(section(copy, 7), nullptr);
    // section() hands out the member itself, not a copy, so changes made through the pointer reach
    // the IMG.
    EXPECT_EQ(section(copy, kHeaderSection), &copy.header);
    EXPECT_EQ(section(copy, kFrameDataSection), &copy.frameData);
}

}  // namespace
}  // namespace vantor
