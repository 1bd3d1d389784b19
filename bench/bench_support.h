// What the benchmarks share: where they keep their files, their clocks and counters, the sample
// pictures and IMGs they work on, and the floors more than one of them measures against (a bare
// libpng write, a plain integer alpha blend).
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "containers/npk_name_key.h"
#include "containers/npk_pack.h"
#include "io/byte_stream.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor::bench {

// ---- Files ----

// The folder the benchmarks write to: $VANTOR_BENCH_DIR, or <tmp>/vantor-bench; made on first use.
inline const std::string& benchDir() {
    static const std::string dir = [] {
        const char* env = std::getenv("VANTOR_BENCH_DIR");
        std::string d =
            env ? env : (std::filesystem::temp_directory_path() / "vantor-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Where the entries of an archive written by writeArchiveHead go.
struct ArchiveLayout {
    std::uint64_t dataStart = 0;  // the first entry's offset
    std::uint64_t entrySize = 0;  // each entry's share of the file
};

// Writes the header, index and digest of an archive of `entries` entries to `out`: each entry
// has an equal share of `archiveBytes` after the digest, and is named
// "sprite/character/bench/hitNNNNN.img" when its index ends in 07 (every 100th), else
// "…/imgNNNNN.img". The entries' bytes are the caller's to write.
inline ArchiveLayout writeArchiveHead(std::ofstream& out, std::uint32_t entries,
                                      std::uint64_t archiveBytes) {
    ByteStream header(kNpkHeaderSize);
    ByteStream index(std::uint64_t{entries} * kNpkRecordSize);
    header.appendText(kNpkMagic);
    header.appendByte(0);
    header.appendU32(entries);
    ArchiveLayout layout;
    layout.dataStart = kNpkHeaderSize + index.capacity() + kNpkDigestSize;
    layout.entrySize = (archiveBytes - layout.dataStart) / entries;
    for (std::uint32_t i = 0; i < entries; ++i) {
        index.appendU32(static_cast<std::uint32_t>(layout.dataStart + i * layout.entrySize));
        index.appendU32(static_cast<std::uint32_t>(layout.entrySize));
        std::uint8_t name[kNpkNameSize] = {};
        std::snprintf(reinterpret_cast<char*>(name), sizeof name,
                      "sprite/character/bench/%s%05u.img", i % 100 == 7 ? "hit" : "img", i);
        applyNameKey(name);
        index.appendBytes(name);
    }
    const ByteStream digest = indexDigest(header, index);
    for (const ByteStream* section : {&std::as_const(header), &std::as_const(index), &digest})
        out.write(reinterpret_cast<const char*>(section->bytes().data()),
                  static_cast<std::streamsize>(section->length()));
    return layout;
}

// Copies `from` to `to` inside the kernel, as cp does: a floor for writing a file.
inline void kernelCopy(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    while (copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0) > 0) {
    }
    close(in);
    close(out);
}

// ---- Memory ----

// Resets the peak resident size, so that the next peakMemoryBytes covers only what follows.
inline void resetPeakMemory() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The peak resident size in bytes since the start or the last resetPeakMemory (VmHWM, which
// the reset lowers; getrusage's maximum does not follow it).
inline double peakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

// ---- Clocks and counters ----

// The elapsed seconds f() takes.
template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor seconds so far on `clock` (CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID).
inline double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor seconds of this thread f() takes (file writes included, as the kernel does them
// on its behalf), which other work on a busy machine disturbs far less than the elapsed time.
template <typename F>
double threadSecondsOf(F&& f) {
    const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    f();
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
}

// Sets the counters floor_ms and `workCounter` (milliseconds per iteration) and ratio_to_floor
// (work time / floor time) from seconds summed over all iterations.
inline void reportAgainstFloor(benchmark::State& state, double floorSeconds, double workSeconds,
                               const char* workCounter) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters[workCounter] = workSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = workSeconds / floorSeconds;
}

// What f() returns, or 0 when it returns nothing.
template <typename F>
auto resultOf(F& f) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        f();
        return 0;
    } else {
        return f();
    }
}

// Times floor() and then work() in every iteration on the steady clock, each followed by a
// memory clobber; work's time is the iteration's time (for UseManualTime). What work() returns
// lives until both are timed, so freeing it is not. Sets the counters floor_ms (per iteration)
// and ratio (work time / floor time).
template <typename Floor, typename Work>
void timeAgainstFloor(benchmark::State& state, Floor&& floor, Work&& work) {
    using Clock = std::chrono::steady_clock;
    double floorSeconds = 0;
    double workSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        floor();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        [[maybe_unused]] const auto made = resultOf(work);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        workSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["ratio"] = workSeconds / floorSeconds;
}

// ---- Sample pictures ----

// The disc of a sample picture and the start of its noise.
struct Disc {
    double centreX = 0, centreY = 0, radius = 0;
    std::uint32_t seed = 1;
};

// Walks a width × height field row by row, stepping the noise once per pixel: calls
// inside(x, y, alpha, noise) where the disc covers the pixel (alpha falls to 0 over the outer
// 4 pixels) and outside() elsewhere.
template <typename Inside, typename Outside>
void walkDisc(std::uint32_t width, std::uint32_t height, const Disc& disc, Inside&& inside,
              Outside&& outside) {
    std::uint32_t noise = disc.seed;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = x - disc.centreX, dy = y - disc.centreY;
            const double edge = disc.radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= 0) {
                outside();
                continue;
            }
            inside(x, y, static_cast<std::uint8_t>(edge >= 4 ? 255 : edge * 63), noise);
        }
    }
}

