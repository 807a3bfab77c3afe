/*
 * Builds and lays out a table row: a white view whose content view holds an image view, a text
 * label and, in every style except Default, a detail label. Around the content it adds a separator
 * line, background views, an optional accessory on the right and a delete button. Standard
 * accessories are drawn by a private DrawnAccessory view, but only while no custom accessory view
 * is set. Selection and highlight both go through refreshSelection, which shows a selected
 * background and highlights the labels. layoutSubviews shifts backgrounds, accessory and content
 * left by swipeOffset_ so the delete button shows in the space freed at the right edge.
 */
#include "platform/uikit/UITableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/DeviceProfile.h"

namespace {
// The inset of the content from the cell's left edge, the gap after an image, the accessory's
// distance from the right edge and the right margin when there is no accessory.
constexpr double kMargin = 15;
// The space between the content view's right edge and the accessory.
constexpr double kAccessoryGap = 5;
const UIColor kDetailGrey = UIColor::colorWithWhite(0.56, 1);

// The accessories the cell draws itself: a chevron, a checkmark, a detail button or both.
class DrawnAccessory : public UIView {
  public:
    explicit DrawnAccessory(UITableViewCellAccessoryType type) : type_(type) {
        setOpaque(false);
        setUserInteractionEnabled(false);
        // The frame comes from sizeFor. UITableViewCellAccessoryNone, and any type not listed
        // there, gets a 0 by 0 frame.
        setFrame(CGRectMake(0, 0, sizeFor(type).width, sizeFor(type).height));
    }
    static CGSize sizeFor(UITableViewCellAccessoryType type) {
        switch (type) {
            case UITableViewCellAccessoryDisclosureIndicator:
                return {8, 13};
            case UITableViewCellAccessoryCheckmark:
                return {14, 11};
            case UITableViewCellAccessoryDetailButton:
                return {22, 22};
            case UITableViewCellAccessoryDetailDisclosureButton:
                // Width 45 is the 22-point detail circle, a 15-point gap and the 8-point chevron.
                // drawRect places the chevron at 45 − 8 = 37.
                return {22 + 15 + 8, 22};
            default:
                return {0, 0};
        }
    }
    // Redraws because the checkmark and detail circle stroke with tintColor().
    void tintColorDidChange() override { setNeedsDisplay(); }
    bool drawsInOwnBacking() const override { return false; }
    void drawRect(const CGRect&) override {
        CGContextRef c = UIGraphicsGetCurrentContext();
        if (!c) return;
        const CGRect b = bounds();
        CGContextSetLineWidth(c, 2);
        CGContextSetLineCap(c, kCGLineCapRound);
        CGContextSetLineJoin(c, kCGLineJoinRound);
        // A 5-wide, 11-tall chevron centred vertically. In the 13-high frame mid is 6.5, so the
        // stroke runs from y 1 to y 12.
        auto chevron = [&](double x) {
            const double mid = b.size.height / 2;
            CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.78, 1));
            CGContextMoveToPoint(c, x + 1.5, mid - 5.5);
            CGContextAddLineToPoint(c, x + 6.5, mid);
            CGContextAddLineToPoint(c, x + 1.5, mid + 5.5);
            CGContextStrokePath(c);
        };
        // A 21-point circle inset half a point, so its 1-point stroke stays inside the 22 by 22
        // frame, with a stem and a dot above it.
        auto detail = [&] {
            CGContextSetStrokeColorWithColor(c, tintColor());
            CGContextSetLineWidth(c, 1);
            CGContextStrokeEllipseInRect(c, CGRectMake(0.5, 0.5, 21, 21));
            CGContextSetLineWidth(c, 2);
            CGContextMoveToPoint(c, 11, 9.5);
            CGContextAddLineToPoint(c, 11, 16);
            CGContextStrokePath(c);
            CGContextSetFillColorWithColor(c, tintColor());
            CGContextFillEllipseInRect(c, CGRectMake(9.75, 5, 2.5, 2.5));
        };
        switch (type_) {
            case UITableViewCellAccessoryDisclosureIndicator:
                chevron(0);
                break;
            case UITableViewCellAccessoryCheckmark:
                CGContextSetStrokeColorWithColor(c, tintColor());
                CGContextMoveToPoint(c, 1, 6);
                CGContextAddLineToPoint(c, 5, 10);
                CGContextAddLineToPoint(c, 13, 1);
                CGContextStrokePath(c);
                break;
            case UITableViewCellAccessoryDetailButton:
                detail();
                break;
            case UITableViewCellAccessoryDetailDisclosureButton:
                detail();
                chevron(b.size.width - 8);
                break;
            default:
                break;
        }
    }

  private:
    UITableViewCellAccessoryType type_;
};
}  // namespace

