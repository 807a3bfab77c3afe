// Two folders of page pictures (screens/NAME-PROFILE.png) compared picture by picture: each picture of the
// first folder is the same, within one step (no channel differs by more than 1), differs (with the largest
// step, the pixels that differ by more and the rectangles that hold them), has another size, or is missing
// from the second; pictures only the second folder holds are new. A picture that differs by more than one
// step, changed size, is missing or cannot be read fails the comparison unless it is allowed (meant to
// change).
//
//   const ScreenFolders c = compareScreenFolders("before/screens", "build/test/screens",
//   {"mixer-tablet.png"}); std::fputs(c.report().c_str(), stdout); return c.passed() ? 0 : 1;
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/uikit/ImageDifference.h"

namespace vx {

struct ScreenVerdict {
    enum class Kind { Same, WithinOneStep, Differs, OtherSize, Missing, Unreadable, New };
    std::string name;  // the file's name
    Kind kind = Kind::Same;
    ImageDifference difference;  // for Differs
    bool allowed = false;

    bool fails() const;
    std::string line() const;  // "" for a picture that is the same
};

struct ScreenFolders {
    std::vector<ScreenVerdict> pictures;  // those of the first folder by name, then the new ones

    bool passed() const;
    // A line for each picture that is not the same, then the counts.
    std::string report() const;
};

ScreenFolders compareScreenFolders(const std::filesystem::path& before, const std::filesystem::path& after,
                                   const std::set<std::string>& allowed = {});

}  // namespace vx
