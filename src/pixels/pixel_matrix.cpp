#include "pixels/pixel_matrix.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "io/byte_stream.h"
#include "pixels/blend_mode.h"

namespace vantor {

namespace {

// Spare entries behind the pixels of every allocated array; never read as pixels.
constexpr std::uint64_t kSpareEntries = 1000;
// An array of this many entries no longer has a byte size that fits 32 bits.
constexpr std::uint64_t kMaxEntries = std::uint64_t{1} << 30;

static_assert(std::endian::native == std::endian::little,
              "pixel bytes are reinterpreted as little-endian words");

// ARGB8888 frame bytes (blue, green, red, alpha) and Argb bytes (alpha, red, green, blue) are the
// same four bytes reversed, so both directions are one byte swap per pixel.
void reversePixelBytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: swap the bytes of each 16-bit half, then the halves of each word.
    for (; i + 4 <= count; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), v);
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t v;
        std::memcpy(&v, src + 4 * i, 4);
        v = __builtin_bswap32(v);
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

std::uint32_t loadUnit(const std::uint8_t* p, std::size_t unit) {
    if (unit == 2) return static_cast<std::uint32_t>(p[0] | p[1] << 8);
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Formats whose 32-bit unit converts exactly like ARGB8888 (fromPacked's default).
bool convertsAsArgb8888(std::uint32_t format) {
    return format != kArgb1555 && format != kArgb4444 && format != kRgb565 && format != kAbgr8888;
}

// Entries of a width × height matrix with its spare ones; std::bad_alloc when they reach the
// limit.
std::size_t entriesFor(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t entries = std::uint64_t{width} * height + kSpareEntries;
    if (entries >= kMaxEntries) throw std::bad_alloc();
    return static_cast<std::size_t>(entries);
}

// Zero-filled entries (calloc maps large blocks lazily).
Argb* allocateEntries(std::size_t count) {
    void* p = std::calloc(count, sizeof(Argb));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<Argb*>(p);
}

std::uint32_t packedKey(Argb c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    return v;
}

}  // namespace

PixelMatrix::PixelMatrix(const PixelMatrix& other)
    : width_(other.width_), height_(other.height_), cursor_(other.cursor_) {
    if (other.data_) {
        data_.reset(allocateEntries(other.entries_));
        entries_ = other.entries_;
        std::memcpy(data_.get(), other.data_.get(), entries_ * sizeof(Argb));
    }
}

PixelMatrix& PixelMatrix::operator=(const PixelMatrix& other) {
    if (this != &other) *this = PixelMatrix(other);
    return *this;
}

PixelMatrix::PixelMatrix(PixelMatrix&& other) noexcept
    : data_(std::move(other.data_)),
      entries_(other.entries_),
      width_(other.width_),
      height_(other.height_),
      cursor_(other.cursor_) {
    other.release();
}

PixelMatrix& PixelMatrix::operator=(PixelMatrix&& other) noexcept {
    if (this == &other) return *this;
    data_ = std::move(other.data_);
    entries_ = other.entries_;
    width_ = other.width_;
    height_ = other.height_;
    cursor_ = other.cursor_;
    other.release();
    return *this;
}

PixelMatrix PixelMatrix::colourEditorCanvas() {
    PixelMatrix m;
    m.allocate(320, 320);
    return m;
}

void PixelMatrix::allocate(std::uint32_t width, std::uint32_t height) {
    if (data_) return;
    adopt(allocateEntries(entriesFor(width, height)), width, height);
}

void PixelMatrix::allocateForOverwrite(std::uint32_t width, std::uint32_t height) {
    if (data_) return;
    const std::size_t entries = entriesFor(width, height);
    void* p = std::malloc(entries * sizeof(Argb));
    if (p == nullptr) throw std::bad_alloc();
    adopt(static_cast<Argb*>(p), width, height);
    std::fill_n(data_.get() + pixelCount(), kSpareEntries, Argb{});
}

void PixelMatrix::reshape(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t entries = std::uint64_t{width} * height + kSpareEntries;
    if (data_ == nullptr || entries > entries_) {
        release();
        allocate(width, height);
        return;
    }
    std::fill_n(data_.get(), static_cast<std::size_t>(entries), Argb{});
    width_ = width;
    height_ = height;
    cursor_ = 0;
}

void PixelMatrix::adopt(Argb* entries, std::uint32_t width, std::uint32_t height) {
    data_.reset(entries);
    entries_ = entriesFor(width, height);
    width_ = width;
    height_ = height;
    cursor_ = 0;
}

void PixelMatrix::release() {
    data_.reset();
    entries_ = 0;
    width_ = 0;
    height_ = 0;
    cursor_ = 0;
}

void PixelMatrix::push(Argb colour) {
    const std::size_t count = pixelCount();
    // Without pixels there is no last pixel to stop at; the cursor would run off the array.
    if (count == 0) return;
    data_[cursor_] = colour;
    if (cursor_ + 1 != count) ++cursor_;
}

std::uint64_t PixelMatrix::appendFrameData(std::uint32_t format,
                                           std::span<const std::uint8_t> bytes) {
    const std::size_t unit = (format == kArgb1555 || format == kArgb4444) ? 2 : 4;
    const std::size_t units = bytes.size() / unit;
    const std::uint64_t consumed = std::uint64_t{units} * unit;
    const std::size_t count = pixelCount();
    if (units == 0 || count == 0) return consumed;

    // Pushes fill the pixels from the cursor on; any further ones all land on the last pixel,
    // where only the final unit survives.
    const std::size_t direct = std::min<std::size_t>(units, count - cursor_);
    const std::uint8_t* in = bytes.data();
    Argb* out = data_.get() + cursor_;
    const bool overflow = units > direct;
    const std::uint8_t* lastUnit = in + (units - 1) * unit;
    if (unit == 4 && convertsAsArgb8888(format)) {
        reversePixelBytes(in, reinterpret_cast<std::uint8_t*>(out), direct);
        if (overflow) {
            reversePixelBytes(lastUnit, reinterpret_cast<std::uint8_t*>(&data_[count - 1]), 1);
        }
    } else {
        for (std::size_t i = 0; i < direct; ++i)
            out[i] = fromPacked(loadUnit(in + i * unit, unit), format);
        if (overflow) data_[count - 1] = fromPacked(loadUnit(lastUnit, unit), format);
    }
    cursor_ = static_cast<std::uint32_t>(std::min<std::size_t>(cursor_ + units, count - 1));
    return consumed;
}

void PixelMatrix::toArgb8888Bytes(ByteStream& out) const {
    const std::size_t count = pixelCount();
    const std::uint64_t total = std::uint64_t{count} * 4;
    if (!out.isAllocated()) out.allocate(total);
    // One reservation up front instead of a regrowth per chunk.
    if (out.capacity() - out.length() < total) out.reserve(out.length() + total);

    // Converted through a small buffer that stays in cache.
    constexpr std::size_t kChunk = 4096;
    std::uint8_t buffer[kChunk * 4];
    const auto* src = reinterpret_cast<const std::uint8_t*>(data_.get());
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kChunk, count - done);
        reversePixelBytes(src + 4 * done, buffer, n);
        out.appendBytes({buffer, n * 4});
        done += n;
    }
}

