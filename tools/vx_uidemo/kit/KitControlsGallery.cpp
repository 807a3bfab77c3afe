/*
 * Builds a still gallery of the kit's controls on a fixed 667 x 375 board, one helper per group,
 * each helper drawing a group frame and adding preset controls at absolute board coordinates.
 * Because every position is in board points, the groups tile the board without overlapping: the
 * left column is x 8 to 328 and the right column x 336 to 659. The finished board is handed to a
 * ScaledBoardView, which fits it to the caller's frame. Only the load meter takes live input, from
 * the figure source passed in; everything else is set once and never updated.
 */
#include "tools/vx_uidemo/kit/KitControlsGallery.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "tools/vx_uidemo/kit/ScaledBoard.h"
#include "ui/kit/AUCPULoadView.h"
#include "ui/kit/CPULoadIndicator.h"
#include "ui/kit/ComplementShadowView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/kit/VMXWaveSeqStepSlider.h"

namespace vx {

namespace {
using F = VMXUIFactory;

// Every coordinate below is in this board's points; the whole board is scaled later, so no helper
// needs to know the final frame.
constexpr CGSize kBoardSize{667, 375};

// One cycle of a sine in white, the kind of small wave picture a step slider shows.
UIImageRef sinePicture(CGSize size) {
    // Scale 0 renders at the screen's scale, and false leaves the background transparent so only
    // the stroke shows.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(1, 0.8));
    CGContextSetLineWidth(c, 1.5);
    // The 33 points, i from 0 to 32, span exactly one cycle, because i·π/16 runs from 0 to 2π.
    // With a 32 x 30 size, x moves 0.875 per step from 2 to 30, and y is 15 at the ends, 3 at the
    // peak (i = 8) and 27 at the trough (i = 24), keeping 3 points of margin.
    for (int i = 0; i <= 32; ++i) {
        const double x = 2 + (size.width - 4) * i / 32,
                     y = size.height / 2 * (1 - 0.8 * std::sin(i * M_PI / 16));
        // The first point starts the path and every later point adds a line segment, so the stroke
        // is one continuous polyline.
        if (i == 0)
            CGContextMoveToPoint(c, x, y);
        else
            CGContextAddLineToPoint(c, x, y);
    }
    CGContextStrokePath(c);
    // The image is taken before the context ends, because ending the context discards its drawing.
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void addTravelers(UIView* board) {
    addBoardGroup(board, CGRectMake(8, 8, 320, 112), "RANGE TRAVELERS");
    addBoardCaption(board, CGRectMake(16, 26, 100, 14), "KEY ZONE");
    auto keys = F::generateTravelerAt(CGRectMake(16, 34, 304, 34));
    keys->setFormatter(std::make_shared<KeyKnobValueFormatter>());
    // The zone covers notes 36 to 84, so of the notes fed in below, 24 and 100 fall outside it and
    // the rest fall inside.
    keys->setLowerValue(36);
    keys->setUpperValue(84);
    for (int note : {24, 48, 52, 55, 60, 100}) keys->addInput(note);  // notes playing, in and out of the zone
    board->addSubview(keys);
    addBoardCaption(board, CGRectMake(16, 80, 100, 14), "VELOCITY ZONE");
    auto velocity = std::make_shared<VMXTraveler>(CGRectMake(16, 74, 304, 46));
    F::decorateTraveler(velocity.get());
    // A minimum of 1 with 127 values gives the velocity range 1 to 127, and the 20 to 110 zone
    // sits inside it.
    velocity->setMinValue(1);
    velocity->setResolution(127);
    velocity->setLowerValue(20);
    velocity->setUpperValue(110);
    board->addSubview(velocity);
}

void addStepSliders(UIView* board) {
    addBoardGroup(board, CGRectMake(8, 126, 320, 160), "STEP SLIDERS");
    const int values[] = {12, 0, -12, 24, -24, 5, -5, 18};
    // There are eight sliders, one per entry of values; each is 36 wide at a 39-point pitch, so
    // the last one ends at x 323, inside the 320-wide group that starts at 8.
    for (int i = 0; i < 8; ++i) {
        auto s = F::generateWaveSeqSliderAt(CGRectMake(14 + 39 * i, 148, 36, 130));
        s->setMinValue(-24);
        // A minimum of -24 with 49 values covers -24 to 24, the extremes in the table.
        s->setResolution(49);
        s->setSliderColor(F::getWaveStepColor(i));
        // This call's result is unused; it is called only for its effect on the slider before the
        // value is set.
        s->valueLabel();
        s->setValue(values[i]);
        if (i == 2) s->setHighlightViewHidden(false);  // the step playing now
        // Steps 4 to 6 carry the loop colour, so the board shows a three-step loop.
        if (i >= 4 && i <= 6) s->overwrapView()->setBackgroundColor(F::loopViewColor());
        if (i == 7) s->setSupplementaryImage(sinePicture(CGSizeMake(32, 30)));
        board->addSubview(s);
    }
}

void addLoad(UIView* board, std::shared_ptr<AUCPULoadFigureSource> figures) {
    addBoardGroup(board, CGRectMake(8, 292, 320, 75), "LOAD");
    const double loads[] = {0.25, 0.6, 1.3};
    const UIColor colours[] = {UIColor::colorWithRed(0, 0.8, 0, 1), UIColor::colorWithRed(0.7, 0.2, 0.2, 1),
                               UIColor::colorWithRed(0.3, 0.3, 1.0, 1)};
    for (int i = 0; i < 3; ++i) {
        // Each track is 2 points larger than its bar and offset by 1, leaving a 1-point dark
        // border around the bar; rows sit 14 points apart, at y 317, 331 and 345.
        auto track = std::make_shared<UIView>(CGRectMake(15, 317 + 14 * i, 92, 10));
        track->setBackgroundColor(UIColor::darkGrayColor());
        board->addSubview(track);
        auto bar = std::make_shared<CPULoadIndicator>(CGRectMake(16, 318 + 14 * i, 90, 8));
        bar->setColor(colours[i]);
        bar->setValue(loads[i]);
        board->addSubview(bar);
    }
    // The light backdrop is 4 points larger than the meter in each dimension and offset by 2,
    // framing it with a 2-point margin.
    auto backdrop = std::make_shared<UIView>(CGRectMake(116, 314, 204, 44));
    backdrop->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    backdrop->layer()->setCornerRadius(4);
    board->addSubview(backdrop);
    // The meter takes ownership of the figure source and is the only control on the board that
    // reads changing data.
    board->addSubview(std::make_shared<AUCPULoadView>(CGRectMake(118, 316, 200, 40), std::move(figures)));
}

void addButtonsAndToggles(UIView* board) {
    addBoardGroup(board, CGRectMake(336, 8, 323, 150), "BUTTONS AND TOGGLES");
    // The three buttons are made in three ways, fully by the factory, by the factory and then
    // titled, and by hand and then decorated, so that each route can be compared on the same row.
    board->addSubview(F::generateTitledButtonAt(CGRectMake(344, 28, 96, 26), "WRITE", 14));
    auto compare = F::generateButtonAt(CGRectMake(448, 28, 96, 26), 13);
    compare->setTitle("COMPARE", UIControlStateNormal);
    board->addSubview(compare);
    auto exportButton = std::make_shared<UIButton>(CGRectMake(552, 28, 98, 26));
    F::decorateTextButton(exportButton.get(), 13, true);
    exportButton->setTitle("EXPORT", UIControlStateNormal);
    board->addSubview(exportButton);

    auto keySync = F::generateToggleButtonAt(CGRectMake(344, 64, 100, 20), "KEY SYNC", NSTextAlignmentLeft);
    keySync->setIsOn(true);
    board->addSubview(keySync);
    auto loop = F::generateToggleButtonAt(CGRectMake(448, 64, 90, 20), "LOOP", NSTextAlignmentLeft);
    board->addSubview(loop);
    auto mute = F::generateToggleButtonAt(CGRectMake(552, 62, 98, 24), "MUTE");
    mute->setIsOn(true);
    board->addSubview(mute);

    const struct {
        int style;
        const char* text;
        bool on;
    } tabs[] = {{0, "LFO 1", true}, {0, "LFO 2", false}, {1, "AMP", true}, {2, "FILTER", true}};
    for (int i = 0; i < 4; ++i) {
        // The tabs sit at a 77-point pitch, from x 344 to 647, which stays inside the group's
        // right edge at 659.
        auto tab = std::make_shared<VMXToggleButton>(CGRectMake(344 + 77 * i, 94, 72, 24));
        F::decorateTabButton(tab.get(), tabs[i].style, tabs[i].text, 12);
        tab->setIsOn(tabs[i].on);
        board->addSubview(tab);
    }

    const char* envelopes[] = {"AMP", "FLT", "PAN"};
    for (int i = 0; i < 3; ++i) {
        auto select =
            F::generateTinyEnvelopeSelectButtonAt(CGRectMake(344 + 44 * i, 128, 40, 20), envelopes[i]);
        // Only the first envelope selector and the second point button are on, so each row shows
        // one on and several off states.
        select->setIsOn(i == 0);
        board->addSubview(select);
    }
    for (int i = 0; i < 4; ++i) {
        auto point =
            F::generateTinyEnvelopeButtonAt(CGRectMake(488 + 26 * i, 128, 20, 20), std::to_string(i + 1));
        point->setIsOn(i == 1);
        board->addSubview(point);
    }
    auto tabStrip = F::generateTabButtonAt(CGRectMake(596, 124, 54, 26), "EDIT", 12);
    tabStrip->setIsOn(true);
    board->addSubview(tabStrip);
}

void addValueControls(UIView* board) {
    addBoardGroup(board, CGRectMake(336, 164, 323, 100), "VALUE CONTROLS");
    board->addSubview(F::generateVMXRotaryKnobAt(CGRectMake(348, 186, 60, 60)));
    auto detune = std::make_shared<VMXRotaryKnob>(CGRectMake(416, 186, 60, 60));
    F::decorateVMXRotaryKnob(detune.get());
    // Setting a negative minimum makes the knob bipolar; -20 then draws an arc to the left of
    // zero.
    detune->setMinValue(-64);  // bipolar: the arc grows both ways from zero
    detune->setValue(-20);
    board->addSubview(detune);
    auto level = F::generateSliderAt(CGRectMake(488, 184, 160, 36));
    level->setValue(100);
    board->addSubview(level);
    auto tempo = F::generateSlideValueButtonAt(CGRectMake(488, 228, 100, 28));
    tempo->setMinValue(2000);
    // A minimum of 2000 with 38001 values covers 2000 to 40000, so 12050 lies inside that range
    // and is shown through the tempo formatter.
    tempo->setResolution(38001);
    tempo->set_formatter(std::make_shared<VMXTempoFormatter>());
    tempo->setValue(12050);
    board->addSubview(tempo);
}

void addImagesAndShadow(UIView* board) {
    addBoardGroup(board, CGRectMake(336, 270, 323, 97), "IMAGES AND SHADOW");
    const UIImageRef images[] = {
        F::createToggleButtonImage(CGSizeMake(22, 22), true),
        F::createToggleButtonImage(CGSizeMake(22, 22), false),
        F::createToggleButtonImage(CGSizeMake(22, 22), F::excitedColor()),
        F::createEnvelopeButtonImage(CGSizeMake(22, 22), UIColor::clearColor(),
                                     F::toggleButtonHighlightedTextColor()),
        F::createEnvelopeButtonImage(CGSizeMake(22, 22), F::toggleButtonHighlightedTextColor(),
                                     UIColor::colorWithWhite(0.1, 1))};
    // The loop bound matches the five images in the array above, each placed 30 points apart from
    // x 346.
    for (int i = 0; i < 5; ++i) {
        auto view = std::make_shared<UIImageView>(images[i]);
        view->setFrame(CGRectMake(346 + 30 * i, 294, 22, 22));
        board->addSubview(view);
    }
    auto line = std::make_shared<UIImageView>(F::createLineImage(142, F::activeColor()));
    line->setFrame(CGRectMake(346, 330, 142, 2));
    board->addSubview(line);
    addBoardCaption(board, CGRectMake(346, 340, 150, 14), "DRAWN IMAGES");

    // A small stand-in page dimmed around a rounded panel, as the sound browser dims the screen.
    auto page = std::make_shared<UIView>(CGRectMake(500, 290, 150, 70));
    page->setBackgroundColor(F::excitedColor());
    // Clipping keeps the shade inside the small page, so the dimming does not spill over the rest
    // of the board.
    page->setClipsToBounds(true);
    board->addSubview(page);
    auto panel = F::generateFunctionLabelAt(CGRectMake(20, 12, 110, 46), "BROWSER", NSTextAlignmentCenter);
    page->addSubview(panel);
    // The shade covers the whole page, and its content frame equals the panel's frame, so only the
    // area around the panel is dimmed; it is added after the panel so that it draws on top.
    auto shade = std::make_shared<ComplementShadowView>(page->bounds());
    shade->setShadowColor(UIColor::colorWithWhite(0, 0.6));
    shade->setContentFrame(CGRectMake(20, 12, 110, 46));
    shade->setCornerRadius(8);
    page->addSubview(shade);
}
}  // namespace

std::shared_ptr<UIView> makeKitControlsGallery(const CGRect& frame,
                                               std::shared_ptr<AUCPULoadFigureSource> figures) {
    // The board is built at origin zero and its fixed size, independent of the frame the caller
    // passes in.
    auto board = std::make_shared<UIView>(CGRectMake(0, 0, kBoardSize.width, kBoardSize.height));
    board->setBackgroundColor(UIColor::colorWithRed(0.09, 0.11, 0.12, 1));
    addTravelers(board.get());
    addStepSliders(board.get());
    addLoad(board.get(), std::move(figures));
    addButtonsAndToggles(board.get());
    addValueControls(board.get());
    addImagesAndShadow(board.get());
    // The wrapper scales the board to fill frame; the caller receives the wrapper, not the board.
    return std::make_shared<ScaledBoardView>(frame, board);
}

}  // namespace vx
