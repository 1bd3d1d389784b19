#include "cli/png_option.h"

#include <map>
#include <string>

namespace vantor::cli {

void addPngCompressionOption(CLI::App& command, PngCompression& target) {
    std::map<std::string, PngCompression> names;
    for (const PngCompression c :
         {PngCompression::kFast, PngCompression::kDefault, PngCompression::kSmall}) {
        names.emplace(std::string(pngCompressionName(c)), c);
    }
    command
        .add_option("--png-compression", target,
                    "fast (larger files), default, or small (slowest, smallest files)")
        ->transform(CLI::CheckedTransformer(names))
        ->type_name("LEVEL");
}

}  // namespace vantor::cli
