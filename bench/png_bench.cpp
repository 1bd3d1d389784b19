// writePng and readPng next to bare libpng doing the same work on the same pixels (the floor):
// an 8-bit RGBA write at libpng's default level and filters from rows already in RGBA order, and
// a read of the same file into one buffer. Reports each time ratio to its floor, and for writes
// the ratio of the file sizes ("bytes_to_floor").

#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "codecs/png_file.h"

namespace {

namespace bench = vantor::bench;

// Reads the whole picture into the caller's buffer, one row after another without gaps. The row
// count comes from rows, not from the file, so the caller must size both vectors for the picture
// being read. They live in the caller, so an error jump out of libpng skips no destructor here.
bool bareRead(png_structp png, png_infop info, std::FILE* file, std::vector<png_byte>& buffer,
              std::vector<png_bytep>& rows) {
    // With no error handlers installed, libpng reports a failure by jumping back to this point,
    // which then returns false. It has to be set before the first call that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // No transforms are requested, so this is the row size stored in the file: 256 pixels of 8-bit
    // RGBA give 1024 bytes, and 256 such rows fill 262144 bytes.
    const std::size_t stride = png_get_rowbytes(png, info);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = buffer.data() + y * stride;
    png_read_image(png, rows.data());
    // Consumes the chunks after the pixels up to the end of the file; the null info discards their
    // contents.
    png_read_end(png, nullptr);
    return true;
}

void bareLibpngRead(const std::string& path, std::vector<png_byte>& buffer,
                    std::vector<png_bytep>& rows) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = file && bareRead(png, info, file, buffer, rows);
    // Reached after success and failure alike, since bareRead turns an error jump into a plain
    // return.
    png_destroy_read_struct(&png, &info, nullptr);
    if (file) std::fclose(file);
    if (!ok) std::abort();
}

void BM_WritePngVsBareLibpng(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const vantor::PixelMatrix image = bench::sprite(size);
    // Converted before the loop, so the floor's time holds no pixel reordering.
    bench::RgbaPicture rgba = bench::rgbaPicture(image);
    const std::string bare = bench::benchDir() + "/bare.png",
                      ours = bench::benchDir() + "/ours.png";
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += bench::secondsOf([&] { bench::bareLibpngWrite(bare, rgba); });
        time += bench::secondsOf([&] {
            if (!vantor::writePng(image, ours)) std::abort();
        });
    }
    bench::reportAgainstFloor(state, floor, time, "write_ms");
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(ours));
    state.counters["bytes_to_floor"] = static_cast<double>(std::filesystem::file_size(ours)) /
                                       static_cast<double>(std::filesystem::file_size(bare));
}
BENCHMARK(BM_WritePngVsBareLibpng)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ReadPngVsBareLibpng(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const std::string path = bench::benchDir() + "/read.png";
    if (!vantor::writePng(bench::sprite(size), path)) std::abort();
    // Allocated once and reused by each floor read, so the floor pays for no pixel allocation.
    // Widening size first keeps the product in size_t.
    std::vector<png_byte> buffer(std::size_t{size} * size * 4);
    std::vector<png_bytep> rows(size);
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += bench::secondsOf([&] { bareLibpngRead(path, buffer, rows); });
        time += bench::secondsOf([&] {
            // A new matrix each round, so its storage is part of the measured time.
            vantor::PixelMatrix image;
            if (!vantor::readPng(path, image)) std::abort();
        });
    }
    bench::reportAgainstFloor(state, floor, time, "read_ms");
}
BENCHMARK(BM_ReadPngVsBareLibpng)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
