/*
 * Saves a pack's current state as an ordinary NPK archive and rebuilds the pack from it. Entry 0
 * holds a text description, and entry i of the pack becomes entry i + 1. Entries still readable
 * from the pack's own archive file are stored only as ranges in the description, with an empty
 * entry holding their place and name. Reading such a copy therefore needs that archive file, whose
 * identity must still match the one recorded.
 */
#include "containers/recovery_copy.h"

#include <charconv>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "containers/entry_content.h"

namespace vantor {

namespace {

// openDescription accepts an archive as a recovery copy only if its entry 0 has this name.
constexpr std::string_view kDescriptionName = "vantor-recovery";
constexpr std::string_view kFirstLine = "vantor recovery 1";

// Writing the path as hex keeps it one word on one line, whatever spaces or line breaks it holds.
// The cast to unsigned matters: a negative char would index outside the digit table.
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        out += kDigits[u >> 4];
        out += kDigits[u & 15];
    }
    return out;
}

// Takes two digits per byte, so "2f" gives "/". An odd length or a non-hex character fails, and
// out may then hold the bytes decoded so far.
bool unhex(std::string_view text, std::string& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

// An entry that is a range of the archive file.
struct KeptRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct Description {
    RecoveryInfo info;
    FileIdentity source;
    bool hasSource = false;
    // The key is the index in the saved pack, one less than the entry's index in the copy.
    std::map<std::uint32_t, KeptRange> kept;  // by entry
};

// Writes one "key values" line per fact, the form parse reads back. Entry 3 at offset 2048 with
// length 100 becomes "kept 3 2048 100".
std::string describe(const Description& d) {
    std::ostringstream out;
    out << kFirstLine << "\n";
    out << "archive " << hex(d.info.archivePath) << "\n";
    out << "hasfile " << (d.info.hasFile ? 1 : 0) << "\n";
    out << "mixplan " << (d.info.mixPlan ? 1 : 0) << "\n";
    if (d.hasSource) {
        out << "source " << d.source.device << " " << d.source.inode << " " << d.source.size << " "
            << d.source.modifiedNs << "\n";
    }
    for (const auto& [entry, range] : d.kept)
        out << "kept " << entry << " " << range.offset << " " << range.length << "\n";
    return out.str();
}

// The first line must match exactly. Lines with an unknown key are skipped, while a known key with
// missing or malformed numbers fails the whole text, as does a blank line.
bool parse(std::string_view text, Description& d) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine) return false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "archive") {
            std::string value;
            words >> value;
            if (!unhex(value, d.info.archivePath)) return false;
        } else if (key == "hasfile") {
            words >> d.info.hasFile;
        } else if (key == "mixplan") {
            words >> d.info.mixPlan;
        } else if (key == "source") {
            words >> d.source.device >> d.source.inode >> d.source.size >> d.source.modifiedNs;
            d.hasSource = true;
        } else if (key == "kept") {
            std::uint32_t entry = 0;
            KeptRange range;
            words >> entry >> range.offset >> range.length;
            d.kept[entry] = range;
        }
        if (words.fail()) return false;
    }
    return true;
}

bool openDescription(const std::string& path, NpkPack& copy, Description& d) {
    if (!openFile(copy, path) || copy.count() == 0 || copy.entry(0).name != kDescriptionName)
        return false;
    ByteStream text;
    if (!copy.readEntry(0, text)) return false;
    const auto bytes = text.bytes();
    return parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, d);
}

}  // namespace

bool writeRecoveryCopy(const NpkPack& pack, const RecoveryInfo& info, const std::string& path,
                       int* systemError) {
    Description d;
    d.info = info;
    // Entries still read from the archive's own, unchanged file need not be copied.
    FileIdentity now;
    // If the archive's identity cannot be read, kept stays empty and every entry's bytes go into
    // the copy.
    if (info.hasFile && fileIdentity(info.archivePath, now)) {
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const EntryContent content = pack.entryContent(i);
            const SourceFile* file = content.file();
            // Only content from the very file now at archivePath may stay a range. Content in
            // memory has no file, and content from another archive has a different identity; both
            // are copied.
            if (file == nullptr || !(file->identity() == now) || !file->unchanged()) continue;
            d.kept[i] = {content.offset(), content.length()};
        }
        d.source = now;
        // Without kept entries no source is recorded, and the copy can be read even if the archive
        // is gone.
        d.hasSource = !d.kept.empty();
    }
    NpkPack copy;
    copy.create();
    {
        // The batch must end before saveFile below, because offsets, header and index are stale
        // while it lives.
        NpkBatchEdit batch(copy);
        copy.insertBytes(0, ByteStream::fromText(describe(d)), kDescriptionName);
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            // A kept entry goes in empty but under its own name, so the positions still line up:
            // if entry 3 is kept, entry 4 of the copy is empty.
            const EntryContent stored = d.kept.contains(i) ? EntryContent() : pack.entryContent(i);
            copy.insertContent(i + 1, stored, pack.entry(i).name);
        }
    }
    SaveError why = SaveError::kNone;
    const bool saved = saveFile(copy, path, &why, systemError);
    return saved;
}

// Does not look at the source archive, so it can succeed where readRecoveryCopy reports
// kSourceChanged. On failure info is left as it was.
bool readRecoveryInfo(const std::string& path, RecoveryInfo& info) {
    NpkPack copy;
    Description d;
    if (!openDescription(path, copy, d)) return false;
    info = d.info;
    return true;
}

bool readRecoveryCopy(const std::string& path, NpkPack& pack, RecoveryInfo& info,
                      RecoveryError* why) {
    const auto fail = [why](RecoveryError reason) {
        if (why) *why = reason;
        return false;
    };
    NpkPack copy;
    Description d;
    if (!openDescription(path, copy, d)) return fail(RecoveryError::kUnreadable);
    std::shared_ptr<const SourceFile> source;
    if (!d.kept.empty()) {
        source = SourceFile::open(d.info.archivePath);
        // The ranges are bare offsets, so in a replaced or altered file they would pick up
        // unrelated bytes.
        if (!source || !(source->identity() == d.source))
            return fail(RecoveryError::kSourceChanged);
    }
    NpkPack out;
    out.create();
    {
        NpkBatchEdit batch(out);
        // openDescription has made sure there is an entry 0, which is skipped here; a copy with 5
        // entries yields 4.
        for (std::uint32_t i = 0; i + 1 < copy.count(); ++i) {
            const auto kept = d.kept.find(i);
            const EntryContent content =
                kept != d.kept.end()
                    ? EntryContent::fromFile(source, kept->second.offset, kept->second.length)
                    : copy.entryContent(i + 1);
            if (!out.insertContent(i, content, copy.entry(i + 1).name))
                return fail(RecoveryError::kUnreadable);
        }
    }
    // The batch has ended, so the layout is rebuilt before the move. The caller's pack and info
    // change only from here on, and every failure above leaves them untouched.
    pack = std::move(out);
    info = d.info;
    if (why) *why = RecoveryError::kNone;
    return true;
}

}  // namespace vantor
