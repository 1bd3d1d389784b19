// dds2png and png2dds: conversions between DDS textures and PNG pictures.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/output_guard.h"
#include "cli/png_option.h"
#include "cli/standard_streams.h"
#include "codecs/dds.h"
#include "codecs/png_file.h"

namespace vantor::cli {

namespace {

struct Paths {
    std::string in;
    std::string out;
    std::string quality = "fast";                           // of png2dds
    PngCompression compression = PngCompression::kDefault;  // of dds2png
};

int ddsToPng(const Paths& paths) {
    if (auto rc = refuseOverwrite(paths.out, {paths.in})) return *rc;
    ByteStream file;
    if (!file.loadFromFile(paths.in)) return fail(paths.in, "cannot read file");
    DdsImage dds;
    // Other flags (a mip-map count, say) do not change where the main image lies, so only the
    // magic and the header size decide whether this is a DDS file.
    parseDds(file, dds);
    if (dds.header[kDdsWordMagic] != kDdsMagic ||
        dds.header[kDdsWordHeaderSize] != kDdsHeaderSize) {
        return fail(paths.in, "not a DDS file");
    }
    if (file.length() < kDdsHeaderBytes)
        return fail(paths.in, "damaged DDS file: its header is cut");
    const std::uint32_t blockBytes = dxtBlockBytes(dds.fourCc());
    if (blockBytes == 0) return fail(paths.in, "unsupported DDS format");
    if (dds.width() == 0 || dds.height() == 0) return fail(paths.in, "empty picture");
    // A picture of blocks that are not there would come out transparent: damaged, not empty.
    if (!dxtBlocksWhole(dds))
        return fail(paths.in, "damaged DDS file: " + std::to_string(dds.data.length()) +
                                  " of the " + std::to_string(dxtPictureBytes(dds)) +
                                  " bytes of its picture are there");
    PixelMatrix picture;
    if (!decodeDds(dds, picture)) return fail(paths.in, "picture too large");
    if (!writePng(picture, paths.out, paths.compression)) return fail(paths.out, writeFailure());
    return 0;
}

int pngToDds(const Paths& paths) {
    if (auto rc = refuseOverwrite(paths.out, {paths.in})) return *rc;
    PixelMatrix picture;
    if (!readPng(paths.in, picture)) return fail(paths.in, "cannot read PNG file");
    DdsImage dds;
    encodeDxt5(picture, dds, *parseDxt5Quality(paths.quality));
    ByteStream file;
    writeDds(dds, file);
    if (!file.saveToFile(paths.out)) return fail(paths.out, writeFailure());
    return 0;
}

// Adds a subcommand with IN and OUT file arguments whose action runs `convert` on them.
CLI::App* addConversion(CLI::App& app, Action& action, const std::string& name,
                        const std::string& description, int (*convert)(const Paths&),
                        std::shared_ptr<Paths> paths = std::make_shared<Paths>()) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("IN", paths->in, "input file (- reads standard input)")->required();
    command->add_option("OUT", paths->out, "output file (- writes standard output)")->required();
    command->callback([&action, paths, convert] {
        action = [paths, convert] {
            return withStandardStreams(&paths->in, &paths->out,
                                       [paths, convert] { return convert(*paths); });
        };
    });
    return command;
}

}  // namespace

void addCodecCommands(CLI::App& app, Action& action) {
    auto decoding = std::make_shared<Paths>();
    addPngCompressionOption(
        *addConversion(app, action, "dds2png",
                       "Decode a DXT1, DXT3 or DXT5 DDS texture to a PNG file", ddsToPng, decoding),
        decoding->compression);
    auto paths = std::make_shared<Paths>();
    addConversion(app, action, "png2dds",
                  "Encode a PNG file as a DXT5 DDS texture (sides rounded up to multiples of 4)",
                  pngToDds, paths)
        ->add_option("--quality", paths->quality,
                     "fast (the one-pass encoder) or high (cluster fit, slower, less error)")
        ->check(CLI::IsMember({"fast", "high"}));
}

}  // namespace vantor::cli
