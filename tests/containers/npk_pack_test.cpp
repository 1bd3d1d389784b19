/*
 * Checks that an archive pack keeps its header, index, digest and entry data in step while it is
 * built, edited, saved, reloaded and opened from files. Many tests start from the same small
 * three-entry archive, change it or its saved bytes, and compare the result with values worked out
 * by hand. One shared check recomputes the offsets from the lengths, compares them with the index,
 * and then saves and reloads the pack. Loading from memory tolerates damage that opening from a
 * file refuses, and the two paths are tested separately. The later tests use real files in a
 * temporary directory, because there the pack's data may still depend on the file it came from.
 */
#include "containers/npk_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "containers/img_file.h"
#include "containers/npk_name_key.h"
#include "test_support/anim_img.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

// Gives two lowercase digits per byte, so a 32-byte digest becomes 64 characters and can be
// compared with a literal.
std::string hex(std::span<const std::uint8_t> b) {
    std::string s;
    char buf[3];
    for (auto c : b) {
        // Two digits and the terminating zero fill the three-byte buffer exactly.
        std::snprintf(buf, sizeof buf, "%02x", c);
        s += buf;
    }
    return s;
}

// Copies the bytes into a vector, so that two streams can be compared by content with EXPECT_EQ.
std::vector<std::uint8_t> vec(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

ByteStream blob(std::uint8_t fill, std::size_t n) {
    return ByteStream::fromBytes(std::vector<std::uint8_t>(n, fill));
}

// Everything an edit must keep true: offsets follow the data order, header and index match
// the entries, the digest covers the new header and index.
void expectConsistent(const NpkPack& pack) {
    // Entry data starts after the 20-byte header, one 264-byte record per entry and the 32-byte
    // digest: for three entries 20 + 792 + 32 = 844. The ull suffix keeps the product in 64 bits.
    const std::uint64_t prefix = 20 + 264ull * pack.count() + 32;
    EXPECT_EQ(pack.header().length(), 20u);
    EXPECT_EQ(pack.header().u32At(16), pack.count());
    EXPECT_EQ(pack.index().length(), 264ull * pack.count());
    std::uint64_t at = prefix;
    // Walks the entries in index order and allows no gap or overlap. With lengths 10, 20 and 30
    // the offsets must be 844, 854 and 874, and the file must end at 904.
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        const NpkEntry& e = pack.entry(i);
        EXPECT_EQ(e.offset, at) << "entry " << i;
        // A record begins with the offset, followed by the length four bytes later; both are read
        // from the raw index, so a stale record shows up even when the entry object is right.
        EXPECT_EQ(pack.index().u32At(264ull * i), e.offset);
        EXPECT_EQ(pack.index().u32At(264ull * i + 4), e.length);
        at += e.length;
    }
    EXPECT_EQ(at, pack.fileLength());
    EXPECT_EQ(vec(pack.digest()), vec(indexDigest(pack.header(), pack.index())));
    // The saved image reloads to the same entries.
    ByteStream image;
    pack.save(image);
    NpkPack again;
    // ASSERT_TRUE returns from this helper only, which is why the helper is void; the calling test
    // goes on after a failure here.
    ASSERT_TRUE(again.load(image));
    EXPECT_EQ(again.entries(), pack.entries());
}

// An archive of three entries a (10 bytes of 0xA1), b (20 of 0xB2), c (30 of 0xC3).
NpkPack threeEntries() {
    // Inserting at count() appends, so a, b and c get the indices 0, 1 and 2 that the tests rely
    // on.
    NpkPack p;
    p.create();
    p.insertBytes(p.count(), blob(0xA1, 10), "a.img");
    p.insertBytes(p.count(), blob(0xB2, 20), "b.img");
    p.insertBytes(p.count(), blob(0xC3, 30), "c.img");
    return p;
}

// Joins the first character of each name in index order, so an expected order can be written as
// "adbc". Names must differ in their first character for this to tell entries apart.
std::string names(const NpkPack& p) {
    std::string s;
    for (const auto& e : p.entries())
        s += e.name.substr(0, 1);
    return s;
}

