// PatchPageLook: the look every patch editing page shares — the pane (background, clipped content, 6 pt
// corners), section titles and parameter captions.
//
//   decoratePatchPageView(view());
//   auto title = addPageLabel(view(), "FILTER");      // a plain label, styled afterwards
//   decorateSectionLabel(title.get());                // h1 font, title colour
//   decorateParameterLabel(caption.get());            // caption font, parameter colour, shrinks to fit
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace vx {

inline constexpr double kPatchPageCornerRadius = 6;

void decoratePatchPageView(UIView* view);
void decorateSectionLabel(UILabel* label);
void decorateParameterLabel(UILabel* label);
// A label with the text, added to `parent` (the caller styles and places it).
std::shared_ptr<UILabel> addPageLabel(UIView* parent, const std::string& text,
                                      NSTextAlignment alignment = NSTextAlignmentLeft);

}  // namespace vx