// The colour of a sprite's pixel (x, y) in a size × size picture: red falling to the right,
// green rising downwards, blue at `blue`, each with a jitter of 0 to 7 from `noise`.
inline Argb shadedPixel(std::uint32_t x, std::uint32_t y, std::uint32_t size, std::uint8_t alpha,
                        std::uint32_t noise, std::uint32_t blue) {
    const auto jitter = static_cast<int>(noise >> 29);
    return Argb(alpha, static_cast<std::uint8_t>(200 - x * 120 / size + jitter),
                static_cast<std::uint8_t>(60 + y * 150 / size + jitter),
                static_cast<std::uint8_t>(blue + jitter));
}

// A sprite-like picture: a shaded, slightly noisy disc with a soft edge on a transparent field.
inline PixelMatrix sprite(std::uint32_t size) {
    PixelMatrix m;
    m.allocate(size, size);
    walkDisc(
        size, size, {size / 2.0, size / 2.0, size * 0.4, 1},
        [&](std::uint32_t x, std::uint32_t y, std::uint8_t alpha, std::uint32_t noise) {
            m.at(y, x) = shadedPixel(x, y, size, alpha, noise, 90);
        },
        [] {});
    return m;
}

// A size × size sprite of `disc` with blue at `blue`, as ARGB8888 file bytes (blue, green, red,
// alpha).
inline std::vector<std::uint8_t> spriteBytes(std::uint32_t size, const Disc& disc,
                                             std::uint32_t blue) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t{size} * size * 4);
    walkDisc(
        size, size, disc,
        [&](std::uint32_t x, std::uint32_t y, std::uint8_t alpha, std::uint32_t noise) {
            const Argb p = shadedPixel(x, y, size, alpha, noise, blue);
            out.insert(out.end(), {p.blue, p.green, p.red, p.alpha});
        },
        [&] { out.insert(out.end(), 4, 0); });
    return out;
}

// ---- Full-HD canvases ----

inline constexpr std::uint32_t kHdWidth = 1920;
inline constexpr std::uint32_t kHdHeight = 1080;
inline constexpr std::size_t kHdPixels = std::size_t{kHdWidth} * kHdHeight;

// A full-HD canvas of random channels and alphas: every alpha occurs, the worst case for
// compositing.
inline std::vector<Argb> randomPixels(std::uint32_t seed) {
    std::vector<Argb> pixels(kHdPixels);
    for (Argb& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = Argb(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed));
    }
    return pixels;
}

// The floor of compositing on a full-HD canvas: `top` laid over `canvas` (both full-HD) with the
// usual 8-bit "over", one division by 255 per channel, written so that the compiler vectorizes
// it.
inline void integerOver(const std::vector<Argb>& top, std::vector<Argb>& canvas) {
    const Argb* t = top.data();
    Argb* c = canvas.data();
    for (std::size_t i = 0; i < kHdPixels; ++i) {
        const std::uint32_t a = t[i].alpha;
        const std::uint32_t na = 255 - a;
        c[i].alpha = static_cast<std::uint8_t>(a + c[i].alpha * na / 255);
        c[i].red = static_cast<std::uint8_t>((t[i].red * a + c[i].red * na) / 255);
        c[i].green = static_cast<std::uint8_t>((t[i].green * a + c[i].green * na) / 255);
        c[i].blue = static_cast<std::uint8_t>((t[i].blue * a + c[i].blue * na) / 255);
    }
}

// ---- RGBA pictures, as libpng and libsquish take them ----

// The pixels of `m` as red, green, blue, alpha bytes.
inline std::vector<std::uint8_t> rgbaBytes(const PixelMatrix& m) {
    std::vector<std::uint8_t> out;
    out.reserve(m.pixels().size() * 4);
    for (const Argb p : m.pixels())
        out.insert(out.end(), {p.red, p.green, p.blue, p.alpha});
    return out;
}

