/*
 * Builds the README's layer map from the table and extracts the part of README.md between the
 * marker lines, so the two texts can be compared. PrintedTable lays out each rule and face through
 * AppendWrapped, which word-wraps at kWidth with a hanging indent. ReadmeLayoutSection scans the
 * README line by line.
 */
#include "tools/vx_layers/LayerPrint.h"

#include <algorithm>
#include <vector>

#include "tools/vx_layers/SourceFiles.h"

namespace vx::layers {

namespace {

constexpr size_t kWidth = 110;

// `text` after `first` (the first line's lead, padded to the indent), words wrapped at the width, each
// further line indented.
void AppendWrapped(std::string& out, std::string first, std::string_view text, size_t indent) {
    // The lead gets at least one space after it and is padded out to the indent: "platform/vst"
    // with indent 21 becomes its 12 characters and 9 spaces. An empty lead with indent 0 stays
    // empty.
    if (!first.empty() || indent > 0) first.resize(std::max(first.size() + 1, indent), ' ');
    std::string line = std::move(first);
    bool lineHasWords = false;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        // Runs of spaces yield empty words, which are dropped.
        if (word.empty()) continue;
        // A line breaks only once it holds a word, so a word longer than the width stays whole on
        // a line of its own.
        if (lineHasWords && line.size() + 1 + word.size() > kWidth) {
            out.append(line).push_back('\n');
            line.assign(indent, ' ');
            lineHasWords = false;
        }
        if (lineHasWords) line.push_back(' ');
        line.append(word);
        lineHasWords = true;
    }
    // The last line is written even when the text is empty, leaving just the padded lead.
    out.append(line).push_back('\n');
}

}  // namespace

std::string PrintedTable(std::span<const LayerRule> rules, std::span<const FolderFace> faces) {
    // The text columns: two spaces after the longest pattern, and after the longest named header.
    size_t indent = 0, headerIndent = 0;
    // With the indent two past the longest pattern, every pattern keeps at least two spaces before
    // its text. The header column adds four: the two spaces that start each header line and two
    // after the longest header.
    for (const LayerRule& rule : rules) indent = std::max(indent, rule.pattern.size() + 2);
    for (const FolderFace& face : faces)
        for (const NamedHeader& h : face.headers) headerIndent = std::max(headerIndent, h.header.size() + 4);
    std::string out = "```text\n";
    for (const LayerRule& rule : rules) {
        AppendWrapped(out, std::string(rule.pattern), rule.reason, indent);
        std::vector<std::string> parts;
        if (!rule.uses.empty()) parts.push_back("uses " + Joined(rule.uses, ", "));
        if (!rule.libraries.empty()) parts.push_back("calls " + Joined(rule.libraries, ", "));
        if (!rule.headers.empty()) parts.push_back("includes " + Joined(rule.headers, ", "));
        std::string uses;
        // The three lists share one line, joined by "; ", and that line is left out when a rule
        // has none of them.
        for (const std::string& p : parts) uses.append(uses.empty() ? "" : "; ").append(p);
        if (!uses.empty()) AppendWrapped(out, "", uses, indent);
    }
    for (const FolderFace& face : faces) {
        out.push_back('\n');
        AppendWrapped(out, "",
                      std::string(face.users) + "/ includes of " + Joined(face.folders, ", ") +
                          " only these (" + std::string(face.reason) + "):",
                      0);
        for (const NamedHeader& h : face.headers)
            AppendWrapped(out, "  " + std::string(h.header), h.reason, headerIndent);
    }
    out.append("```\n");
    return out;
}

std::optional<std::string> ReadmeLayoutSection(std::string_view readme) {
    std::optional<size_t> begin, end;
    size_t at = 0;
    while (at < readme.size()) {
        const size_t lineEnd = readme.find('\n', at);
        const size_t next = lineEnd == std::string_view::npos ? readme.size() : lineEnd + 1;
        const std::string_view line = readme.substr(at, next - at);
        // Line breaks, including a "\r" before them, are stripped before comparing, so a marker
        // must fill its line exactly.
        const std::string_view bare = line.substr(0, line.find_last_not_of("\r\n") + 1);
        // The text starts after the first begin marker's line and ends at the start of the first
        // end marker after it; an end marker before any begin is passed over. For
        // "a\n<begin>\nx\n<end>\n" the result is "x\n".
        if (bare == kReadmeBegin && !begin) begin = next;
        if (bare == kReadmeEnd && begin && !end) end = at;
        at = next;
    }
    if (!begin || !end) return std::nullopt;
    return std::string(readme.substr(*begin, *end - *begin));
}

}  // namespace vx::layers