TEST(NpkNameKey, IsTheGamesKey) {
    const auto& key = npkNameKey();
    EXPECT_EQ(std::string(key.begin(), key.begin() + 39),
              "puchikon@neople dungeon and fighter DNF");
    // The three-letter group that starts at position 36 is still in step here: 249 = 36 + 71 * 3.
    EXPECT_EQ(std::string(key.begin() + 249, key.begin() + 255), "DNFDNF");
    // The last key byte is zero, in line with the name test below, which finds byte 255 of the
    // name field stored unchanged.
    EXPECT_EQ(key[255], 0);
}

TEST(NpkPack, NewArchiveIs52BytesWithTheDigestOfItsFirst17Bytes) {
    NpkPack p;
    ASSERT_TRUE(p.create());
    ByteStream out;
    ASSERT_TRUE(p.save(out));
    // Stops the test on a wrong length, since the next checks read fixed positions of the buffer.
    ASSERT_EQ(out.length(), 52u);
    // memcmp is needed because the expected bytes contain zeros, where a string comparison would
    // stop. The 15 letters and five zeros cover the magic with its terminator and the entry count
    // of 0.
    EXPECT_EQ(std::memcmp(out.bytes().data(), "NeoplePack_Bill\0\0\0\0\0", 20), 0);
    // Without entries the index is empty, so the digest follows the header directly at byte 20.
    EXPECT_EQ(hex(out.bytes().subspan(20)),
              "77ee9f166874da6d8309e3436849fed76fbad431bc0b869be83b2ef096cb7672");
}

TEST(NpkPack, OneEntryDigestCoversTheFirst272Bytes) {
    NpkPack p;
    p.create();
    p.insertBytes(0, blob(1, 5), "x");
    // Header and index make 20 + 264 = 284 bytes. The largest multiple of 17 that fits is 16 * 17
    // = 272, so the last 12 bytes of the index stay outside the digest; for the empty archive the
    // same rule turns 20 into 17.
    ASSERT_EQ(p.header().length() + p.index().length(), 284u);
    ByteStream image;
    p.save(image);
    ByteStream first272 = ByteStream::fromBytes(image.bytes().first(272));
    // Passing the 272 bytes as the header with an empty index gives the expected value without
    // depending on where header and index meet.
    ByteStream digestOfPrefix = indexDigest(first272, ByteStream());
    EXPECT_EQ(vec(p.digest()), vec(digestOfPrefix));
    EXPECT_EQ(p.entry(0).offset, 20u + 264 + 32);
}

TEST(NpkPack, LoadAndSaveReproduceTheFileEvenWithAWrongDigest) {
    NpkPack p = threeEntries();
    ByteStream image;
    p.save(image);
    // The digest starts at 20 + 3 * 264 = 812, so this changes its sixth byte. XOR with 0xFF
    // changes a byte whatever its value.
    image.mutableBytes()[20 + 3 * 264 + 5] ^= 0xFF;  // spoil the digest
    NpkPack loaded;
    ASSERT_TRUE(loaded.load(image));
    EXPECT_EQ(names(loaded), "abc");
    ByteStream again;
    loaded.save(again);
    // Equal bytes mean that loading kept the wrong digest and saving wrote it back, instead of
    // computing a new one.
    EXPECT_EQ(vec(again), vec(image));
}

TEST(NpkPack, RejectsWrongMagic) {
    const std::string zeros(4, '\0');
    // The first two have a full 20-byte header in which just the magic is wrong: a letter where
    // its closing zero belongs, and a missing last letter. The other two are too short for the 16
    // bytes of magic. The explicit length 16 keeps the embedded zeros in the string.
    for (const std::string& file : {std::string("NeoplePack_BillX", 16) + zeros,
                                    std::string("NeoplePack_Bil\0\0", 16) + zeros,
                                    std::string("NeoplePack_Bill"), std::string()}) {
        NpkPack p;
        EXPECT_FALSE(p.load(ByteStream::fromText(file))) << file;
    }
}

