/*
 * Compares two folders of PNG screenshots by file name. Each picture in the "before" folder gets a
 * ScreenVerdict. It is checked first for a missing counterpart, then for identical bytes, then
 * decoded and compared pixel by pixel. Pictures found only in "after" are added as New. Verdicts
 * can be marked allowed by name; fails() decides pass or fail from kind and allowed, and passed()
 * and report() summarise the whole list.
 */
#include "tools/vx_screendiff/ScreenFolders.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/graphics/UIImage.h"

namespace fs = std::filesystem;

namespace vx {

namespace {

std::vector<std::string> picturesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error_code, an unreadable folder yields no pictures instead of throwing. A missing
    // "before" folder therefore turns every "after" picture into New.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // The names are sorted so compareScreenFolders can look them up with binary_search.
    std::sort(names.begin(), names.end());
    return names;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // A size mismatch, or a failed size query, counts as not identical. The pictures are then
    // decoded and compared instead.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    // This three-iterator form of std::equal reads the second stream only as far as the first,
    // which is safe here because the sizes were found equal.
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb));
}

ScreenVerdict compareOne(const fs::path& before, const fs::path& after, const std::string& name) {
    ScreenVerdict v;
    v.name = name;
    if (!fs::exists(after / name)) {
        v.kind = ScreenVerdict::Kind::Missing;
        return v;
    }
    // Identical bytes return at once, without decoding, and the verdict keeps the kind it started
    // with.
    if (sameBytes(before / name, after / name)) return v;
    const UIImageRef a = UIImage::imageWithContentsOfFile((before / name).string());
    const UIImageRef b = UIImage::imageWithContentsOfFile((after / name).string());
    if (!a || !b) {
        v.kind = ScreenVerdict::Kind::Unreadable;
        return v;
    }
    v.difference = compareImages(*a, *b, 1);
    // The checks run from coarsest to finest. A size difference wins over pixel counts. When no
    // pixel differs but some channel moved, the picture is WithinOneStep; otherwise the kind is
    // left unchanged.
    if (v.difference.sizesDiffer)
        v.kind = ScreenVerdict::Kind::OtherSize;
    else if (v.difference.pixels > 0)
        v.kind = ScreenVerdict::Kind::Differs;
    else if (v.difference.largestStep > 0)
        v.kind = ScreenVerdict::Kind::WithinOneStep;
    return v;
}

}  // namespace

// Same, WithinOneStep and New never fail. Every other kind fails unless its name was allowed.
bool ScreenVerdict::fails() const {
    switch (kind) {
        case Kind::Same:
        case Kind::WithinOneStep:
        case Kind::New:
            return false;
        default:
            return !allowed;
    }
}

std::string ScreenVerdict::line() const {
    // The "(allowed)" note is appended only to the kinds that could fail.
    const std::string note = allowed ? " (allowed)" : "";
    switch (kind) {
        case Kind::Same:
            return "";
        case Kind::WithinOneStep:
            return "one step  " + name;
        case Kind::Differs: {
            const ImageDifference& d = difference;
            return "differs   " + name + ": up to " + std::to_string(d.largestStep) + " steps, " +
                   std::to_string(d.pixels) + " pixels in " + describePixels(d.rects) + note;
        }
        case Kind::OtherSize:
            return "size      " + name + note;
        case Kind::Missing:
            return "missing   " + name + note;
        case Kind::Unreadable:
            return "unread    " + name + note;
        case Kind::New:
            return "new       " + name;
    }
    return "";
}

bool ScreenFolders::passed() const {
    // An empty comparison passes, because no verdict fails.
    return std::none_of(pictures.begin(), pictures.end(), [](const ScreenVerdict& v) { return v.fails(); });
}

std::string ScreenFolders::report() const {
    std::string text;
    int compared = 0, same = 0, within = 0, failed = 0;
    for (const ScreenVerdict& v : pictures) {
        if (const std::string line = v.line(); !line.empty()) text += line + "\n";
        // New pictures are listed but left out of the counts, so "compared" covers only the
        // pictures in "before".
        if (v.kind == ScreenVerdict::Kind::New) continue;
        ++compared;
        same += v.kind == ScreenVerdict::Kind::Same;
        within += v.kind == ScreenVerdict::Kind::WithinOneStep;
        // Unreadable and allowed pictures fall into the counts in this way too: an allowed
        // difference adds nothing to `failed`.
        failed += v.fails();
    }
    return text + std::to_string(compared) + " pictures: " + std::to_string(same) + " the same, " +
           std::to_string(within) + " within one step, " + std::to_string(failed) +
           " differ or are missing\n";
}

ScreenFolders compareScreenFolders(const fs::path& before, const fs::path& after,
                                   const std::set<std::string>& allowed) {
    ScreenFolders result;
    const std::vector<std::string> names = picturesIn(before);
    for (const std::string& name : names) {
        ScreenVerdict v = compareOne(before, after, name);
        v.allowed = allowed.count(name) > 0;
        result.pictures.push_back(std::move(v));
    }
    for (const std::string& name : picturesIn(after))
        if (!std::binary_search(names.begin(), names.end(), name)) {
            ScreenVerdict v;
            v.name = name;
            v.kind = ScreenVerdict::Kind::New;
            result.pictures.push_back(std::move(v));
        }
    return result;
}

}  // namespace vx