void PixelMatrix::composeOver(const PixelMatrix& top) {
    const std::uint32_t w = std::min(width_, top.width_);
    const std::uint32_t h = std::min(height_, top.height_);
    for (std::uint32_t i = 0; i < h; ++i) {
        Argb* bottomRow = &data_[index(i, 0)];
        const Argb* topRow = &top.data_[top.index(i, 0)];
        for (std::uint32_t j = 0; j < w; ++j) {
            // Mode 0 keeps the bottom pixel under a fully transparent top and gives the top
            // pixel under an opaque one; sprites are mostly both, so only the rest is blended.
            const Argb t = topRow[j];
            if (t.alpha == 0) continue;
            bottomRow[j] = t.alpha == 255 ? t : blendPixel(t, bottomRow[j], kBlendNormal);
        }
    }
}

void PixelMatrix::shiftColumns(std::int64_t n) {
    if (n == 0 || pixelCount() == 0) return;
    // Magnitude taken in unsigned arithmetic so that the most negative n does not overflow.
    const std::uint64_t magnitude =
        n > 0 ? static_cast<std::uint64_t>(n) : std::uint64_t{0} - static_cast<std::uint64_t>(n);
    const std::size_t w = width_;
    const std::size_t shift = static_cast<std::size_t>(std::min<std::uint64_t>(magnitude, w));
    const std::size_t kept = w - shift;
    for (std::uint32_t row = 0; row < height_; ++row) {
        Argb* r = &data_[index(row, 0)];
        if (n > 0) {
            std::memmove(r + shift, r, kept * sizeof(Argb));
            std::fill(r, r + shift, Argb{});
        } else {
            std::memmove(r, r + shift, kept * sizeof(Argb));
            std::fill(r + kept, r + w, Argb{});
        }
    }
}

void PixelMatrix::shiftRows(std::int64_t n) {
    if (n == 0 || pixelCount() == 0) return;
    const std::uint64_t magnitude =
        n > 0 ? static_cast<std::uint64_t>(n) : std::uint64_t{0} - static_cast<std::uint64_t>(n);
    const std::size_t w = width_;
    const std::size_t shift = static_cast<std::size_t>(std::min<std::uint64_t>(magnitude, height_));
    const std::size_t keptPixels = (height_ - shift) * w;
    Argb* d = data_.get();
    if (n > 0) {
        std::memmove(d + shift * w, d, keptPixels * sizeof(Argb));
        std::fill(d, d + shift * w, Argb{});
    } else {
        std::memmove(d, d + shift * w, keptPixels * sizeof(Argb));
        std::fill(d + keptPixels, d + pixelCount(), Argb{});
    }
}