TEST(NpkPack, EditsKeepOffsetsAndDigest) {
    using Contents = std::vector<std::pair<std::size_t, std::uint8_t>>;  // length, fill
    const auto a = std::pair<std::size_t, std::uint8_t>{10, 0xA1};
    const auto b = std::pair<std::size_t, std::uint8_t>{20, 0xB2};
    const auto c = std::pair<std::size_t, std::uint8_t>{30, 0xC3};
    const auto d = std::pair<std::size_t, std::uint8_t>{7, 0xD4};
    // One edit and the state it must leave. Insert positions below zero count back from the end,
    // with -1 meaning append: for three entries -2 becomes 3 + 1 - 2 = 2, in front of c. For
    // remove, replace and rename -1 is the last entry and -3 the first of three. Positions out of
    // range go to the nearest end.
    struct Case {
        const char* what;
        // Returns the edit's own result, which must be true even when the position had to be
        // clamped.
        std::function<bool(NpkPack&)> edit;
        std::string names;
        Contents contents;
    } cases[] = {
        {"insert -1 appends",
         [](NpkPack& p) { return p.insertBytes(-1, blob(0xD4, 7), "d"); },
         "abcd",
         {a, b, c, d}},
        {"insert count+5 appends",
         [](NpkPack& p) { return p.insertBytes(8, blob(0xD4, 7), "d"); },
         "abcd",
         {a, b, c, d}},
        {"insert 0 prepends",
         [](NpkPack& p) { return p.insertBytes(0, blob(0xD4, 7), "d"); },
         "dabc",
         {d, a, b, c}},
        {"insert in the middle",
         [](NpkPack& p) { return p.insertBytes(1, blob(0xD4, 7), "d"); },
         "adbc",
         {a, d, b, c}},
        {"insert -2",
         [](NpkPack& p) { return p.insertBytes(-2, blob(0xD4, 7), "d"); },
         "abdc",
         {a, b, d, c}},
        {"insert far negative",
         [](NpkPack& p) { return p.insertBytes(-99, blob(0xD4, 7), "d"); },
         "dabc",
         {d, a, b, c}},
        {"remove -1 removes the last", [](NpkPack& p) { return p.removeEntry(-1); }, "ab", {a, b}},
        {"remove first", [](NpkPack& p) { return p.removeEntry(0); }, "bc", {b, c}},
        {"remove middle", [](NpkPack& p) { return p.removeEntry(1); }, "ac", {a, c}},
        {"remove too large removes the last",
         [](NpkPack& p) { return p.removeEntry(9); },
         "ab",
         {a, b}},
        {"replace count replaces the last",
         [](NpkPack& p) { return p.replaceBytes(3, blob(0xD4, 7)); },
         "abc",
         {a, b, d}},
        {"replace grows",
         [](NpkPack& p) { return p.replaceBytes(0, blob(0xD4, 50)); },
         "abc",
         {{50, 0xD4}, b, c}},
        {"replace shrinks",
         [](NpkPack& p) { return p.replaceBytes(1, blob(0xD4, 1)); },
         "abc",
         {a, {1, 0xD4}, c}},
        {"rename", [](NpkPack& p) { return p.renameEntry(-3, "zz"); }, "zbc", {a, b, c}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        // Each case gets a new archive, so no edit sees the effect of an earlier one.
        NpkPack p = threeEntries();
        ASSERT_TRUE(t.edit(p));
        EXPECT_EQ(names(p), t.names);
        // The loop below indexes the expected contents by entry, so a differing count must end the
        // test first.
        ASSERT_EQ(p.count(), t.contents.size());
        for (std::uint32_t i = 0; i < p.count(); ++i) {
            const auto [length, fill] = t.contents[i];
            EXPECT_EQ(vec(p.entryBytes(i)), std::vector<std::uint8_t>(length, fill)) << i;
        }
        // Catches offsets left behind by an edit. When a grows from 10 to 50 bytes, b must move
        // from 854 to 894 and c from 874 to 914.
        expectConsistent(p);
    }
}

TEST(NpkPack, EditsOnAnArchiveWithoutEntriesFail) {
    NpkPack p;
    p.create();
    // With no entries there is nothing to clamp position 0 to, so remove, replace and rename
    // report failure and leave the count at 0.
    EXPECT_FALSE(p.removeEntry(0));
    EXPECT_FALSE(p.replaceBytes(0, blob(1, 3)));
    EXPECT_FALSE(p.renameEntry(0, "x"));
    EXPECT_EQ(p.count(), 0u);
    // Insertion differs: position 5 is clamped to 0 and the entry becomes the first.
    EXPECT_TRUE(p.insertBytes(5, blob(1, 3), "x"));
    expectConsistent(p);
}

TEST(NpkPack, NamesOf256BytesAndLonger) {
    // The first name fills the 256-byte field with no room for a terminator. The second ends in
    // "tail" beyond that limit, so keeping its last 256 bytes instead of its first would be
    // noticed.
    const std::string exact(256, 'n'), longer = std::string(260, 'm').replace(256, 4, "tail");
    NpkPack p;
    p.create();
    p.insertBytes(0, blob(1, 1), exact);
    p.insertBytes(1, blob(2, 1), longer);
    ByteStream image;
    p.save(image);
    NpkPack back;
    ASSERT_TRUE(back.load(image));
    // Reading the name must stop at the field's end, as no zero byte marks it.
    EXPECT_EQ(back.entry(0).name, exact);
    EXPECT_EQ(back.entry(1).name, std::string(256, 'm'));
    // Byte 255 of the field is not masked.
    EXPECT_EQ(image[20 + 8 + 255], 'n');
    // The byte just before is masked: the stored value must differ from the plain letter. The name
    // field begins at 28, after the header and the record's offset and length.
    EXPECT_NE(image[20 + 8 + 254], 'n');
}

TEST(NpkPack, FindEntry) {
    NpkPack p = threeEntries();
    p.renameEntry(1, "sprite/character/a_body.img");
    // Starts at a value no search here can return, so the 0 expected next proves that the index
    // was written.
    std::uint32_t i = 99;
    // The empty text matches the first entry; other searches match inside a name and respect case.
    EXPECT_TRUE(p.findEntry("", i));
    EXPECT_EQ(i, 0u);
    EXPECT_TRUE(p.findEntry("a", i));
    EXPECT_EQ(i, 0u);
    // Skips a.img and goes on to the renamed entry, whose name also contains an "a".
    EXPECT_TRUE(p.findEntryExcluding("a", "a.img", i));
    EXPECT_EQ(i, 1u);
    EXPECT_FALSE(p.findEntry("A", i));
    NpkPack empty;
    empty.create();
    EXPECT_FALSE(empty.findEntry("", i));
}

TEST(NpkPack, DamagedArchivesLoadWhatIsThere) {
    NpkPack p = threeEntries();
    ByteStream image;
    p.save(image);
    // Every prefix loads (from 16 bytes on) or fails cleanly.
    for (std::uint64_t n = 0; n <= image.length(); ++n) {
        ByteStream prefix = ByteStream::fromBytes(image.bytes().first(n));
        NpkPack q;
        const bool ok = q.load(prefix);
        // The 16 bytes of magic are enough to load; a cut count or index just gives fewer entries.
        EXPECT_EQ(ok, n >= 16) << n;
        if (!ok) continue;
        EXPECT_LE(q.count(), 3u);
        for (std::uint32_t i = 0; i < q.count(); ++i)
            EXPECT_LE(q.entryBytes(i).length(), 30u);
        ByteStream again;
        q.save(again);
        // A damaged archive is saved exactly as it was, neither padded nor shortened.
        EXPECT_EQ(vec(again), vec(prefix)) << n;
    }
    // A count of 0xFFFFFFFF claims a terabyte of index; only what is there is read.
    image.overwriteU32(16, 0xFFFFFFFF);
    NpkPack huge;
    ASSERT_TRUE(huge.load(image));
    // The whole image is 904 bytes, so 884 remain after the header and are taken as index,
    // although they include the digest and the entry data.
    EXPECT_EQ(huge.index().length(), image.length() - 20);
    // Only complete records count: 884 / 264 gives 3, with 92 bytes left over.
    EXPECT_EQ(huge.count(), (image.length() - 20) / 264);
}

TEST(NpkPack, FilesOpenSaveExtractAndScan) {
    test::TempDir dir;
    NpkPack p = threeEntries();
    // An entry that looks like an IMG of version 5.
    ByteStream img(40);
    // The signature takes 15 bytes, its zero one and the six numbers 24, which makes 40. The
    // version is the third number, at byte 24.
    img.appendText("Neople Img File");
    img.appendByte(0);
    for (std::uint32_t v : {0u, 0u, 5u, 0u, 0u, 0u})
        img.appendU32(v);
    p.insertBytes(1, img, "v5.img");
    const std::string path = dir.file("a.npk");
    ASSERT_TRUE(saveFile(p, path));

    NpkPack opened;
    ASSERT_TRUE(openFile(opened, path));
    EXPECT_EQ(opened.entries(), p.entries());
    ByteStream savedImage, openedImage;
    ASSERT_TRUE(p.save(savedImage));
    ASSERT_TRUE(opened.save(openedImage));
    EXPECT_EQ(vec(openedImage), vec(savedImage));

    std::vector<NpkScanEntry> scanned;
    ASSERT_TRUE(scanFile(path, scanned));
    ASSERT_EQ(scanned.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(scanned[i].entry, p.entry(i));
    // An entry whose bytes are no IMG is reported with version 0.
    EXPECT_EQ(scanned[0].version, 0u);
    EXPECT_EQ(scanned[1].version, 5u);
    // A filtered scan keeps only the wanted entries, with their versions.
    ASSERT_TRUE(
        scanFile(path, scanned, nullptr, [](std::string_view name) { return name == "v5.img"; }));
    // The vector held four results from the scan before, so a size of 1 also shows that a scan
    // replaces its contents instead of adding to them.
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0].entry, p.entry(1));
    EXPECT_EQ(scanned[0].version, 5u);

    // Index 2 is b, because the IMG was inserted in front of it.
    ASSERT_TRUE(opened.extractEntry(2, dir.file("b.bin")));
    ByteStream b;
    ASSERT_TRUE(b.loadFromFile(dir.file("b.bin")));
    EXPECT_EQ(vec(b), std::vector<std::uint8_t>(20, 0xB2));
    // Extraction does not clamp as the edits do: with four entries, -1 and 4 are refused.
    EXPECT_FALSE(opened.extractEntry(-1, dir.file("x")));
    EXPECT_FALSE(opened.extractEntry(4, dir.file("x")));

    // A failed open leaves the pack as it was.
    ByteStream::fromText("not an archive at all").saveToFile(dir.file("bad.npk"));
    EXPECT_FALSE(openFile(opened, dir.file("bad.npk")));
    EXPECT_FALSE(openFile(opened, dir.file("missing.npk")));
    EXPECT_FALSE(scanFile(dir.file("bad.npk"), scanned));
    EXPECT_EQ(opened.count(), 4u);
}