// A picture as 8-bit RGBA rows. The rows point into `bytes`, so a picture moves but never copies.
struct RgbaPicture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t*> rows;

    RgbaPicture() = default;
    RgbaPicture(RgbaPicture&&) = default;
    RgbaPicture& operator=(RgbaPicture&&) = default;
    RgbaPicture(const RgbaPicture&) = delete;
    RgbaPicture& operator=(const RgbaPicture&) = delete;
};

// `m` as an RgbaPicture.
inline RgbaPicture rgbaPicture(const PixelMatrix& m) {
    RgbaPicture out;
    out.width = m.width();
    out.height = m.height();
    out.bytes = rgbaBytes(m);
    for (std::uint32_t y = 0; y < m.height(); ++y)
        out.rows.push_back(out.bytes.data() + std::size_t{y} * m.width() * 4);
    return out;
}

// Frame `frame` of `img` decoded by framePixels as an RgbaPicture; aborts when it does not decode.
inline RgbaPicture rgbaFrame(const ImgFile& img, std::int32_t frame) {
    PixelMatrix m;
    if (!framePixels(img, frame, 0, m)) std::abort();
    return rgbaPicture(m);
}

// ---- The floor of PNG writes: bare libpng ----

// One libpng write of `rows`, 8-bit RGBA at libpng's default level and filters; false on a libpng
// error.
inline bool bareWrite(png_structp png, png_infop info, std::FILE* file, png_bytepp rows,
                      std::uint32_t width, std::uint32_t height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Writes `picture` to the PNG file `path` with bare libpng; aborts when that fails.
inline void bareLibpngWrite(const std::string& path, RgbaPicture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok =
        file && bareWrite(png, info, file, picture.rows.data(), picture.width, picture.height);
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
    if (!ok) std::abort();
}

// ---- IMG files ----

// Appends `v` as four little-endian bytes.
inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// `raw` compressed with zlib as the IMG files store it; aborts when zlib fails.
inline std::vector<std::uint8_t> compressed(const ByteStream& raw) {
    ByteStream packed;
    if (raw.compressTo(packed) != 0) std::abort();
    return {packed.bytes().begin(), packed.bytes().end()};
}

// Writes an IMG file record by record, as the game's files lay it out (version 2, or 5 with its
// one empty palette), and loads it.
class ImgWriter {
  public:
    explicit ImgWriter(std::uint32_t version) : version_(version) {}

    // Adds an ARGB8888 frame stored as `data` under `compression` (kCompressionNone or
    // kCompressionZlib), at base point (0, 0) on a canvas of its own size.
    void plainFrame(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                    std::span<const std::uint8_t> data) {
        for (std::uint32_t v : {std::uint32_t{kArgb8888}, compression, width, height,
                                static_cast<std::uint32_t>(data.size()), 0u, 0u, width, height})
            appendU32(index_, v);
        frameData_.insert(frameData_.end(), data.begin(), data.end());
        ++frames_;
    }
    // Adds a size × size DXT5 texture of `rawSize` bytes, stored zlib-compressed as `data`.
    void texture(std::uint32_t size, std::uint32_t rawSize, std::span<const std::uint8_t> data) {
        for (std::uint32_t v :
             {1u, 20u, textures_, static_cast<std::uint32_t>(data.size()), rawSize, size, size})
            appendU32(textureTable_, v);
        textureData_.insert(textureData_.end(), data.begin(), data.end());
        ++textures_;
    }
    // Adds a frame cut out of the first texture.
    void textureFrame(std::uint32_t left, std::uint32_t top, std::uint32_t right,
                      std::uint32_t bottom) {
        for (std::uint32_t v : {20u, 7u, right - left, bottom - top, 0u, 0u, 0u, right - left,
                                bottom - top, 0u, 0u, left, top, right, bottom, 0u})
            appendU32(index_, v);
        ++frames_;
    }
    // The IMG as loadImg reads it; aborts when it does not load.
    ImgFile load() const {
        std::vector<std::uint8_t> out;
        const std::string magic = "Neople Img File";
        out.insert(out.end(), magic.begin(), magic.end());
        out.push_back(0);
        for (std::uint32_t v : {static_cast<std::uint32_t>(index_.size()), 0u, version_, frames_})
            appendU32(out, v);
        if (version_ == 5) {
            appendU32(out, textures_);
            appendU32(out, 0);
            appendU32(out, 0);  // the one palette, empty
        }
        for (const auto* part : {&textureTable_, &index_, &textureData_, &frameData_})
            out.insert(out.end(), part->begin(), part->end());
        ImgFile img;
        if (!loadImg(ByteStream::fromBytes(out), img)) std::abort();
        return img;
    }

  private:
    std::uint32_t version_;
    std::uint32_t frames_ = 0, textures_ = 0;
    std::vector<std::uint8_t> index_, frameData_, textureTable_, textureData_;
};

}  // namespace vantor::bench
