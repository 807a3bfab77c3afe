/*
 * Builds a board of the kit's editors: five envelope editors configured from a table, a radio
 * bank, two wheels and a keyboard, all at fixed coordinates on a 667 x 375 board. makeEditor
 * builds each editor from one table row; addEnvelopes collects raw pointers to the editors, and
 * EditorsBoardView then becomes their delegate. Drags redraw the dragged editor, and the fifth
 * editor's held point shows a bubble until any other editor is touched, after which holding_ stays
 * false for good. The raw pointers stay usable only because the board keeps the editors as its
 * subviews.
 */
#include "tools/vx_uidemo/kit/KitEditorsGallery.h"

#include <array>
#include <string>
#include <vector>

#include "tools/vx_uidemo/kit/ScaledBoard.h"
#include "ui/kit/ModWheelControl.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXKeyboardView.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/radioButtonBank.h"

namespace vx {

namespace {
using F = VMXUIFactory;
using Values = VMXEnvelopeEditView::Values;

constexpr CGSize kEditorsBoardSize{667, 375};

// One editor of the board: its mode, caption, drawn range and limits, values and selected point.
struct EnvelopeSetup {
    int mode;
    const char* caption;
    int minLevel, maxLevel;
    Values times, levels;
    int selected;
};

// There are five rows, one per editor frame in addEnvelopes. Each row's times and levels give one
// value per point, and selected names the point that starts selected.
const EnvelopeSetup kEnvelopes[] = {
    {0, "MODE 0  FOUR POINTS, PLATEAU", 0, 99, {0, 25, 45, 40, 60}, {0, 99, 72, 60, 0}, 1},
    {1, "MODE 1  START LEVEL, PLATEAU", 0, 99, {0, 25, 30, 0, 40}, {55, 99, 0, 0, 35}, 0},
    {2, "MODE 2  PITCH RAMP", -127, 127, {0, 0, 45, 0, 0}, {80, 0, 0, 0, 0}, 2},
    {3, "MODE 3  AMPLIFIER", 0, 99, {0, 20, 40, 50, 60}, {0, 99, 78, 62, 0}, 3},
    {4, "MODE 4  MODULATION", 0, 99, {0, 30, 40, 60, 90}, {25, 99, 55, 75, 15}, 4},
};
// This is an index into editors_, so 4 is the last editor, the mode 4 one.
constexpr int kBubbleEditor = 4;  // the editor whose selected point shows its bubble

// The board's owner: redraws an editor after a drag, as a page does after writing the engine, and
// shows the bubble of a held point once it is in a window.
class EditorsBoardView : public ScaledBoardView, public VMXEnvelopeEditViewDelegate {
  public:
    EditorsBoardView(const CGRect& frame, std::shared_ptr<UIView> board,
                     std::vector<VMXEnvelopeEditView*> editors)
        : ScaledBoardView(frame, std::move(board)), editors_(std::move(editors)) {
        // Every editor reports to this view; the destructor clears the delegate so that no editor
        // calls back into a destroyed view.
        for (VMXEnvelopeEditView* e : editors_) e->setDelegate(this);
    }
    ~EditorsBoardView() override {
        for (VMXEnvelopeEditView* e : editors_) e->setDelegate(nullptr);
    }
    // A finger on another editor lets go of the held point.
    void pointChanged(VMXEnvelopeEditView* view) override {
        // Changes on the bubble editor itself are ignored. The first change on any other editor
        // hides the bubble and clears holding_, and since nothing sets holding_ back to true,
        // later calls return at once.
        if (view == editors_[kBubbleEditor] || !holding_) return;
        holding_ = false;
        if (VMXTooltipView* tips = editors_[kBubbleEditor]->tooltipView()) tips->hide();
    }
    // Only a redraw is needed here; passing false matches the drawing done while values are being
    // changed.
    void timeChanged(VMXEnvelopeEditView* view, int) override { view->updateUI(false); }
    void levelChanged(VMXEnvelopeEditView* view, int) override { view->updateUI(false); }

    // The bubble is shown both when the view enters a window and after each layout, since it needs
    // a window and the layout can change the board's scale.
    void didMoveToWindow() override { showHeldPoint(); }
    void layoutSubviews() override {
        ScaledBoardView::layoutSubviews();
        showHeldPoint();
    }

