/*
 * Stores a title, title colour, image and background image per control state, and rebuilds the
 * three subviews through refresh after every change that can alter what is shown. Each lookup goes
 * through find, which falls back from the exact state to its single flags and then to normal.
 * layoutSubviews puts the background over the bounds and places image and title side by side
 * inside the content rectangle, sized by titleSize and imageSize. Custom buttons darken their
 * image while pressed, and the darkened copy is cached per image.
 */
#include "platform/uikit/UIButton.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/StoreChanged.h"

// Subviews are added background, then image, then title, so the title draws on top. The final
// refresh fills them from the empty map, which gives the type's default title colour.
UIButton::UIButton(UIButtonType type) : UIControl(CGRectZero), type_(type) {
    backgroundView_ = std::make_shared<UIImageView>();
    imageView_ = std::make_shared<UIImageView>();
    titleLabel_ = std::make_shared<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setLineBreakMode(NSLineBreakByTruncatingMiddle);
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    setOpaque(false);
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
    refresh();
}

UIButton::UIButton(const CGRect& frame) : UIButton(UIButtonTypeCustom) { setFrame(frame); }

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
    return std::make_shared<UIButton>(type);
}

// For highlighted plus selected, the order is that exact combination, then highlighted alone, then
// selected alone, then normal. The first entry that has the part tested by `has` wins. Disabled is
// tried before highlighted, so disabled content beats highlighted content. Candidates 1 to 3 that
// come out zero are flags the state lacks.
const UIButton::StateContent* UIButton::find(unsigned state, bool (*has)(const StateContent&)) const {
    const unsigned candidates[] = {state, state & UIControlStateDisabled, state & UIControlStateHighlighted,
                                   state & UIControlStateSelected, UIControlStateNormal};
    for (int i = 0; i < 5; ++i) {
        const unsigned s = candidates[i];
        if (i > 0 && i < 4 && s == 0) continue;  // a flag the state does not have
        auto it = content_.find(s);
        if (it != content_.end() && has(it->second)) return &it->second;
    }
    return nullptr;
}

void UIButton::setTitle(const std::string& title, unsigned forState) {
    StateContent& c = content_[forState];
    // A plain title clears any attributed title for that state. It returns early only when there
    // is nothing to change. content_[forState] may create an empty entry, which find skips because
    // the entry holds no parts.
    if (c.title == title && !c.attributedTitle) return;
    c.title = title;
    c.attributedTitle.reset();
    refresh();
}

std::string UIButton::titleForState(unsigned state) const {
    const StateContent* c = find(state, [](const StateContent& s) { return s.title.has_value(); });
    return c ? *c->title : std::string();
}

void UIButton::setAttributedTitle(const NSAttributedString& title, unsigned forState) {
    if (content_[forState].attributedTitle == title) return;
    content_[forState].attributedTitle = title;
    // The plain string is stored as well, so titleForState and the label's emptiness check see the
    // attributed text.
    content_[forState].title = title.string;
    refresh();
}

void UIButton::setTitleColor(const UIColor& color, unsigned forState) {
    if (storeChanged(content_[forState].titleColor, color)) refresh();
}

UIColor UIButton::titleColorForState(unsigned state) const {
    if (const StateContent* c = find(state, [](const StateContent& s) { return bool(s.titleColor); }))
        return c->titleColor;
    // With no colour set in any fallback state, a system button uses its tint, or a fixed grey
    // when disabled. A custom button uses white.
    if (type_ == UIButtonTypeSystem)
        return (state & UIControlStateDisabled) ? UIColor::colorWithWhite(0.56, 1) : tintColor();
    return UIColor::whiteColor();
}

void UIButton::setImage(UIImageRef image, unsigned forState) {
    if (storeChanged(content_[forState].image, image)) refresh();
}

UIImageRef UIButton::imageForState(unsigned state) const {
    const StateContent* c = find(state, [](const StateContent& s) { return bool(s.image); });
    return c ? c->image : nullptr;
}

void UIButton::setBackgroundImage(UIImageRef image, unsigned forState) {
    if (storeChanged(content_[forState].backgroundImage, image)) refresh();
}

