#include "platform/uikit/RetainedFrameCheck.h"

#include "platform/foundation/TypeName.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ViewRenderer.h"

namespace {

// Whether the layer leaves a mark of its own (beside its sublayers').
bool paintsItself(const CALayer* layer, const LayerProps& p) {
    return p.backgroundColor.paints() || layer->contents() || layer->drawsContent() ||
           (p.borderWidth > 0 && p.borderColor.paints()) || layer->backdropBlurRadius() > 0;
}

struct Search {
    double time;
    PixelRect pixels;
    CALayer* holding = nullptr;  // the painter of fewest pixels that holds them all (the last of equals)
    int64_t holdingArea = 0;
    CALayer* meeting = nullptr;  // the last painter whose pixels meet them

    // The drawing order of the compositor: the layer's own drawing, then its sublayers from the bottom up.
    void visit(CALayer* layer, const CGAffineTransform& parentToDevice, const PixelRect& clip, bool root) {
        if (layer->isHidden()) return;
        LayerProps scratch;
        const LayerProps& p = layer->shownAt(time, scratch);
        if (p.opacity <= 0) return;
        const CGAffineTransform toDevice =
            root ? parentToDevice
                 : CGAffineTransformConcat(CALayer::transformToSuperlayer(p), parentToDevice);
        if (toDevice.a * toDevice.d - toDevice.b * toDevice.c == 0) return;
        if (paintsItself(layer, p)) {
            CGRect area = p.bounds;
            if (!layer->masksToBounds() && (layer->contents() || layer->drawsContent()))
                area = CGRectUnion(area, layer->contentExtent(p));
            // Antialiased edges reach into the pixels around.
            const PixelRect own = PixelRect::enclosing(area, toDevice).outset(1).intersected(clip);
            if (own.contains(pixels) && (!holding || own.area() <= holdingArea)) {
                holding = layer;
                holdingArea = own.area();
            }
            if (own.intersects(pixels)) meeting = layer;
        }
        const PixelRect inner =
            layer->masksToBounds() ? clip.intersected(PixelRect::enclosing(p.bounds, toDevice)) : clip;
        if (inner.isEmpty()) return;
        for (const auto& s : layer->sublayersInDrawingOrder()) visit(s.get(), toDevice, inner, false);
    }
};

const UIView* viewOf(const CALayer* layer) { return dynamic_cast<const UIView*>(layer->delegate()); }

// A drawing made in pieces may round once more than one made whole: one step of a channel. And cairo cuts
// a shape's outline at the area drawn, so that the antialiased edge of a curve (a rounded corner, an arc)
// drawn again in part lands a few steps from the same edge drawn whole.
constexpr int kSteps = 1;
constexpr int kEdgeSteps = 8;

}  // namespace

CALayer* topLayerPaintingAt(CALayer* root, double scale, const PixelRect& pixels) {
    if (!root || pixels.isEmpty()) return nullptr;
    Search search{CACurrentMediaTime(), pixels};
    constexpr int kFar = 1 << 28;
    search.visit(root, CGAffineTransformMakeScale(scale, scale), PixelRect{-kFar, -kFar, 2 * kFar, 2 * kFar},
                 true);
    return search.holding ? search.holding : search.meeting;
}

std::string describeLayer(const CALayer* layer) {
    if (!layer) return "no layer";
    if (const UIView* view = viewOf(layer); view && view->layer() == layer)
        return shortTypeName(typeid(*view));
    std::string text = shortTypeName(typeid(*layer));
    if (!layer->name().empty()) text += " '" + layer->name() + "'";
    for (const CALayer* l = layer->superlayer(); l; l = l->superlayer())
        if (const UIView* view = viewOf(l); view && view->layer() == l)
            return text + " in " + shortTypeName(typeid(*view));
    return text;
}

std::string RetainedFrameCheck::describe() const {
    if (same()) return "";
    if (difference.sizesDiffer) return "the kept frame and a fresh drawing differ in size";
    std::string text = difference.pixelsAndSteps() + " differ from a fresh drawing: ";
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? "; " : "") + describePixels(parts[i].pixels) + " in " + parts[i].layer;
    return text;
}

RetainedFrameCheck checkRetainedFrame(UIView* window, cairo_surface_t* kept, double scale,
                                      cairo_surface_t* scratch) {
    RetainedFrameCheck check;
    if (!window || !kept) return check;
    // Black where the window leaves pixels uncovered, as its frames are.
    UIImageRef fresh;
    if (!renderViewInto(scratch, window, scale, UIColor::blackColor())) {
        fresh = renderViewToImage(window, scale, UIColor::blackColor());
        scratch = fresh ? fresh->surface() : nullptr;
    }
    check.difference = compareImages(kept, scratch, kSteps, kEdgeSteps);
    for (const PixelRect& r : check.difference.rects)
        check.parts.push_back({r, describeLayer(topLayerPaintingAt(window->layer(), scale, r))});
    return check;
}
