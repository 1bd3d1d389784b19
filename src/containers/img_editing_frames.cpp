/*
 * Edits the frame list of an IMG, and with it the record section and the data section, which have
 * to describe the same frames in the same order. Frames are added, removed and replaced through
 * spliceFrame, which finds both byte offsets, swaps the bytes and the list entry, and then
 * refreshes the header. Edits that must also renumber links or texture references run on a copy of
 * the IMG and move it back only once every step has succeeded. setFrameParameter is the exception
 * to splicing: it overwrites single fields inside a record whose length stays the same.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/img_editing_internal.h"

namespace vantor {
namespace {

// Relies on the numbering of the formats: whatever lies below kLink carries its own pixel data,
// kLink itself and anything above it does not.
bool isPlain(std::uint32_t format) {
    return format < kLink;
}

// Must agree with what recordBytes writes: 2 words (8 bytes) for a link, 9 words (36 bytes) for a
// plain frame, 16 words (64 bytes) for a texture reference. framePosition adds these sizes up, so
// a mismatch would shift the offset of every later record.
std::uint32_t recordSize(std::uint32_t format) {
    if (format == kLink) return kLinkRecordSize;
    return isPlain(format) ? kPlainRecordSize : kTextureRefRecordSize;
}

// Bytes a frame owns in the frame data section.
std::uint64_t dataLength(const FrameInfo& f) {
    return isPlain(f.format) ? f.dataSize : 0;
}

// The frame as its record stores it (what loading the record gives back). A plain frame's
// dataSize is cut to the bytes `data` holds, so section 6 stays in step with the records.
FrameInfo storedForm(const FrameInfo& info, const ByteStream& data) {
    if (info.format == kLink) {
        // Starting from an empty FrameInfo drops size, base point and the rest, since a link's
        // record has no room for them and a reload would not bring them back.
        FrameInfo link;
        link.format = kLink;
        link.linkTarget = info.linkTarget;
        return link;
    }
    FrameInfo f = info;
    f.linkTarget = -1;
    if (isPlain(f.format)) {
        // The minimum is taken in 64 bits before narrowing, so a long stream cannot wrap. A
        // dataSize of 500 with 300 bytes of data becomes 300; a dataSize of 200 stays 200 and only
        // the first 200 bytes are stored.
        f.dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(f.dataSize, data.length()));
        f.textureIndex = f.left = f.top = f.right = f.bottom = 0;
    } else {
        f.dataSize = 0;
    }
    return f;
}

// Expects a frame already passed through storedForm. The order of the words fixes the offsets
// setFrameParameter writes to, for example width at 8, baseX at 20 and textureIndex at 40, so the
// two must change together.
ByteStream recordBytes(const FrameInfo& f) {
    ByteStream r(recordSize(f.format));
    r.appendU32(f.format);
    if (f.format == kLink) {
        r.appendU32(static_cast<std::uint32_t>(f.linkTarget));
        return r;
    }
    r.appendU32(f.compression);
    r.appendU32(f.width);
    r.appendU32(f.height);
    r.appendU32(f.dataSize);
    r.appendU32(static_cast<std::uint32_t>(f.baseX));
    r.appendU32(static_cast<std::uint32_t>(f.baseY));
    r.appendU32(f.frameWidth);
    r.appendU32(f.frameHeight);
    if (!isPlain(f.format)) {
        r.appendU32(0);
        r.appendU32(f.textureIndex);
        r.appendU32(f.left);
        r.appendU32(f.top);
        r.appendU32(f.right);
        r.appendU32(f.bottom);
        r.appendU32(0);
    }
    return r;
}

// Offsets of frame i's record and data; i = frame count gives the ends of the records and of
// their data, so that index gap bytes and data past the last frame's stay behind them.
std::pair<std::uint64_t, std::uint64_t> framePosition(const ImgFile& img, std::int32_t i) {
    // Neither section stores offsets, so they are summed from the first frame on. With a plain
    // frame of 100 data bytes followed by a link, i = 2 gives record offset 36 + 8 = 44 and data
    // offset 100.
    std::uint64_t record = 0, data = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(i); ++k) {
        record += recordSize(img.frames[k].format);
        data += dataLength(img.frames[k]);
    }
    return {record, data};
}

// Takes frame i out (when `removeOld`) and puts `info` with its data at i (when given).
// Everything that can allocate happens before the first change.
void spliceFrame(ImgFile& img, std::int32_t i, bool removeOld, const FrameInfo* info,
                 const ByteStream& data) {
    const auto [recordAt, dataAt] = framePosition(img, i);
    const auto at = static_cast<std::size_t>(i);
    std::uint64_t oldRecord = 0, oldData = 0;
    if (removeOld) {
        oldRecord = recordSize(img.frames[at].format);
        oldData = dataLength(img.frames[at]);
    }
    FrameInfo stored;
    ByteStream record;
    std::uint64_t newData = 0;
    if (info != nullptr) {
        // Both sections are written from this normalised copy, so the dataSize in the record
        // equals the number of bytes inserted. Being a copy, it also stays valid if `info` belongs
        // to the frame being replaced.
        stored = storedForm(*info, data);
        record = recordBytes(stored);
        newData = dataLength(stored);
        editing::makeRoom(img.frameIndex, record.length());
        editing::makeRoom(img.frameData, newData);
        if (!removeOld) img.frames.reserve(img.frames.size() + 1);
    }

    // Old bytes go first and new ones enter at the same offsets, which the removal leaves valid. A
    // pure insertion removes zero bytes here, and a pure removal inserts an empty record and no
    // data.
    img.frameIndex.removeRange(recordAt, oldRecord);
    img.frameData.removeRange(dataAt, oldData);
    img.frameIndex.insertFrom(record, record.length(), recordAt);
    img.frameData.insertFrom(data, newData, dataAt);
    // Taken only after the reserve above, which may move the list and would invalidate an earlier
    // iterator. For an append, i equals the frame count and this is end().
    const auto pos = img.frames.begin() + i;
    if (info == nullptr) {
        img.frames.erase(pos);
    } else if (removeOld) {
        *pos = stored;
    } else {
        img.frames.insert(pos, stored);
    }
    editing::updateHeader(img);
}

// Gives every link the target `target` maps its target to; the number of links changed.
template <typename Target>
int retarget(ImgFile& img, const Target& target) {
    // Each link is visited once and mapped from its old target, so a new number is never mapped
    // again. `target` therefore has to be a function of the numbers before the edit, even when the
    // frames themselves have already moved.
    int links = 0;
    for (std::size_t j = 0; j < img.frames.size(); ++j) {
        const FrameInfo& f = img.frames[j];
        if (f.format != kLink || target(f.linkTarget) == f.linkTarget) continue;
        FrameInfo link = f;
        link.linkTarget = target(f.linkTarget);
        spliceFrame(img, static_cast<std::int32_t>(j), true, &link, ByteStream());
        ++links;
    }
    return links;
}

}  // namespace

bool appendFrame(ImgFile& img, const FrameInfo& info, const ByteStream& data) {
    if (!editableInPlace(img)) return false;
    spliceFrame(img, static_cast<std::int32_t>(img.frames.size()), false, &info, data);
    return true;
}

bool insertFrame(ImgFile& img, std::int32_t i, const FrameInfo& info, const ByteStream& data) {
    // The index helper resolves a negative i in place, so spliceFrame receives a position from 0
    // to the frame count: with 3 frames, -1 becomes 3.
    if (!editableInPlace(img) || !editing::insertionIndex(i, img.frames.size())) return false;
    spliceFrame(img, i, false, &info, data);
    return true;
}

bool removeFrame(ImgFile& img, std::int32_t i) {
    if (!editableInPlace(img) || !editing::existingIndex(i, img.frames.size())) return false;
    spliceFrame(img, i, true, nullptr, ByteStream());
    return true;
}

bool replaceFrame(ImgFile& img, std::int32_t i, const FrameInfo& info, const ByteStream& data) {
    if (!editableInPlace(img) || !editing::existingIndex(i, img.frames.size())) return false;
    spliceFrame(img, i, true, &info, data);
    return true;
}

int moveFrame(ImgFile& img, std::int32_t from, std::int32_t to) {
    const auto count = static_cast<std::int32_t>(img.frames.size());
    if (!editableInPlace(img) || from < 0 || to < 0 || from >= count || to >= count) return -1;
    if (from == to) return 0;
    const FrameInfo moved = img.frames[static_cast<std::size_t>(from)];
    ByteStream data;
    if (moved.format != kLink && !frameBytes(img, from, data)) return -1;
    // Worked on a copy: a failed allocation halfway leaves the IMG as it was.
    ImgFile out = img;
    // `to` counts places in the finished list, which is why the removal comes first. Moving 1 to 3
    // in A B C D gives A C D, then A C D B; links to 1 now name 3, those to 2 name 1, those to 3
    // name 2, and those to 0 stay.
    spliceFrame(out, from, true, nullptr, ByteStream());
    spliceFrame(out, to, false, &moved, data);
    const auto renumbered = [from, to](std::int32_t k) {
        if (k == from) return to;
        if (from < to && k > from && k <= to) return k - 1;
        if (to < from && k >= to && k < from) return k + 1;
        return k;
    };
    const int links = retarget(out, renumbered);
    img = std::move(out);
    return links;
}

int shiftLinkTargets(ImgFile& img, std::int32_t from, std::int32_t by) {
    if (!editableInPlace(img)) return -1;
    ImgFile out = img;
    // With from = 2 and by = 1, a link to 1 stays and a link to 2 names 3. New targets are not
    // checked against the frame count, because the frame that makes room for them is inserted
    // afterwards.
    const int links = retarget(out, [from, by](std::int32_t k) { return k < from ? k : k + by; });
    img = std::move(out);
    return links;
}

int shiftTextureRefs(ImgFile& img, std::int32_t from, std::int32_t by) {
    if (!editableInPlace(img)) return -1;
    ImgFile out = img;
    int frames = 0;
    for (std::size_t j = 0; j < out.frames.size(); ++j) {
        const FrameInfo& f = out.frames[j];
        if (isPlain(f.format) || f.format == kLink) continue;
        const auto index = static_cast<std::int64_t>(f.textureIndex);
        if (index < from) continue;
        // The new index is checked against the current texture list, so the texture must already
        // have been inserted. On failure the half-renumbered copy is dropped and `img` stays
        // untouched.
        if (!setFrameParameter(out, static_cast<std::int32_t>(j), kTextureOfFrame,
                               static_cast<std::int32_t>(index + by), 0))
            return -1;
        ++frames;
    }
    img = std::move(out);
    return frames;
}

int removeFrameKeepingLinks(ImgFile& img, std::int32_t i) {
    if (!editableInPlace(img) || !editing::existingIndex(i, img.frames.size())) return -1;
    const FrameInfo gone = img.frames[static_cast<std::size_t>(i)];
    ByteStream data;
    if (gone.format != kLink && !frameBytes(img, i, data)) return -1;
    ImgFile out = img;
    int changed = 0;
    // What the links to frame i show from now on, in the numbers before the removal: the target
    // of a removed link, or the first link to a removed picture, which takes the picture over.
    std::int32_t heir = -1;
    if (gone.format == kLink) {
        heir = gone.linkTarget;
    } else {
        for (std::size_t j = 0; j < out.frames.size() && heir < 0; ++j)
            if (out.frames[j].format == kLink && out.frames[j].linkTarget == i)
                heir = static_cast<std::int32_t>(j);
        if (heir >= 0) {
            // The heir takes the whole record, base point included, while frame i still exists, so
            // `heir` is still a valid number. It is no longer a link afterwards, and retarget
            // passes over it.
            spliceFrame(out, heir, true, &gone, data);
            ++changed;
        }
    }
    spliceFrame(out, i, true, nullptr, ByteStream());
    const auto after = [i](std::int32_t k) { return k > i ? k - 1 : k; };
    // Brings the heir into the numbering after the removal. If picture 2 is removed and links 0
    // and 1 showed it, frame 0 becomes the picture and link 1 is set to 0, so 2 is returned. If
    // the heir was frame 3, it slides to 2 and other links to 2 need no change.
    const std::int32_t shown = heir == i ? i : after(heir);
    changed +=
        retarget(out, [&](std::int32_t k) { return k == i && heir >= 0 ? shown : after(k); });
    img = std::move(out);
    return changed;
}

int removeTextureKeepingRefs(ImgFile& img, std::int32_t t, int& orphans) {
    orphans = 0;
    // The count before the removal, needed below to tell real references from numbers that named
    // nothing. With 4 textures and t = 1, references 2 and 3 become 1 and 2, reference 1 counts as
    // an orphan, and a reference to 5 is left alone.
    const std::size_t count = img.textures.size();
    if (img.version != 5 || !editableInPlace(img) || !editing::existingIndex(t, count)) return -1;
    ImgFile out = img;
    if (!removeTexture(out, t)) return -1;
    int frames = 0;
    for (std::size_t j = 0; j < out.frames.size(); ++j) {
        const FrameInfo& f = out.frames[j];
        if (isPlain(f.format) || f.format == kLink) continue;
        const std::uint32_t index = f.textureIndex;
        if (index == static_cast<std::uint32_t>(t)) ++orphans;
        // A number that named no texture before names none now either: it stays.
        if (index <= static_cast<std::uint32_t>(t) || index >= count) continue;
        if (!setFrameParameter(out, static_cast<std::int32_t>(j), kTextureOfFrame,
                               static_cast<std::int32_t>(index - 1), 0))
            return -1;
        ++frames;
    }
    img = std::move(out);
    return frames;
}

bool setFrameParameter(ImgFile& img, std::int32_t i, int kind, std::int32_t x, std::int32_t y) {
    if (!editableInPlace(img) || i < 0 || static_cast<std::size_t>(i) >= img.frames.size())
        return false;
    // Changes are made to this copy and collected in `writes`; list and record are touched only
    // after the switch, so a rejected pair leaves both as they were.
    FrameInfo f = img.frames[static_cast<std::size_t>(i)];
    if (f.format == kLink) return false;
    std::uint64_t at = 0;
    if (!frameRecordOffset(img, i, at) || at + recordSize(f.format) > img.frameIndex.length())
        return false;

    const bool reference = !isPlain(f.format);
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    // (record offset, value) pairs to write; at most four.
    std::array<std::pair<std::uint32_t, std::uint32_t>, 4> writes{};
    std::size_t count = 0;
    const auto put = [&](std::uint32_t offset, std::uint32_t value) {
        writes[count++] = {offset, value};
    };
    switch (kind) {
        case kBasePoint:
            f.baseX = x;
            f.baseY = y;
            put(20, ux);
            put(24, uy);
            break;
        case kFrameDomain:
            f.frameWidth = ux;
            f.frameHeight = uy;
            put(28, ux);
            put(32, uy);
            break;
        case kTextureOfFrame:
            // The sign is tested before the unsigned value counts, here and in the cases below,
            // since a negative number would turn into a huge one.
            if (!reference || x < 0 || ux >= img.textures.size()) return false;
            f.textureIndex = ux;
            put(40, ux);
            break;
        case kTopLeftPoint:
            if (!reference || x < 0 || ux > f.right || y < 0 || uy > f.bottom) return false;
            f.left = ux;
            f.top = uy;
            // The opposite corner stays put and the size follows: with right = 40, moving left
            // from 0 to 10 gives width 30. Width and height are stored beside the corners, so all
            // four words are written.
            f.width = f.right - ux;
            f.height = f.bottom - uy;
            put(8, f.width);
            put(12, f.height);
            put(44, ux);
            put(48, uy);
            break;
        case kBottomRightPoint: {
            if (!reference || f.textureIndex >= img.textures.size()) return false;
            // The far corner is limited by the texture, so the reference must name an existing
            // one. A corner equal to the texture's width or height is allowed, as right and bottom
            // are exclusive: width is right minus left.
            const TextureInfo& t = img.textures[f.textureIndex];
            if (x < 0 || ux < f.left || ux > t.width || y < 0 || uy < f.top || uy > t.height)
                return false;
            f.right = ux;
            f.bottom = uy;
            f.width = ux - f.left;
            f.height = uy - f.top;
            put(8, f.width);
            put(12, f.height);
            put(52, ux);
            put(56, uy);
            break;
        }
        default:
            return false;
    }

    img.frames[static_cast<std::size_t>(i)] = f;
    for (std::size_t k = 0; k < count; ++k)
        img.frameIndex.overwriteU32(at + writes[k].first, writes[k].second);
    editing::updateHeader(img);
    return true;
}

}  // namespace vantor