std::pair<std::uint32_t, std::uint32_t> PixelMatrix::columnBounds() const {
    // Starts inverted (width 0 wraps first round to the largest value) and widens.
    std::uint32_t first = width_ - 1;
    std::uint32_t last = 0;
    for (std::uint32_t row = 0; row < height_; ++row) {
        const Argb* r = &data_[index(row, 0)];
        // Only columns outside [first, last] can widen the bounds.
        for (std::uint32_t j = 0; j < first && j < width_; ++j) {
            if (r[j].alpha != 0) {
                first = j;
                break;
            }
        }
        for (std::uint32_t j = width_; j > last + 1; --j) {
            if (r[j - 1].alpha != 0) {
                last = j - 1;
                break;
            }
        }
    }
    return {first, last};
}

std::pair<std::uint32_t, std::uint32_t> PixelMatrix::rowBounds() const {
    std::uint32_t first = height_ - 1;
    std::uint32_t last = 0;
    const auto visible = [this](std::uint32_t row) {
        const Argb* r = &data_[index(row, 0)];
        return std::any_of(r, r + width_, [](Argb c) { return c.alpha != 0; });
    };
    for (std::uint32_t row = 0; row < height_; ++row) {
        if (visible(row)) {
            first = std::min(first, row);
            break;
        }
    }
    for (std::uint32_t row = height_; row > 0; --row) {
        if (visible(row - 1)) {
            last = row - 1;
            break;
        }
    }
    return {first, last};
}

void PixelMatrix::replaceColor(Argb from, Argb to) {
    for (Argb& c : pixels()) {
        if (c == from) c = to;
    }
}

void PixelMatrix::distinctColors(std::vector<Argb>& out) const {
    out.clear();
    std::unordered_set<std::uint32_t> seen;
    bool havePrevious = false;
    std::uint32_t previous = 0;
    for (Argb c : pixels()) {
        const std::uint32_t key = packedKey(c);
        // Runs of one colour are the common case in sprites; skip them without hashing.
        if (havePrevious && key == previous) continue;
        havePrevious = true;
        previous = key;
        if (seen.insert(key).second) out.push_back(c);
    }
}

void crop(PixelMatrix& dest, const PixelMatrix& source, std::uint32_t top, std::uint32_t left,
          std::uint32_t bottom, std::uint32_t right) {
    bottom = std::min(bottom, source.height());
    top = std::min(top, bottom);
    right = std::min(right, source.width());
    left = std::min(left, right);
    const std::uint32_t w = right - left;
    const std::uint32_t h = bottom - top;

    if (!dest.isEmpty()) {
        // allocate leaves a matrix with data as it is, so the pixels go in at its cursor.
        const PixelMatrix copy = &dest == &source ? source : PixelMatrix();
        const PixelMatrix& from = &dest == &source ? copy : source;
        for (std::uint32_t i = 0; i < h; ++i) {
            for (std::uint32_t j = 0; j < w; ++j)
                dest.push(from.at(top + i, left + j));
        }
        return;
    }

    dest.allocate(w, h);
    for (std::uint32_t i = 0; i < h; ++i) {
        std::memcpy(&dest.at(i, 0),
                    source.pixels().data() + std::size_t{top + i} * source.width() + left,
                    std::size_t{w} * sizeof(Argb));
    }
    // Where pushing every pixel in turn would have left it.
    const std::size_t count = dest.pixelCount();
    dest.cursor_ = count == 0 ? 0 : static_cast<std::uint32_t>(count - 1);
}

void expand(PixelMatrix& dest, const PixelMatrix& source, std::uint32_t top, std::uint32_t bottom,
            std::uint32_t left, std::uint32_t right) {
    if (&dest == &source && !source.isEmpty()) {
        // Into itself: its size stays, so copy from a snapshot.
        const PixelMatrix copy = source;
        expand(dest, copy, top, bottom, left, right);
        return;
    }
    const std::uint32_t sw = source.width();
    const std::uint32_t sh = source.height();
    if (dest.isEmpty()) {
        constexpr std::uint64_t kMaxSide = std::numeric_limits<std::uint32_t>::max();
        const std::uint64_t w = std::uint64_t{left} + sw + right;
        const std::uint64_t h = std::uint64_t{top} + sh + bottom;
        if (w > kMaxSide || h > kMaxSide) throw std::bad_alloc();
        dest.allocate(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    }
    // Only what lands inside the destination is copied (all of it for a fresh destination).
    if (left >= dest.width() || top >= dest.height()) return;
    const std::uint32_t rows = std::min(sh, dest.height() - top);
    const std::uint32_t columns = std::min(sw, dest.width() - left);
    for (std::uint32_t i = 0; i < rows; ++i) {
        std::memcpy(&dest.at(top + i, left), source.pixels().data() + std::size_t{i} * sw,
                    std::size_t{columns} * sizeof(Argb));
    }
}

}  // namespace vantor