UIImageRef UIButton::backgroundImageForState(unsigned state) const {
    const StateContent* c = find(state, [](const StateContent& s) { return bool(s.backgroundImage); });
    return c ? c->backgroundImage : nullptr;
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& i) {
    // Insets change only frames, so they ask for layout instead of a refresh.
    if (storeChanged(contentInsets_, i)) setNeedsLayout();
}
void UIButton::setTitleEdgeInsets(const UIEdgeInsets& i) {
    if (storeChanged(titleInsets_, i)) setNeedsLayout();
}
void UIButton::setImageEdgeInsets(const UIEdgeInsets& i) {
    if (storeChanged(imageInsets_, i)) setNeedsLayout();
}
void UIButton::setAdjustsImageWhenHighlighted(bool a) {
    if (storeChanged(adjustsImageWhenHighlighted_, a)) refresh();
}
void UIButton::setAdjustsImageWhenDisabled(bool a) {
    if (storeChanged(adjustsImageWhenDisabled_, a)) refresh();
}

void UIButton::setEnabled(bool e) {
    // Returns early when the value is unchanged, so refresh runs only on real state changes.
    if (e == isEnabled()) return;
    UIControl::setEnabled(e);
    refresh();
}
void UIButton::setSelected(bool s) {
    if (s == isSelected()) return;
    UIControl::setSelected(s);
    refresh();
}
void UIButton::setHighlighted(bool h) {
    if (h == isHighlighted()) return;
    UIControl::setHighlighted(h);
    refresh();
}
void UIButton::tintColorDidChange() { refresh(); }

namespace {
// A copy of the image darkened where it is opaque (the pressed look of custom buttons).
UIImageRef darken(const UIImageRef& image) {
    UIGraphicsBeginImageContextWithOptions(image->size(), false, image->scale());
    CGContextRef c = UIGraphicsGetCurrentContext();
    const CGRect r = CGRectMake(0, 0, image->size().width, image->size().height);
    image->draw(c, r);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.33));
    // Shade only where the image is: "atop" keeps the image's own alpha.
    cairo_set_operator(c->cairo(), CAIRO_OPERATOR_ATOP);
    CGContextFillRect(c, r);
    UIImageRef out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}
}  // namespace

void UIButton::refresh() {
    const unsigned s = state();
    // The attributed title is used only if its entry also gives the plain title that find returns
    // for this state. Example: an attributed title for normal and a plain title for highlighted
    // means the label shows the plain title while highlighted.
    if (const StateContent* c = find(s, [](const StateContent& x) { return x.attributedTitle.has_value(); });
        c && c->title == titleForState(s)) {
        titleLabel_->setAttributedText(*c->attributedTitle);
    } else {
        titleLabel_->setText(titleForState(s));
    }
    titleLabel_->setTextColor(titleColorForState(s));
    UIImageRef image = imageForState(s);
    // When the exact current state has its own image, neither darkening nor the disabled fade is
    // applied.
    const bool ownHighlighted = content_.count(s) && content_.at(s).image;
    double imageAlpha = 1;
    if (image && (s & UIControlStateHighlighted) && !ownHighlighted) {
        if (type_ == UIButtonTypeCustom && adjustsImageWhenHighlighted_) {
            // The cache is keyed by the image's address. The weak pointer is compared with the
            // image, so a different image later allocated at a freed address gets a new darkened
            // copy.
            auto& slot = darkened_[image.get()];
            if (slot.first.lock() != image) slot = {image, darken(image)};
            image = slot.second;
        }
    }
    if (image && (s & UIControlStateDisabled) && !ownHighlighted && adjustsImageWhenDisabled_)
        imageAlpha = 0.45;
    imageView_->setImage(image);
    imageView_->setHidden(!image);
    titleLabel_->setHidden(titleLabel_->text().empty());
    backgroundView_->setImage(backgroundImageForState(s));
    // The system button fades its content while pressed.
    const double pressed = type_ == UIButtonTypeSystem && (s & UIControlStateHighlighted) ? 0.2 : 1.0;
    titleLabel_->setAlpha(pressed);
    imageView_->setAlpha(pressed * imageAlpha);
    setNeedsLayout();
}

CGSize UIButton::titleSize() const {
    if (titleLabel_->text().empty()) return CGSizeZero;
    TextStyle st = titleLabel_->textStyle();
    // A label that shrinks to fit is measured at its full font: it shrinks within the width it is given,
    // and measuring it at the size it shrank to for the previous title would narrow it title by title.
    if (titleLabel_->adjustsFontSizeToFitWidth()) st.font = titleLabel_->font();
    // One line, unless the owner lets the title label wrap: then it breaks at the content's width.
    st.numberOfLines = titleLabel_->numberOfLines();
    // Single-line titles get a width of 0. A wrapping title breaks at the content rectangle's
    // width, so its height depends on the button's current bounds.
    const CGFloat wrapWidth = st.numberOfLines == 1 ? 0 : contentRectForBounds(bounds()).size.width;
    const CGSize m = measureText(titleLabel_->text(), st, wrapWidth);
    // The size is rounded up to whole points, for example 41.3 × 17.9 becomes 42 × 18.
    return {std::ceil(m.width), std::ceil(m.height)};
}

