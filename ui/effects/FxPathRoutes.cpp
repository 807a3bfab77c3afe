// The diagram's routes, type by type. Most types share one of a few route shapes; each shape is written
// once for the upper and once for the lower channel.
#include "ui/effects/FxPathRoutes.h"

#include <initializer_list>

namespace vx {

namespace {

// The longest route built below has 10 strokes: type 16's upper channel, 2 dry plus 8 crossing
// strokes.
constexpr int kMaxStrokes = 12;

struct Route {
    std::array<FxPathStroke, kMaxStrokes> strokes{};
    int count = 0;

    // Appends in order. Because kRoutes is constexpr, the throw makes a route with more than 12
    // strokes fail to compile rather than overrun the array.
    constexpr Route& add(std::initializer_list<FxPathStroke> more) {
        for (const FxPathStroke& s : more) {
            if (count == kMaxStrokes) throw "route too long";
            strokes[static_cast<size_t>(count++)] = s;
        }
        return *this;
    }
};

struct TypeRoutes {
    Route upper, lower, modulation;
};

// The first two arguments are the line's top-left corner; the last two are its size, with one of
// them 1.
constexpr FxPathStroke L(double x, double y, double w, double h) { return {FxPathMark::Line, x, y, w, h}; }
constexpr FxPathStroke Right(double x, double y) { return {FxPathMark::RightArrow, x, y}; }
constexpr FxPathStroke Left(double x, double y) { return {FxPathMark::LeftArrow, x, y}; }
constexpr FxPathStroke Up(double x, double y) { return {FxPathMark::UpArrow, x, y}; }
constexpr FxPathStroke Down(double x, double y) { return {FxPathMark::DownArrow, x, y}; }

// The line runs from x 26 to 242. The arrow's tip at 246 reaches 4 points back, so its base meets
// the line's end at 242.
constexpr std::initializer_list<FxPathStroke> kUpperDry = {L(26, 38, 216, 1), Right(246, 38)};
constexpr std::initializer_list<FxPathStroke> kLowerDry = {L(26, 192, 216, 1), Right(246, 192)};

// A tap down from the upper dry line at tapX, a line of tapWidth to the arrow into the stage at arrowX, and
// the return from returnX to the vertical at mixX that rises into the upper dry/wet mixer.
constexpr Route& UpperTap(Route& r, double tapX, double tapWidth, double arrowX, double returnX,
                          double mixX) {
    // With TapAndReturn(r, 38, 18, 56), the route drops at x 38 from y 38 to 84 and runs to the
    // arrow tip at 56. The return goes from 198 to 216, where a vertical rises from 85 to 56. The
    // up arrow's polygon spans y 54 to 58, just below the mixer's box and its 2-point cleared
    // margin, which end at y 52.
    return r.add({L(tapX, 38, 1, 46), L(tapX, 84, tapWidth, 1), Right(arrowX, 84),
                  L(returnX, 84, mixX - returnX, 1), L(mixX, 56, 1, 29), Up(mixX, 52)});
}

// The same mirrored for the lower channel: up from the lower dry line, down into the lower mixer.
constexpr Route& LowerTap(Route& r, double tapX, double tapWidth, double arrowX, double returnX,
                          double mixX) {
    // The tap rises from the lower dry line at y 192 to 146. The down arrow's tip at y 176 stops
    // just above the lower mixer's cleared margin, which starts at 178.
    return r.add({L(tapX, 146, 1, 46), L(tapX, 146, tapWidth, 1), Right(arrowX, 146),
                  L(returnX, 146, mixX - returnX, 1), L(mixX, 146, 1, 29), Down(mixX, 176)});
}

// Applies the same tap to both channels. The defaults return from x 198 into mixers at x 216.
constexpr void TapAndReturn(TypeRoutes& r, double tapX, double tapWidth, double arrowX, double returnX = 198,
                            double mixX = 216) {
    UpperTap(r.upper, tapX, tapWidth, arrowX, returnX, mixX);
    LowerTap(r.lower, tapX, tapWidth, arrowX, returnX, mixX);
}

// The feedback runs at y 64 (upper) and 166 (lower) from the mixer column at x 216 back to fromX,
// where a left arrow points into the stage.
constexpr void FeedbackRoute(TypeRoutes& r, double fromX) {
    r.upper.add({L(fromX, 64, 216 - fromX, 1), Left(fromX, 64)});
    r.lower.add({L(fromX, 166, 216 - fromX, 1), Left(fromX, 166)});
}

// Called before the taps, so the dry strokes come first in each route.
constexpr void WithDry(TypeRoutes& r) {
    r.upper.add(kUpperDry);
    r.lower.add(kLowerDry);
}

constexpr bool In(int type, std::initializer_list<int> types) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

constexpr bool Between(int type, int first, int last) { return type >= first && type <= last; }

// Type 0 and types outside 1 to 55 keep three empty routes. The branches are tested in order, and
// type 36 matches none of them, so it keeps only the dry lines.
constexpr TypeRoutes RoutesOf(int type) {
    TypeRoutes r;
    if (type <= 0 || type > 55) return r;
    // Returns before WithDry, so these types have no dry line: each channel just enters the
    // vocoder from x 26 and leaves from 198.
    if (Between(type, 50, 53)) {  // the small vocoders: no dry line, straight through the vocoder
        r.upper.add({L(26, 84, 30, 1), Right(56, 84), L(198, 84, 18, 1), Right(220, 84)});
        r.lower.add({L(26, 146, 30, 1), Right(56, 146), L(198, 146, 18, 1), Right(220, 146)});
        return r;
    }
    WithDry(r);
    if (Between(type, 1, 14) || Between(type, 17, 20) || In(type, {29, 30, 33, 48})) {
        TapAndReturn(r, 38, 18, 56);
    } else if (type == 16) {  // ping-pong: the returns cross
        // The upper tap returns along the lower row (y 146) and rises at x 216, while the lower
        // tap returns along y 84 and descends at x 226, so the two returns cross.
        r.upper.add({L(90, 38, 1, 46), L(90, 84, 12, 1), Right(102, 84), L(198, 146, 18, 1),
                     L(216, 56, 1, 91), Up(216, 52), L(94, 64, 122, 1), Left(94, 64)});
        r.lower.add({L(90, 146, 1, 46), L(90, 146, 12, 1), Right(102, 146), L(198, 84, 28, 1),
                     L(226, 84, 1, 90), Down(226, 176), L(94, 166, 132, 1), Left(94, 166)});
    } else if (type == 15 || Between(type, 21, 28) || In(type, {31, 32, 34, 35, 47})) {
        TapAndReturn(r, 90, 12, 102);
        // Only these types get feedback; the others in this branch, such as 21 to 24 and 34, tap
        // and return only.
        if (In(type, {15, 25, 26, 27, 31, 32})) FeedbackRoute(r, 94);
    } else if (Between(type, 37, 40) || In(type, {43, 44})) {
        TapAndReturn(r, 58, 18, 76);
        if (In(type, {37, 38})) FeedbackRoute(r, 62);
    } else if (In(type, {41, 42, 45, 46})) {
        // Only the upper channel taps the delay; the lower channel gets an extra line only for 42
        // and 45.
        UpperTap(r.upper, 58, 18, 76, 198, 216);
        if (In(type, {42, 45}))
            r.lower.add({L(66, 146, 1, 40), L(66, 146, 145, 1), L(210, 146, 1, 46), Down(66, 190)});
    } else if (type == 49) {
        // The compressor shape: tap at 50, arrow at 83, return from 178 into mixers at x 212.
        TapAndReturn(r, 50, 28, 83, 178, 212);
    } else if (In(type, {54, 55})) {
        r.upper.add(
            {L(130, 38, 1, 46), L(130, 84, 18, 1), L(190, 84, 20, 1), L(210, 56, 1, 29), Up(210, 50)});
        r.lower.add(
            {L(130, 146, 1, 46), L(130, 146, 18, 1), L(190, 146, 20, 1), L(210, 146, 1, 30), Down(210, 177)});
    }
    // 36, the EQ: the dry lines only.
    if (Between(type, 21, 27) || In(type, {31, 32, 34, 35}))
        r.modulation.add({L(102, 111, 22, 1), L(102, 119, 22, 1), L(124, 102, 1, 10), L(124, 119, 1, 10),
                          Up(124, 98), Down(124, 132)});
    return r;
}

// Runs RoutesOf for every type at compile time, so route lookups do no work at run time.
constexpr std::array<TypeRoutes, 56> MakeRoutes() {
    std::array<TypeRoutes, 56> all{};
    for (int type = 0; type < 56; ++type) all[static_cast<size_t>(type)] = RoutesOf(type);
    return all;
}

constexpr std::array<TypeRoutes, 56> kRoutes = MakeRoutes();

}  // namespace

// The span points into the static kRoutes, so it stays valid for the program's lifetime.
// Out-of-range types return an empty span.
std::span<const FxPathStroke> fxPathRoute(int fxType, FxPathChannel channel) {
    if (fxType < 0 || fxType >= 56) return {};
    const TypeRoutes& r = kRoutes[static_cast<size_t>(fxType)];
    // Any channel other than Upper or Lower selects the modulation route.
    const Route& route = channel == FxPathChannel::Upper   ? r.upper
                         : channel == FxPathChannel::Lower ? r.lower
                                                           : r.modulation;
    return {route.strokes.data(), static_cast<size_t>(route.count)};
}

// A RightArrow at (246, 38) gives (246,38), (246,39), (242,43), (242,34): a 4-point-deep head
// whose tip is 1 point thick to match the lines. A Line gives its own rectangle's corners.
std::array<std::array<double, 2>, 4> fxPathArrowPolygon(const FxPathStroke& a) {
    const double x = a.x, y = a.y;
    switch (a.mark) {
        case FxPathMark::RightArrow:
            return {{{x, y}, {x, y + 1}, {x - 4, y + 5}, {x - 4, y - 4}}};
        case FxPathMark::LeftArrow:
            return {{{x, y}, {x, y + 1}, {x + 4, y + 5}, {x + 4, y - 4}}};
        case FxPathMark::UpArrow:
            return {{{x, y + 2}, {x + 1, y + 2}, {x + 5, y + 6}, {x - 4, y + 6}}};
        case FxPathMark::DownArrow:
            return {{{x, y}, {x + 1, y}, {x + 5, y - 4}, {x - 4, y - 4}}};
        case FxPathMark::Line:
            break;
    }
    return {{{x, y}, {x + a.w, y}, {x + a.w, y + a.h}, {x, y + a.h}}};
}

void fillFxPathStroke(CGContextRef c, const FxPathStroke& s) {
    // Lines are plain rectangle fills; only arrows need a path.
    if (s.mark == FxPathMark::Line) {
        CGContextFillRect(c, CGRectMake(s.x, s.y, s.w, s.h));
        return;
    }
    const auto corners = fxPathArrowPolygon(s);
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, corners[0][0], corners[0][1]);
    // Joins the four corners in order, and ClosePath adds the last edge back to the tip.
    for (size_t i = 1; i < corners.size(); ++i) CGContextAddLineToPoint(c, corners[i][0], corners[i][1]);
    CGContextClosePath(c);
    CGContextFillPath(c);
}

}  // namespace vx
