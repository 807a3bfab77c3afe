/*
 * Reads the vx_library and vx_tool calls out of CMakeLists.txt text. ReadCMakeTargets first blanks
 * comments with WithoutComments, then scans for a command word followed by '('. It collects the
 * arguments with Arguments and turns them into a CMakeTarget with TargetOf, counting newlines as
 * it goes to record each call's line.
 */
#include "tools/vx_layers/CMakeTargets.h"

#include <cctype>

namespace vx::layers {

namespace {

// The text with every comment (a '#' outside a quoted argument, to the end of its line) made blank, so
// that offsets and line numbers stay.
std::string WithoutComments(std::string_view text) {
    std::string out(text);
    bool quoted = false;
    for (size_t i = 0; i < out.size(); ++i) {
        // A quote preceded by a backslash does not toggle; a newline ends any quote, so an
        // unbalanced quote cannot hide the rest of the file.
        if (out[i] == '"' && (i == 0 || out[i - 1] != '\\')) quoted = !quoted;
        // In set(X "a#b") # note, the first '#' is quoted and kept, while the second and the rest
        // of its line become spaces.
        if (out[i] == '#' && !quoted)
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        // After blanking, i stands on the newline, so the quote state is reset for the next line.
        if (i < out.size() && out[i] == '\n') quoted = false;
    }
    return out;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The arguments of a call whose '(' is at `open`, split at white space outside quotes; `end` is set past
// the closing ')'.
std::vector<std::string> Arguments(const std::string& text, size_t open, size_t* end) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    bool quoted = false;
    size_t i = open + 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // The quote marks themselves are dropped, so "a b" becomes the single argument a b.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // Nested parentheses are counted so that only the matching ')' ends the call; if there is
        // none, scanning runs to the end of the text.
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')' && depth-- == 0) break;
        if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (!current.empty()) args.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) args.push_back(std::move(current));
    *end = i;
    return args;
}

CMakeTarget TargetOf(const std::vector<std::string>& args, bool library, const std::string& folder,
                     int line) {
    CMakeTarget target;
    // A call with no arguments yields a target with an empty name.
    target.name = args.empty() ? std::string() : args[0];
    target.folder = folder;
    target.line = line;
    target.library = library;
    constexpr std::string_view kHere = "${CMAKE_CURRENT_SOURCE_DIR}/";
    enum class List { None, Deps, Sources, Excluded } list = List::None;
    bool everySourceHere = true;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A keyword chooses which list the following arguments go to; UNITY ends the current list,
        // and arguments before any keyword are ignored.
        if (a == "DEPS" || a == "PRIVATE_DEPS") {
            list = List::Deps;
        } else if (a == "SOURCES") {
            list = List::Sources;
        } else if (a == "EXCLUDE") {
            list = List::Excluded;
        } else if (a == "UNITY") {
            list = List::None;
        } else if (list == List::Deps) {
            target.deps.push_back(a);
        } else if (list == List::Excluded) {
            target.excluded.push_back(a);
        } else if (list == List::Sources) {
            std::string_view s = a;
            // main.cpp and ${CMAKE_CURRENT_SOURCE_DIR}/Args.cpp are both kept as plain names;
            // gen/x.cpp or ${OTHER}.cpp is not kept and clears everySourceHere.
            if (s.starts_with(kHere)) s.remove_prefix(kHere.size());
            if (s.find("${") != std::string_view::npos || s.find('/') != std::string_view::npos)
                everySourceHere = false;
            else
                target.sources.emplace_back(s);
        }
    }
    // A library never owns its sources this way; an executable does only if it listed at least one
    // source and every one was a plain name in its folder.
    target.ownSources = !library && everySourceHere && !target.sources.empty();
    return target;
}

}  // namespace

std::vector<CMakeTarget> ReadCMakeTargets(std::string_view original, const std::string& folder) {
    const std::string text = WithoutComments(original);
    std::vector<CMakeTarget> targets;
    int line = 1;
    size_t lineCounted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the start of a word is considered, so the vx_tool inside my_vx_tool is not matched.
        if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) continue;
        size_t j = i;
        while (j < text.size() && IsNameChar(text[j])) ++j;
        std::string name = text.substr(i, j - i);
        // Lowercased because CMake command names are case-insensitive, so VX_TOOL( also matches.
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        size_t open = j;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\t')) ++open;
        if (open >= text.size() || text[open] != '(' || (name != "vx_library" && name != "vx_tool")) {
            // Jumps to the word's end, so the loop's ++i starts after it.
            i = j - 1;
            continue;
        }
        // Newlines are counted only up to each call's start, and incrementally, since i only
        // grows; blanking comments kept every newline in place.
        for (; lineCounted < i; ++lineCounted)
            if (text[lineCounted] == '\n') ++line;
        size_t end = open;
        const std::vector<std::string> args = Arguments(text, open, &end);
        targets.push_back(TargetOf(args, name == "vx_library", folder, line));
        // Resumes after the argument list, so words inside it are not read as calls.
        i = end;
    }
    return targets;
}

}  // namespace vx::layers