  private:
    void showHeldPoint() {
        // Before the view is in a window, or after the hold has ended, nothing is shown.
        if (!window() || !holding_) return;
        VMXEnvelopeEditView* held = editors_[kBubbleEditor];
        const int p = held->point();
        // The bubble shows the currently selected point's own time and level, read back from the
        // editor.
        held->presentTooltip(p, {held->getEnvelopeTime(p), held->getEnvelopeLevel(p)});
    }
    std::vector<VMXEnvelopeEditView*> editors_;
    bool holding_ = true;
};

std::shared_ptr<VMXEnvelopeEditView> makeEditor(UIView* board, const CGRect& frame, const EnvelopeSetup& s) {
    // The caption is placed 14 points above the editor, in a 12-point-high strip with the editor's
    // width.
    addBoardCaption(board, CGRectMake(frame.origin.x, frame.origin.y - 14, frame.size.width, 12), s.caption);
    auto e = std::make_shared<VMXEnvelopeEditView>(frame);
    e->setMode(s.mode);
    e->setMinLevel(s.minLevel);
    e->setMaxLevel(s.maxLevel);
    // Each point gets its limits before its values, and values are set with false; the single
    // updateUI(true) after the loop draws them all at once.
    for (int p = 0; p < VMXEnvelopeEditView::kPointCount; ++p) {
        e->setEnvelopeMinLevel(p, s.minLevel);
        e->setEnvelopeMaxLevel(p, s.maxLevel);
        e->setEnvelopeTime(p, s.times[static_cast<size_t>(p)], false);
        e->setEnvelopeLevel(p, s.levels[static_cast<size_t>(p)], false);
    }
    // In mode 2 this overrides point 2's minimum of -127 from the loop with 0.
    if (s.mode == 2) e->setEnvelopeMinLevel(2, 0);
    e->updateUI(true);
    // The selected point is set after the first full draw, from the table's selected field.
    e->setPoint(s.selected);
    board->addSubview(e);
    return e;
}

std::vector<VMXEnvelopeEditView*> addEnvelopes(UIView* board) {
    addBoardGroup(board, CGRectMake(8, 8, 651, 224), "ENVELOPE EDITOR");
    const CGRect frames[] = {CGRectMake(16, 42, 205, 80), CGRectMake(229, 42, 205, 80),
                             CGRectMake(442, 42, 205, 80), CGRectMake(16, 144, 205, 80),
                             CGRectMake(229, 144, 205, 80)};
    std::vector<VMXEnvelopeEditView*> editors;
    // Each editor's only owner after this line is the board, because the shared pointer returned
    // by makeEditor dies here while the raw pointer is kept.
    for (size_t i = 0; i < std::size(kEnvelopes); ++i)
        editors.push_back(makeEditor(board, frames[i], kEnvelopes[i]).get());
    // Which envelope the page edits: a radio bank, as a page would offer it.
    addBoardCaption(board, CGRectMake(442, 130, 100, 12), "ENVELOPE");
    auto bank = std::make_shared<radioButtonBank>(CGRectMake(442, 144, 205, 80), 4,
                                                  std::vector<std::string>{"PITCH", "FILTER", "AMP", "MOD"});
    // In single-button mode, turning button 2 on makes AMP the only selected envelope.
    bank->setIsSingleButtonMode(true);
    bank->setButtonState(2, true);
    board->addSubview(bank);
    return editors;
}

void addWheels(UIView* board) {
    addBoardGroup(board, CGRectMake(8, 238, 92, 129), "WHEELS");
    const struct {
        double x;
        float minimum, maximum, value;
        bool springBack;
        const char* caption;
    } wheels[] = {{20, -63, 63, 0, true, "PITCH"}, {60, 0, 127, 88, false, "MOD"}};
    for (const auto& w : wheels) {
        auto wheel = std::make_shared<ModWheelControl>(CGRectMake(w.x, 258, 28, 90));
        wheel->setMinimum(w.minimum);
        wheel->setMaximum(w.maximum);
        wheel->setValue(w.value);
        wheel->setRevertValueWhenTouchEnded(w.springBack);
        board->addSubview(wheel);
        board->addSubview(
            F::generateFunctionLabelAt(CGRectMake(w.x - 6, 350, 40, 12), w.caption, NSTextAlignmentCenter));
    }
}

void addKeyboard(UIView* board) {
    addBoardGroup(board, CGRectMake(106, 238, 553, 129), "KEYBOARD");
    auto keys = std::make_shared<VMXKeyboardView>(CGRectMake(112, 258, 541, 103));
    keys->setBottomNote(48);
    // Starting at 48, the 22 keys cover notes 48 to 69, so each of the four lit notes below falls
    // on the keyboard.
    keys->setNumberOfKeys(22);  // C3 to A4: the 13 white keys that fit
    keys->layoutIfNeeded();     // the keys exist from here on, so the lit ones stay lit
    for (int note : {48, 55, 58, 64}) keys->triggerOn(note);  // C7 spread over the keys, a black one too
    board->addSubview(keys);
}
}  // namespace

std::shared_ptr<UIView> makeKitEditorsGallery(const CGRect& frame) {
    auto board =
        std::make_shared<UIView>(CGRectMake(0, 0, kEditorsBoardSize.width, kEditorsBoardSize.height));
    board->setBackgroundColor(UIColor::colorWithRed(0.09, 0.11, 0.12, 1));
    std::vector<VMXEnvelopeEditView*> editors = addEnvelopes(board.get());
    addWheels(board.get());
    addKeyboard(board.get());
    // The editor pointers are handed to the wrapper, which sets itself as their delegate and
    // scales the board to frame.
    return std::make_shared<EditorsBoardView>(frame, board, std::move(editors));
}

}  // namespace vx
