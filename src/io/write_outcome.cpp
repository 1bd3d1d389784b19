// The outcome of a write below the output folder, told in words; the same on every system.

#include <cerrno>
#include <system_error>

#include "io/output_folder.h"

namespace vantor {

// Turns the outcome of a write into one English phrase, choosing it by the kind of problem and
// adding the place or the system's reason where the case has one.
std::string describe(const WriteOutcome& outcome) {
    const std::string& where = outcome.where;
    switch (outcome.problem) {
        case WriteProblem::kNone:
            return "written";
        case WriteProblem::kOutputFolder:
            // This one error gets words of its own, since the system's message would not mention
            // the link.
            if (outcome.error == ENOENT) return "the output folder is a link to a missing folder";
            return "cannot open or create the output folder: " +
                   std::error_code(outcome.error, std::generic_category()).message();
        case WriteProblem::kLinkInTree:
            return "a symbolic link is in the way at " + where;
        case WriteProblem::kNotAFolder:
            return "a file is in the way of the folder " + where;
        case WriteProblem::kNotAFile:
            return "something other than a file is in the way at " + where;
        case WriteProblem::kNameTooLong:
            return "name too long for the file system: " + where;
        case WriteProblem::kFailed:
            // Error 0 means no system reason is known; its message would speak of success, so the
            // text ends at the place.
            return outcome.error == 0
                       ? "cannot write " + where
                       : "cannot write " + where + ": " +
                             std::error_code(outcome.error, std::generic_category()).message();
    }
    // Reached only by a value that is none of the cases above.
    return "cannot write " + where;
}

}  // namespace vantor