// A file that ends before its header or the index its header counts is a damaged archive:
// opening it fails with that reason (what little loads would be saved over the rest).
TEST(NpkPack, FilesWhoseIndexRunsPastTheEndDoNotOpen) {
    test::TempDir dir;
    NpkPack p = threeEntries();
    ByteStream image;
    ASSERT_TRUE(p.save(image));
    ByteStream huge = ByteStream::fromBytes(image.bytes().first(60));
    // This count makes a 32-bit product useless: 264 * 2^31 leaves zero in the low 32 bits, so the
    // index would seem empty and fit into the 60 bytes.
    huge.overwriteU32(16, 0x80000000u);
    // The cuts fall at different places: 18 bytes hold the magic but half of the count, and 384
    // bytes hold one record and 100 bytes of the next.
    const struct {
        const char* name;
        ByteStream bytes;
        OpenError why;
    } cases[] = {
        {"whole.npk", image, OpenError::kNone},
        {"claims-2^31.npk", huge, OpenError::kIndexCut},
        {"header-cut.npk", ByteStream::fromBytes(image.bytes().first(18)), OpenError::kIndexCut},
        {"index-cut.npk", ByteStream::fromBytes(image.bytes().first(20 + 264 + 100)),
         OpenError::kIndexCut},
        {"not-npk.npk", ByteStream::fromText("not an archive at all"), OpenError::kNotAnArchive},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.bytes.saveToFile(dir.file(c.name)));
        // Starts with three entries, as many as the whole file has, so one count check serves both
        // the successful open and the refused ones.
        NpkPack opened = threeEntries();
        // Starts at a reason that no case expects, so the reason must be set on success too.
        OpenError why = OpenError::kCannotRead;
        EXPECT_EQ(openFile(opened, dir.file(c.name), &why), c.why == OpenError::kNone) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_EQ(opened.count(), 3u) << c.name;
        std::vector<NpkScanEntry> scanned;
        EXPECT_EQ(scanFile(dir.file(c.name), scanned), c.why == OpenError::kNone) << c.name;
    }
    OpenError why = OpenError::kNone;
    EXPECT_FALSE(openFile(p, dir.file("missing.npk"), &why));
    EXPECT_EQ(why, OpenError::kCannotRead);
    // An archive cut inside an entry's bytes opens, but that entry is damaged: it is not
    // whole, and it is never written out as if it were.
    ByteStream inEntry = ByteStream::fromBytes(image.bytes().first(p.entry(1).offset + 5));
    // The cut is at 854 + 5 = 859: a is complete, b has 5 of its 20 bytes and c has none.
    ASSERT_TRUE(inEntry.saveToFile(dir.file("entry-cut.npk")));
    NpkPack cutEntry;
    ASSERT_TRUE(openFile(cutEntry, dir.file("entry-cut.npk")));
    EXPECT_TRUE(cutEntry.entryWhole(0));
    EXPECT_FALSE(cutEntry.entryWhole(1));
    EXPECT_FALSE(cutEntry.entryWhole(2));
    EXPECT_TRUE(cutEntry.extractEntry(0, dir.file("e0")));
    EXPECT_FALSE(cutEntry.extractEntry(1, dir.file("e1")));
    // A refused extraction must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("e1")));
    EXPECT_STREQ(openErrorText(OpenError::kIndexCut),
                 "damaged archive: its index runs past the end of the file");
}

