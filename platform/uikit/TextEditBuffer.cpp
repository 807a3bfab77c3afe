/*
 * Keeps a UTF-8 string with an anchor and a caret, both byte offsets. Each entry point passes
 * positions through snap, which backs onto the lead byte of a character, so edits and moves never
 * split a multi-byte sequence. previousBoundary and nextBoundary step one whole character and
 * drive the caret moves, the deletion ranges and the word scans.
 */
#include "platform/uikit/TextEditBuffer.h"

#include <algorithm>
#include <cctype>

namespace {
// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Every byte of a non-ASCII character counts as a word character, so word scans run through
// accented letters.
bool wordChar(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }
}  // namespace

std::string printableAscii(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
    return out;
}

// Clamps to the end of the text, then backs off continuation bytes: in "héllo" (é at bytes 1 and
// 2), 2 snaps to 1, while 0 and the end stay as they are.
size_t TextEditBuffer::snap(size_t p) const {
    p = std::min(p, text_.size());
    while (p > 0 && p < text_.size() && continuation(static_cast<unsigned char>(text_[p]))) --p;
    return p;
}

size_t TextEditBuffer::previousBoundary(size_t p) const {
    p = snap(p);
    if (p == 0) return 0;
    --p;
    while (p > 0 && continuation(static_cast<unsigned char>(text_[p]))) --p;
    return p;
}

size_t TextEditBuffer::nextBoundary(size_t p) const {
    p = snap(p);
    if (p >= text_.size()) return text_.size();
    ++p;
    while (p < text_.size() && continuation(static_cast<unsigned char>(text_[p]))) ++p;
    return p;
}

void TextEditBuffer::setText(const std::string& text) {
    text_ = text;
    anchor_ = caret_ = text_.size();
}

void TextEditBuffer::setSelection(NSRange range) {
    anchor_ = snap(range.location);
    // The end is clamped to the text and kept no smaller than the anchor, so a range running past
    // the end selects up to the end and the caret never lies before the anchor.
    caret_ = snap(std::max(anchor_, std::min(text_.size(), range.location + range.length)));
}

void TextEditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

NSRange TextEditBuffer::rangeForBackspace() const {
    if (diff() > 0) return selection();
    // With "héllo" and the caret at 3, the previous boundary is 1, giving {1, 2}: both bytes of é.
    const size_t p = previousBoundary(caret_);
    return {p, caret_ - p};
}

NSRange TextEditBuffer::rangeForDelete() const {
    if (diff() > 0) return selection();
    return {caret_, nextBoundary(caret_) - caret_};
}

void TextEditBuffer::replace(NSRange range, const std::string& with) {
    const size_t start = snap(range.location);
    const size_t end = snap(std::max(start, std::min(text_.size(), range.location + range.length)));
    text_.replace(start, end - start, with);
    anchor_ = caret_ = start + with.size();
}

void TextEditBuffer::moveTo(size_t p, bool extend) {
    caret_ = snap(p);
    if (!extend) anchor_ = caret_;
}

void TextEditBuffer::moveLeft(bool extend) {
    // Without shift, a selection collapses to its left edge rather than moving one further.
    if (!extend && diff() > 0) return moveTo(std::min(anchor_, caret_), false);
    moveTo(previousBoundary(caret_), extend);
}

void TextEditBuffer::moveRight(bool extend) {
    if (!extend && diff() > 0) return moveTo(std::max(anchor_, caret_), false);
    moveTo(nextBoundary(caret_), extend);
}

void TextEditBuffer::moveToStart(bool extend) { moveTo(0, extend); }
void TextEditBuffer::moveToEnd(bool extend) { moveTo(text_.size(), extend); }

void TextEditBuffer::moveWordLeft(bool extend) {
    size_t p = caret_;
    // Skips the separators before the caret, then the word before them, stopping at the word's
    // first character.
    while (p > 0 && !wordChar(static_cast<unsigned char>(text_[previousBoundary(p)])))
        p = previousBoundary(p);
    while (p > 0 && wordChar(static_cast<unsigned char>(text_[previousBoundary(p)]))) p = previousBoundary(p);
    moveTo(p, extend);
}

void TextEditBuffer::moveWordRight(bool extend) {
    size_t p = caret_;
    while (p < text_.size() && !wordChar(static_cast<unsigned char>(text_[p]))) p = nextBoundary(p);
    while (p < text_.size() && wordChar(static_cast<unsigned char>(text_[p]))) p = nextBoundary(p);
    moveTo(p, extend);
}

NSRange TextEditBuffer::wordAt(size_t position) const {
    size_t a = snap(position), b = a;
    while (a > 0 && wordChar(static_cast<unsigned char>(text_[previousBoundary(a)]))) a = previousBoundary(a);
    while (b < text_.size() && wordChar(static_cast<unsigned char>(text_[b]))) b = nextBoundary(b);
    return {a, b - a};
}