// Uses the Default style with an empty reuse identifier, then replaces the 320 by 44 starting
// frame with the one given.
UITableViewCell::UITableViewCell(const CGRect& frame) : UITableViewCell(UITableViewCellStyleDefault, "") {
    setFrame(frame);
}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44)), reuseIdentifier_(reuseIdentifier), style_(style) {
    setBackgroundColor(UIColor::whiteColor());
    contentView_ = std::make_shared<UIView>(bounds());
    addSubview(contentView_);
    imageView_ = std::make_shared<UIImageView>();
    contentView_->addSubview(imageView_);
    textLabel_ = std::make_shared<UILabel>();
    // Value2 uses a 12-point text label; every other style uses 17 points.
    textLabel_->setFont(UIFont::systemFontOfSize(style == UITableViewCellStyleValue2 ? 12 : 17));
    contentView_->addSubview(textLabel_);
    // The Default style has no detail label, which is why later code checks detailTextLabel_
    // before using it.
    if (style != UITableViewCellStyleDefault) {
        detailTextLabel_ = std::make_shared<UILabel>();
        switch (style) {
            case UITableViewCellStyleValue1:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(17));
                detailTextLabel_->setTextColor(kDetailGrey);
                detailTextLabel_->setTextAlignment(NSTextAlignmentRight);
                break;
            case UITableViewCellStyleValue2:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(15));
                textLabel_->setTextAlignment(NSTextAlignmentRight);
                textLabel_->setTextColor(UIColor(0, 0.478, 1, 1));
                break;
            // UITableViewCellStyleSubtitle lands here and gets a 12-point detail label.
            default:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(12));
                break;
        }
        contentView_->addSubview(detailTextLabel_);
    }
    // Starts hidden until setSeparator shows it. It is a child of the cell rather than the content
    // view, and layoutSubviews does not shift it by the swipe offset.
    separator_ = std::make_shared<UIView>();
    separator_->setHidden(true);
    separator_->setUserInteractionEnabled(false);
    addSubview(separator_);
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    // Returns early when the type is unchanged. setAccessoryView depends on this by clearing
    // accessoryType_ first to force a rebuild.
    if (type == accessoryType_) return;
    accessoryType_ = type;
    if (drawnAccessory_) drawnAccessory_->removeFromSuperview();
    drawnAccessory_.reset();
    // A drawn accessory is made only while no accessory view is set.
    if (type != UITableViewCellAccessoryNone && !accessoryView_) {
        drawnAccessory_ = std::make_shared<DrawnAccessory>(type);
        addSubview(drawnAccessory_);
    }
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) {
        if (drawnAccessory_) drawnAccessory_->removeFromSuperview();
        drawnAccessory_.reset();
        addSubview(accessoryView_);
    } else if (accessoryType_ != UITableViewCellAccessoryNone) {
        // Once the custom view is cleared, the type is reset to None and set again, so
        // setAccessoryType's early return cannot skip rebuilding the drawn accessory.
        const auto type = accessoryType_;
        accessoryType_ = UITableViewCellAccessoryNone;
        setAccessoryType(type);
    }
    setNeedsLayout();
}

UIView* UITableViewCell::accessoryShown() const {
    // A custom accessory view takes precedence over the drawn one. The result is null when there
    // is neither.
    return accessoryView_ ? accessoryView_.get() : drawnAccessory_.get();
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle s) {
    selectionStyle_ = s;
    refreshSelection();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts the background behind every other subview.
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    refreshSelection();
}

void UITableViewCell::setSeparatorInset(const UIEdgeInsets& insets) {
    separatorInset_ = insets;
    setNeedsLayout();
}

