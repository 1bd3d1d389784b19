#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "io/native_path.h"

namespace vantor::test {

class TempDir {
  public:
    TempDir() {
        // Made with create_directory, which fails when the name is taken: no two tests share one.
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string name = "vantor-test-";
            for (int k = 0; k < 8; ++k)
                name += kLetters[random() % (sizeof kLetters - 1)];
            std::error_code ec;
            if (std::filesystem::create_directory(base / name, ec)) path_ = utf8Path(base / name);
        }
        if (path_.empty()) std::abort();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(nativePath(path_), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const {
        std::string path = path_;
        path += '/';
        path += name;
        return path;
    }

  private:
    std::string path_;
};

// Whether this user may make symbolic links: Windows gives them to administrators and
// developers only, and Wine not at all.
inline bool canMakeSymlinks() {
    const TempDir probe;
    std::error_code ec;
    std::filesystem::create_directory_symlink(nativePath(probe.path()),
                                              nativePath(probe.file("link")), ec);
    return !ec;
}

// `path` as the system writes it, with its own separators ('\\' on Windows).
inline std::string systemForm(const std::string& path) {
    return utf8Path(nativePath(path).make_preferred());
}

// `path` relative to the folder `dir`, in UTF-8 with '/' between its names on every system.
inline std::string relativeName(const std::filesystem::path& path, const std::string& dir) {
    const std::u8string text = std::filesystem::relative(path, nativePath(dir)).generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vantor::test