// A pack that was neither created nor loaded is no archive: nothing is written for it.
TEST(NpkPack, SavingNoArchiveWritesNothing) {
    test::TempDir dir;
    const std::string path = dir.file("keep.npk");
    ASSERT_TRUE(ByteStream::fromText("precious").saveToFile(path));
    NpkPack none;
    SaveError why = SaveError::kNone;
    EXPECT_FALSE(saveFile(none, path, &why));
    EXPECT_EQ(why, SaveError::kNoArchive);
    ByteStream kept;
    // The target already existed, so this shows that the refused save did not empty it first.
    ASSERT_TRUE(kept.loadFromFile(path));
    EXPECT_EQ(kept.readText(8), "precious");
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Archives opened from files read their data from the file when needed; edits must never
// reach the file, and saving over the opened file must work.
TEST(NpkPack, LargeArchivesOpenedFromFilesEditAndSaveSafely) {
    test::TempDir dir;
    NpkPack made;
    made.create();
    for (std::uint8_t i = 0; i < 3; ++i)
        made.insertBytes(i, blob(0x10 + i, 1 << 20), "e" + std::to_string(i));
    const std::string path = dir.file("big.npk");
    ASSERT_TRUE(saveFile(made, path));
    // Taken before any edit, as the reference for what the file must still contain later.
    ByteStream original;
    ASSERT_TRUE(original.loadFromFile(path));

    NpkPack p;
    ASSERT_TRUE(openFile(p, path));
    // Saving unchanged (and renamed) data reproduces the file.
    ASSERT_TRUE(p.renameEntry(2, "renamed"));
    ASSERT_TRUE(saveFile(p, dir.file("renamed.npk")));
    NpkPack renamed;
    ASSERT_TRUE(openFile(renamed, dir.file("renamed.npk")));
    EXPECT_EQ(renamed.entry(2).name, "renamed");
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(vec(renamed.entryBytes(i)), vec(made.entryBytes(i))) << i;

    // Edits change the data in memory only.
    ASSERT_TRUE(p.removeEntry(0));
    // After the removal, index 0 is the former e1 and index 1 the former e2, which explains the
    // fill values 0x77 and 0x12 checked below.
    ASSERT_TRUE(p.replaceBytes(0, blob(0x77, 5)));
    ByteStream onDisk;
    ASSERT_TRUE(onDisk.loadFromFile(path));
    EXPECT_EQ(vec(onDisk), vec(original));

    // Saving over the very file the data is mapped from.
    ASSERT_TRUE(saveFile(p, path));
    NpkPack back;
    ASSERT_TRUE(openFile(back, path));
    ASSERT_EQ(back.count(), 2u);
    EXPECT_EQ(vec(back.entryBytes(0)), std::vector<std::uint8_t>(5, 0x77));
    // The former e2 moves from offset 2097996 to 585 in the same file, so writing over its source
    // before reading it would damage it.
    EXPECT_EQ(vec(back.entryBytes(1)), std::vector<std::uint8_t>(1 << 20, 0x12));
    expectConsistent(back);
    // The pack that was saved still reads its own data.
    EXPECT_EQ(vec(p.entryBytes(1)), std::vector<std::uint8_t>(1 << 20, 0x12));
}

// An entry is read from its header and records on: one that is no IMG is refused after its first
// bytes, and an IMG followed by a long run of bytes no frame uses loads without them (noted, so
// that no edit drops them unseen); a short such run is read with the IMG, as ever.
TEST(NpkPack, EntriesAreReadOnlyAsFarAsTheirIMGReaches) {
    test::TempDir dir;
    const ByteStream img = test::animImg().stream();
    // Returns a copy of the IMG made longer by the given number of bytes; the shared original
    // stays unchanged for the comparisons.
    const auto withTail = [&img](std::uint64_t tail) {
        ByteStream bytes = ByteStream::fromBytes(img.bytes());
        bytes.grow(tail);
        return bytes;
    };
    constexpr std::uint64_t kLongTail = 8 << 20;
    NpkPack made;
    made.create();
    made.insertBytes(0, withTail(kLongTail), "long.img");
    made.insertBytes(1, withTail(1000), "short.img");
    made.insertBytes(2, blob(0, kLongTail), "zeros.img");
    const std::string path = dir.file("tails.npk");
    ASSERT_TRUE(saveFile(made, path));
    NpkPack p;
    ASSERT_TRUE(openFile(p, path));

    ImgFile whole, longTail, shortTail;
    // The IMG without a tail is the reference for the frames and frame data that the entry with
    // the long tail must give.
    ASSERT_TRUE(loadImg(img, whole));
    ASSERT_TRUE(p.loadEntryImg(0, longTail));
    EXPECT_EQ(longTail.frames, whole.frames);
    EXPECT_EQ(vec(longTail.frameData), vec(whole.frameData));
    // The skipped length is recorded, and that is what marks the IMG as defective and not editable
    // in place.
    EXPECT_EQ(longTail.unreadTail, kLongTail);
    EXPECT_EQ(imgDefect(longTail), ImgDefect::kTailUnread);
    EXPECT_FALSE(editableInPlace(longTail));

    ASSERT_TRUE(p.loadEntryImg(1, shortTail));
    EXPECT_EQ(shortTail.unreadTail, 0u);
    // The 1000 extra bytes count towards the size, so they were kept and not dropped silently.
    EXPECT_EQ(totalSize(shortTail), img.length() + 1000);

    ImgFile none;
    EXPECT_FALSE(p.loadEntryImg(2, none));
}

}  // namespace
}  // namespace vantor
