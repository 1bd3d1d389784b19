// Archives whose index records point at their bytes in any order, overlapping or with gaps:
// every edit keeps each other entry's bytes exactly and writes a consistent archive.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "containers/entry_commands.h"
#include "containers/img_conversion.h"
#include "containers/img_file.h"
#include "containers/npk_name_key.h"
#include "containers/npk_pack.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes pattern(std::uint8_t seed, std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

Bytes vec(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

// One entry as the index defines it: its name and the bytes its record points to.
struct Entry {
    std::string name;
    Bytes bytes;
    bool operator==(const Entry&) const = default;
};

// The entries of an archive image read straight from its index, each through its own offset
// and length; fails the test when a record points outside the file or the digest is wrong.
std::vector<Entry> entriesOf(const Bytes& image) {
    std::vector<Entry> out;
    EXPECT_GE(image.size(), 52u);
    if (image.size() < 52) return out;
    const ByteStream file = ByteStream::fromBytes(image);
    const std::uint32_t n = file.u32At(16);
    const std::uint64_t prefix = 20 + 264ull * n;
    EXPECT_GE(image.size(), prefix + 32);
    if (image.size() < prefix + 32) return out;
    const ByteStream header = ByteStream::fromBytes({image.data(), 20});
    const ByteStream index = ByteStream::fromBytes({image.data() + 20, prefix - 20});
    EXPECT_EQ(Bytes(image.begin() + prefix, image.begin() + prefix + 32),
              vec(indexDigest(header, index)));
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint64_t at = file.u32At(20 + 264ull * i);
        const std::uint64_t length = file.u32At(24 + 264ull * i);
        std::uint8_t field[256];
        std::copy_n(image.begin() + 28 + 264ull * i, 256, field);
        applyNameKey(field);
        EXPECT_GE(at, prefix + 32) << "entry " << i << " points into the index";
        EXPECT_LE(at + length, image.size()) << "entry " << i << " passes the end";
        if (at + length > image.size()) return out;
        out.push_back({reinterpret_cast<const char*>(field),
                       Bytes(image.begin() + at, image.begin() + at + length)});
    }
    return out;
}

// An archive image: entries placed in the data section by `place` (offset, length per entry
// given the entries' bytes) over a data section `data`.
struct Layout {
    const char* what;
    // Fills the data section and returns each entry's (offset in data, length).
    std::function<std::vector<std::pair<std::uint32_t, std::uint32_t>>(const std::vector<Bytes>&,
                                                                       Bytes& data)>
        place;
};

Bytes archiveImage(const std::vector<std::string>& names, const std::vector<Bytes>& contents,
                   const Layout& layout) {
    Bytes data;
    const auto places = layout.place(contents, data);
    const std::uint32_t dataAt = 20 + 264 * static_cast<std::uint32_t>(names.size()) + 32;
    ByteStream header(20), index(264 * names.size());
    header.appendText(kNpkMagic);
    header.appendByte(0);
    header.appendU32(static_cast<std::uint32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        index.appendU32(dataAt + places[i].first);
        index.appendU32(places[i].second);
        std::uint8_t field[256] = {};
        std::copy(names[i].begin(), names[i].end(), field);
        applyNameKey(field);
        index.appendBytes(field);
    }
    Bytes image = vec(header);
    const Bytes idx = vec(index), digest = vec(indexDigest(header, index));
    image.insert(image.end(), idx.begin(), idx.end());
    image.insert(image.end(), digest.begin(), digest.end());
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

// Appends the chunks in the given physical order (with `gap` filler bytes before each and
// after the last); returns each chunk's place.
std::vector<std::pair<std::uint32_t, std::uint32_t>> lay(const std::vector<Bytes>& chunks,
                                                         const std::vector<int>& order,
                                                         std::size_t gap, Bytes& data) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places(chunks.size());
    for (int i : order) {
        data.insert(data.end(), gap, 0xEE);
        places[i] = {static_cast<std::uint32_t>(data.size()),
                     static_cast<std::uint32_t>(chunks[i].size())};
        data.insert(data.end(), chunks[i].begin(), chunks[i].end());
    }
    data.insert(data.end(), gap, 0xEE);
    return places;
}

const Layout kLayouts[] = {
    {"in index order",
     [](const auto& c, Bytes& d) {
         return lay(c, {0, 1, 2, 3}, 0, d);
     }},
    {"reversed",
     [](const auto& c, Bytes& d) {
         return lay(c, {3, 2, 1, 0}, 0, d);
     }},
    {"interleaved",
     [](const auto& c, Bytes& d) {
         return lay(c, {2, 0, 3, 1}, 0, d);
     }},
    {"with gaps",
     [](const auto& c, Bytes& d) {
         return lay(c, {0, 1, 2, 3}, 13, d);
     }},
    {"overlapping",
     [](const auto& c, Bytes& d) {
         // Entry 3 is no chunk of its own: it shares the tail of entry 1 (the IMG) and the
         // head of entry 2.
         auto places = lay(c, {0, 1, 2}, 0, d);
         places[3] = {places[1].first + 8, places[1].second - 8 + 20};
         return places;
     }},
};

Bytes imgBytes(const test::ImgBuilder& b) {
    return b.build();
}

// The entries the test archives start from: entry 1 is an IMG (for blank and convert).
const std::vector<std::string> kNames = {"a.bin", "sprite/one.img", "sprite/two.img", "d.bin"};
std::vector<Bytes> startContents() {
    return {pattern(1, 40), imgBytes(test::sampleV2Img()), imgBytes(test::sampleV4Img()),
            pattern(9, 53)};
}

const Bytes kNew = imgBytes(test::sampleV6Img());