void UITableViewCell::setSelected(bool selected) { setSelectedAnimated(selected, false); }

// The animated flag is ignored. Setting the current value again does nothing.
void UITableViewCell::setSelectedAnimated(bool selected, bool) {
    if (selected == selected_) return;
    selected_ = selected;
    refreshSelection();
}

void UITableViewCell::setHighlighted(bool highlighted) { setHighlightedAnimated(highlighted, false); }

void UITableViewCell::setHighlightedAnimated(bool highlighted, bool) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    refreshSelection();
}

void UITableViewCell::refreshSelection() {
    // Selected or highlighted lights the cell unless the selection style is None; a selected cell
    // with style None stays unlit.
    const bool lit = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyleNone;
    UIView* shown = selectedBackgroundView_.get();
    // A grey background is made lazily, the first time the cell lights up without a custom
    // selected background, and is kept for later use.
    if (!shown && lit) {
        if (!defaultSelectedBackground_) {
            defaultSelectedBackground_ = std::make_shared<UIView>();
            defaultSelectedBackground_->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
            defaultSelectedBackground_->setUserInteractionEnabled(false);
        }
        shown = defaultSelectedBackground_.get();
    }
    // Of the two candidates, the one shown is attached above backgroundView_ (or at the very back)
    // and unhidden. The other is hidden but left attached. lock() recovers the shared_ptr that
    // insertSubview needs.
    for (auto* v : {selectedBackgroundView_.get(), defaultSelectedBackground_.get()}) {
        if (!v) continue;
        if (v == shown && lit) {
            if (v->superview() != this) {
                const auto keep = v->weak_from_this().lock();
                if (backgroundView_)
                    insertSubviewAboveSubview(keep, backgroundView_.get());
                else
                    insertSubviewAtIndex(keep, 0);
            }
            v->setHidden(false);
        } else if (v->superview() == this) {
            v->setHidden(true);
        }
    }
    textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    setNeedsLayout();
}

void UITableViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
    // A null button with zero width, not animated, takes away any delete button and slides the
    // content back to zero offset.
    showDeleteConfirmation(nullptr, 0, false);
}

void UITableViewCell::setSeparator(bool shown, const UIColor& color, double leftInset) {
    separator_->setHidden(!shown);
    separator_->setBackgroundColor(color);
    // Only the left inset changes; top, bottom and right keep their earlier values.
    separatorInset_.left = leftInset;
    setNeedsLayout();
}

void UITableViewCell::showDeleteConfirmation(const std::shared_ptr<UIButton>& button, double width,
                                             bool animated) {
    // The old button is removed only if it is still this cell's subview, so a button now shown by
    // another cell stays there.
    if (deleteButton_ && deleteButton_ != button && deleteButton_->superview() == this)
        deleteButton_->removeFromSuperview();
    deleteButton_ = button;
    if (button) {
        // Placed below the content view so the content slides over it and covers it until the
        // swipe offset opens space.
        insertSubviewBelowSubview(button, contentView_.get());
        button->setFrame(CGRectMake(bounds().size.width - width, 0, width, bounds().size.height));
    }
    auto slide = [this, width, button] {
        // With a button the offset becomes −width; without one it returns to 0.
        swipeOffset_ = button ? -width : 0;
        layoutSubviews();
    };
    if (animated)
        UIView::animateWithDurationAnimations(0.25, slide);
    else
        UIView::performWithoutAnimation(slide);
}

void UITableViewCell::setSwipeOffset(double offset) {
    // Positive offsets become 0, so the content only ever moves left: 30 gives 0, −40 stays −40.
    swipeOffset_ = std::min(0.0, offset);
    UIView::performWithoutAnimation([this] { layoutSubviews(); });
}

