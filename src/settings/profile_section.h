#pragma once
// Sections of profile.ini after its two folder lines: "[name]" and the lines up to the next
// section. Every reader and writer of a section keeps the other lines of the file as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The lines of `section` in a profile's bytes (after its header, up to the next section; line
// ends removed); none when it is missing. The two folder lines are never a section.
std::vector<std::string_view> profileSectionLines(std::string_view fileBytes,
                                                  std::string_view section);

// The value of `key` (with its '=') in `section` of a profile's bytes; none when the section or
// the key is absent.
std::optional<std::string_view> profileValue(std::string_view fileBytes, std::string_view section,
                                             std::string_view key);

// The file's bytes with `section` replaced by `body` (its lines, each ending in CR LF), or with
// the section appended when it is missing. Every other line keeps its text and ends in CR LF; a
// file of fewer than two lines gets empty lines up to two, so no section takes a folder's place.
std::string withProfileSection(std::string_view fileBytes, std::string_view section,
                               std::string_view body);

// Replaces `section` in the profile at `path` with `body`, crash-safe (the file and its folder
// created when missing); false, the file unchanged, when it cannot be read or written.
bool writeProfileSection(const std::string& path, std::string_view section, std::string_view body);

}  // namespace vantor