struct Edit {
    const char* what;
    std::function<bool(NpkPack&)> apply;
    // The expected entries from the ones before; a nullopt byte list is checked by `target`.
    std::function<void(std::vector<Entry>&)> expect;
    // Checks the edited entry's bytes where they are not known beforehand.
    std::function<void(const Entry&)> target = nullptr;
    std::size_t targetIndex = 0;
};

Bytes blanked(const Bytes& img) {
    ImgFile f;
    EXPECT_TRUE(loadImg(ByteStream::fromBytes(img), f));
    EXPECT_TRUE(blankAllFrames(f));
    ByteStream out;
    serialize(f, out);
    return vec(out);
}

const Edit kEdits[] = {
    {"add at start", [](NpkPack& p) { return p.insertBytes(0, ByteStream::fromBytes(kNew), "n"); },
     [](auto& e) {
         e.insert(e.begin(), Entry{"n", kNew});
     }},
    {"add in the middle",
     [](NpkPack& p) { return p.insertBytes(2, ByteStream::fromBytes(kNew), "n"); },
     [](auto& e) {
         e.insert(e.begin() + 2, Entry{"n", kNew});
     }},
    {"add at the end",
     [](NpkPack& p) { return p.insertBytes(-1, ByteStream::fromBytes(kNew), "n"); },
     [](auto& e) {
         e.push_back(Entry{"n", kNew});
     }},
    {"remove", [](NpkPack& p) { return p.removeEntry(1); },
     [](auto& e) { e.erase(e.begin() + 1); }},
    {"remove several",
     [](NpkPack& p) {
         const std::uint32_t which[] = {2, 0, 2};
         return p.removeEntries(which);
     },
     [](auto& e) {
         e = {e[1], e[3]};
     }},
    {"replace", [](NpkPack& p) { return p.replaceBytes(1, ByteStream::fromBytes(kNew)); },
     [](auto& e) { e[1].bytes = kNew; }},
    {"rename", [](NpkPack& p) { return p.renameEntry(1, "renamed"); },
     [](auto& e) { e[1].name = "renamed"; }},
    {"move", [](NpkPack& p) { return moveEntry(p, 1, 3); },
     [](auto& e) {
         const Entry moved = e[1];
         e.erase(e.begin() + 1);
         e.push_back(moved);
     }},
    {"blank", [](NpkPack& p) { return blankEntry(p, 1); },
     [](auto& e) { e[1].bytes = blanked(e[1].bytes); }},
    {"convert", [](NpkPack& p) { return convertEntry(p, 1, 4) == ConversionResult::kDone; },
     [](auto& e) { e[1].bytes.clear(); },
     [](const Entry& e) {
         ImgFile img;
         EXPECT_TRUE(loadImg(ByteStream::fromBytes(e.bytes), img));
         EXPECT_EQ(img.version, 4u);
     },
     1},
};

void expectEntries(const Bytes& image, const std::vector<Entry>& expected, const Edit& edit) {
    std::vector<Entry> got = entriesOf(image);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (edit.target && i == edit.targetIndex) {
            EXPECT_EQ(got[i].name, expected[i].name);
            edit.target(got[i]);
        } else {
            EXPECT_EQ(got[i], expected[i]) << "entry " << i;
        }
    }
}

TEST(NpkLayout, UnchangedArchivesSaveByteExact) {
    test::TempDir dir;
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        const Bytes image = archiveImage(kNames, startContents(), layout);
        NpkPack inMemory;
        ASSERT_TRUE(inMemory.load(ByteStream::fromBytes(image)));
        ByteStream saved;
        ASSERT_TRUE(inMemory.save(saved));
        EXPECT_EQ(vec(saved), image);

        const std::string path = dir.file("a.npk"), copy = dir.file("b.npk");
        ASSERT_TRUE(ByteStream::fromBytes(image).saveToFile(path));
        NpkPack fromFile;
        ASSERT_TRUE(openFile(fromFile, path));
        ASSERT_TRUE(saveFile(fromFile, copy));
        ByteStream written;
        ASSERT_TRUE(written.loadFromFile(copy));
        EXPECT_EQ(vec(written), image);
    }
}

// Each edit, on each layout, in memory and on a file saved over itself (then saved again to
// show the pack reads the file it wrote).
TEST(NpkLayout, EditsKeepEveryOtherEntryAndWriteAConsistentArchive) {
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    for (const Layout& layout : kLayouts) {
        const Bytes image = archiveImage(kNames, startContents(), layout);
        const std::vector<Entry> before = entriesOf(image);
        for (const Edit& edit : kEdits) {
            SCOPED_TRACE(std::string(layout.what) + ", " + edit.what);
            std::vector<Entry> expected = before;
            edit.expect(expected);

            NpkPack inMemory;
            ASSERT_TRUE(inMemory.load(ByteStream::fromBytes(image)));
            ASSERT_TRUE(edit.apply(inMemory));
            ByteStream saved;
            ASSERT_TRUE(inMemory.save(saved));
            expectEntries(vec(saved), expected, edit);

            ASSERT_TRUE(ByteStream::fromBytes(image).saveToFile(path));
            NpkPack fromFile;
            ASSERT_TRUE(openFile(fromFile, path));
            ASSERT_TRUE(edit.apply(fromFile));
            ASSERT_TRUE(saveFile(fromFile, path));
            ByteStream written;
            ASSERT_TRUE(written.loadFromFile(path));
            EXPECT_EQ(vec(written), vec(saved));
            ASSERT_TRUE(fromFile.renameEntry(0, "again"));
            ASSERT_TRUE(saveFile(fromFile, path));
            ASSERT_TRUE(written.loadFromFile(path));
            expected[0].name = "again";
            expectEntries(vec(written), expected, edit);
        }
    }
}

}  // namespace
}  // namespace vantor