void UITableViewCell::layoutSubviews() {
    const CGRect b = bounds();
    const double w = b.size.width, h = b.size.height, s = swipeOffset_;
    auto put = [](UIView* v, const CGRect& r) {
        if (v && !(v->frame() == r)) v->setFrame(r);
    };
    put(backgroundView_.get(), CGRectMake(s, 0, w, h));
    put(selectedBackgroundView_.get(), CGRectMake(s, 0, w, h));
    put(defaultSelectedBackground_.get(), CGRectMake(s, 0, w, h));
    // The button fills exactly the gap the swipe opened: with w = 320 and s = −80 it sits at x
    // 240, 80 wide.
    if (deleteButton_) put(deleteButton_.get(), CGRectMake(w + s, 0, -s, h));
    double contentWidth = w;
    if (UIView* acc = accessoryShown()) {
        const CGSize a = acc->frame().size;
        // With w = 320 and the 8-wide chevron, x = 297 and the content view's width becomes 292.
        const double x = w - kMargin - a.width;
        put(acc, CGRectMake(x + s, std::round((h - a.height) / 2), a.width, a.height));
        contentWidth = std::max(0.0, x - kAccessoryGap);
    }
    put(contentView_.get(), CGRectMake(s, 0, contentWidth, h));
    // One physical pixel: 0.5 at scale 2. Scales below 1 count as 1.
    const double px = 1 / std::max(1.0, UIScreen::mainScreen().scale());
    put(separator_.get(), CGRectMake(separatorInset_.left, h - px,
                                     std::max(0.0, w - separatorInset_.left - separatorInset_.right), px));

    // Inside the content view.
    const double cw = contentWidth, ch = h;
    // No right margin beside an accessory, because kAccessoryGap already separates them.
    const double right = accessoryShown() ? 0 : kMargin;
    double x = kMargin;
    if (const UIImageRef& img = imageView_->image()) {
        const CGSize is = img->size();
        // The image shrinks to the cell height and keeps its aspect ratio. A 60×40 image in a
        // 30-high cell becomes 45×30, and an image with zero height gets width 0.
        const double ih = std::min(is.height, ch), iw = is.height > 0 ? is.width * ih / is.height : 0;
        put(imageView_.get(), CGRectMake(kMargin, std::round((ch - ih) / 2), iw, ih));
        x += iw + kMargin;
    }
    imageView_->setHidden(!imageView_->image());
    const double room = std::max(0.0, cw - x - right);
    switch (style_) {
        case UITableViewCellStyleDefault:
            put(textLabel_.get(), CGRectMake(x, 0, room, ch));
            break;
        case UITableViewCellStyleValue1: {
            // Value1 gives the detail its natural width, capped at room, against the right side.
            // The text gets what remains minus an 8-point gap.
            const double dw = std::min(room, std::ceil(detailTextLabel_->sizeThatFits({0, 0}).width));
            put(detailTextLabel_.get(), CGRectMake(cw - right - dw, 0, dw, ch));
            put(textLabel_.get(), CGRectMake(x, 0, std::max(0.0, room - dw - (dw > 0 ? 8 : 0)), ch));
            break;
        }
        case UITableViewCellStyleValue2: {
            // Value2 uses a text column fixed at 67 points, or less if room is smaller, then a
            // 6-point gap and the detail.
            const double tw = std::min(room, 67.0);
            put(textLabel_.get(), CGRectMake(x, 0, tw, ch));
            put(detailTextLabel_.get(), CGRectMake(x + tw + 6, 0, std::max(0.0, room - tw - 6), ch));
            break;
        }
        case UITableViewCellStyleSubtitle: {
            const double th = std::ceil(textLabel_->font().lineHeight());
            // A detail of several lines gets the lines it takes at the room's width, as far as they fit.
            double dh =
                detailTextLabel_->text().empty() ? 0 : std::ceil(detailTextLabel_->font().lineHeight());
            // The std::max keeps the upper bound at least dh, which std::clamp requires, so a
            // short cell still shows one detail line.
            if (dh > 0 && detailTextLabel_->numberOfLines() != 1)
                dh = std::clamp(detailTextLabel_->sizeThatFits({room, 0}).height, dh,
                                std::max(dh, ch - th - 2));
            // Centres both lines and the 2-point gap: with ch = 44, th = 21 and dh = 15, y = 3 and
            // the detail starts at 26.
            const double y = std::round((ch - th - dh - (dh > 0 ? 2 : 0)) / 2);
            put(textLabel_.get(), CGRectMake(x, y, room, th));
            put(detailTextLabel_.get(), CGRectMake(x, y + th + 2, room, dh));
            break;
        }
    }
}