CGSize UIButton::imageSize() const {
    const UIImageRef image = imageForState(state());
    return image ? image->size() : CGSizeZero;
}

CGRect UIButton::contentRectForBounds(const CGRect& b) const {
    return UIEdgeInsetsInsetRect(b, contentInsets_);
}

namespace {
// Places a box of `size` along one axis of `area` by the alignment; fill takes the whole length.
double place(double start, double length, double size, int alignment /*0 centre, 1 lead, 2 trail, 3 fill*/) {
    // Example: start 0, length 100 and size 40 give 30 when centred, 60 when trailing, and 0 when
    // leading or fill.
    switch (alignment) {
        case 1:
        case 3:
            return start;
        case 2:
            return start + length - size;
        default:
            return start + (length - size) / 2;
    }
}
double insetShift(double lead, double trail, int alignment) {
    // Centred: left inset 10 and right inset 4 shift the box by (10 − 4) / 2 = 3. Trailing moves
    // it left by the trailing inset.
    switch (alignment) {
        case 1:
        case 3:
            return lead;
        case 2:
            return -trail;
        default:
            return (lead - trail) / 2;
    }
}
}  // namespace

CGRect UIButton::imageRectForContentRect(const CGRect& content) const {
    const CGSize is = imageSize();
    // With no image, the image view collapses to a zero rectangle at the content's centre.
    if (is.width <= 0) return CGRectMake(CGRectGetMidX(content), CGRectGetMidY(content), 0, 0);
    const CGSize ts = titleSize();
    // The group of image plus as much title as fits beside it is placed as one, which keeps image
    // and title together. Example: content x 0 and width 100, image 20 wide, title 50 wide,
    // centred: total 70, image at x 15, title at 35.
    const double total = is.width + std::min(ts.width, std::max(0.0, content.size.width - is.width));
    const int h = contentHorizontalAlignment(), v = contentVerticalAlignment();
    const double x = place(content.origin.x, content.size.width, total, h) +
                     insetShift(imageInsets_.left, imageInsets_.right, h);
    const double height = v == UIControlContentVerticalAlignmentFill ? content.size.height : is.height;
    const double y = place(content.origin.y, content.size.height, height, v) +
                     insetShift(imageInsets_.top, imageInsets_.bottom, v);
    return CGRectMake(x, y, is.width, height);
}

CGRect UIButton::titleRectForContentRect(const CGRect& content) const {
    const CGSize ts = titleSize();
    const CGSize is = imageSize();
    const int h = contentHorizontalAlignment(), v = contentVerticalAlignment();
    // With fill alignment, the title takes all the width left beside the image. Otherwise it takes
    // its measured width, capped by that room.
    const double width = h == UIControlContentHorizontalAlignmentFill
                             ? std::max(0.0, content.size.width - is.width)
                             : std::min(ts.width, std::max(0.0, content.size.width - is.width));
    const double total = is.width + width;
    const double x = place(content.origin.x, content.size.width, total, h) + is.width +
                     insetShift(titleInsets_.left, titleInsets_.right, h);
    const double height = v == UIControlContentVerticalAlignmentFill ? content.size.height : ts.height;
    const double y = place(content.origin.y, content.size.height, height, v) +
                     insetShift(titleInsets_.top, titleInsets_.bottom, v);
    return CGRectMake(x, y, width, height);
}

void UIButton::layoutSubviews() {
    const CGRect b = bounds();
    backgroundView_->setFrame(b);
    const CGRect content = contentRectForBounds(b);
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
    // Keep the parts in their order above any subviews the owner added below them.
}

// The given size is ignored. Example: title 50×18, image 20×20 and insets of 6 all round give
// 82×32.
CGSize UIButton::sizeThatFits(CGSize) const {
    const CGSize ts = titleSize(), is = imageSize();
    return {ts.width + is.width + contentInsets_.left + contentInsets_.right,
            std::max(ts.height, is.height) + contentInsets_.top + contentInsets_.bottom};
}

CGSize UIButton::intrinsicContentSize() const { return sizeThatFits({0, 0}); }
