// Addresses handed to the desktop: which pass, how they reach the opener, and the real opener's exec.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "tests/support/RecordingOpener.h"

namespace fs = std::filesystem;

namespace {

using vx::test::RecordingOpener;

// Deletes and recreates a folder under VX_TEST_OUT_DIR so each test starts from an empty
// directory; remove_all on a path that does not exist yet removes nothing, so the first run works
// too.
fs::path freshFolder(const std::string& name) {
    fs::path dir = fs::path(VX_TEST_OUT_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The temporary stream is flushed and closed at the end of its statement, so the chmod and any
// later exec see the whole script; 0755 lets the owner write and everyone run it.
void writeExecutable(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), 0755);
}

// Polls for the ".done" marker up to 3000 times at 10 ms, about 30 s in all. It then reads the
// report whether or not the marker came, so a child that never finishes shows up as a mismatched
// report, not a hang. The fake scripts write the report before touching the marker, so once the
// marker exists the report is complete.
std::string readWhenWritten(const fs::path& path) {
    // The opener runs detached: wait for its report (a generous bound; the test never measures time).
    for (int i = 0; i < 3000 && !fs::exists(path.string() + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpenableURL, OnlyWebAddressesWithAHostAndFileAddressesOnThisMachinePass) {
    const fs::path program = "/opt/vx/bin";
    // For the failing rows, kind, handedOver and file are never read, because the loop moves on as
    // soon as a parse is absent.
    const struct {
        const char* text;
        bool passes;
        OpenableURL::Kind kind;
        const char* handedOver;  // what the opener gets
        const char* file;        // Kind::File: the path named
    } cases[] = {
        {"https://example.org/guide?page=2&x=1#top", true, OpenableURL::Kind::Web,
         "https://example.org/guide?page=2&x=1#top", ""},
        {"HTTP://Example.org", true, OpenableURL::Kind::Web, "http://Example.org", ""},
        {"http://localhost:8080/", true, OpenableURL::Kind::Web, "http://localhost:8080/", ""},
        {"http://[::1]/docs", true, OpenableURL::Kind::Web, "http://[::1]/docs", ""},
        {"file:///usr/share/doc/x/copyright", true, OpenableURL::Kind::File,
         "file:///usr/share/doc/x/copyright", "/usr/share/doc/x/copyright"},
        {"file://localhost/tmp/a%20b.html", true, OpenableURL::Kind::File, "file:///tmp/a%20b.html",
         "/tmp/a b.html"},
        {"file:vx_render", true, OpenableURL::Kind::File, "file:///opt/vx/bin/vx_render",
         "/opt/vx/bin/vx_render"},
        {"file:tools/./vx_play", true, OpenableURL::Kind::File, "file:///opt/vx/bin/tools/vx_play",
         "/opt/vx/bin/tools/vx_play"},
        // A section of a page.
        {"file:///tmp/guide.html#questions", true, OpenableURL::Kind::File,
         "file:///tmp/guide.html#questions", "/tmp/guide.html"},
        {"file:guide.html#a-b_c.d~", true, OpenableURL::Kind::File, "file:///opt/vx/bin/guide.html#a-b_c.d~",
         "/opt/vx/bin/guide.html"},
        // Other schemes, and no scheme at all.
        {"ftp://example.org/", false, {}, "", ""},
        {"javascript:alert(1)", false, {}, "", ""},
        {"mailto:someone@example.org", false, {}, "", ""},
        {"example.org", false, {}, "", ""},
        {"-https://example.org", false, {}, "", ""},
        // Web addresses without a proper host, or with user information.
        {"https:///nohost", false, {}, "", ""},
        {"https:example.org", false, {}, "", ""},
        {"https://user@example.org/", false, {}, "", ""},
        {"https://example.org:99999999/", false, {}, "", ""},
        {"https://exa_mple.org/", false, {}, "", ""},
        // Characters outside the URL set, or escapes that are not escapes.
        {"https://example.org/a b", false, {}, "", ""},
        {"https://example.org/$(reboot)", false, {}, "", ""},
        {"https://example.org/a'b", false, {}, "", ""},
        {"https://example.org/`id`", false, {}, "", ""},
        {"https://example.org/a\\b", false, {}, "", ""},
        {"https://example.org/\xc3\xa9", false, {}, "", ""},
        {"https://example.org/%zz", false, {}, "", ""},
        {"https://example.org/%4", false, {}, "", ""},
        // File addresses elsewhere, with a query, escaping to control bytes or climbing out.
        {"file://otherhost/tmp/x", false, {}, "", ""},
        {"file:///tmp/x?y", false, {}, "", ""},
        {"file:///tmp/x#y?z", false, {}, "", ""},
        // Sections named by anything but letters, digits and "-._~".
        {"file:///tmp/x#", false, {}, "", ""},
        {"file:///tmp/x#a#b", false, {}, "", ""},
        {"file:///tmp/x#a/b", false, {}, "", ""},
        {"file:///tmp/x#a%20b", false, {}, "", ""},
        {"file:///tmp/x#a(b)", false, {}, "", ""},
        {"file:///tmp/%00x", false, {}, "", ""},
        {"file:///tmp/%0Ax", false, {}, "", ""},
        {"file:", false, {}, "", ""},
        {"file:../etc/passwd", false, {}, "", ""},
        {"file:sub/../../x", false, {}, "", ""},
        {"", false, {}, "", ""},
    };
    for (const auto& c : cases) {
        auto parsed = parseOpenableURL(c.text, program);
        // ASSERT stops at the first row whose pass or fail is wrong, so the other fields are only
        // compared for parses that passed; streaming c.text names the input that broke.
        ASSERT_EQ(parsed.has_value(), c.passes) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->kind, c.kind) << c.text;
        EXPECT_EQ(parsed->url, c.handedOver) << c.text;
        // Only file addresses carry a decoded path, and for them the section after '#' is left out
        // of it; web rows leave file unchecked.
        if (c.kind == OpenableURL::Kind::File) {
            EXPECT_EQ(parsed->file, fs::path(c.file)) << c.text;
        }
    }
    // Length: the longest accepted address, and one byte more.
    const std::string base = "https://example.org/";
    // The 20-character base plus kMaxURLLength - 20 letters gives exactly kMaxURLLength, which
    // passes; one more letter fails, so the limit counts the whole address, scheme included.
    EXPECT_TRUE(parseOpenableURL(base + std::string(kMaxURLLength - base.size(), 'a'), program));
    EXPECT_FALSE(parseOpenableURL(base + std::string(kMaxURLLength - base.size() + 1, 'a'), program));
    // A relative file address needs a folder to start from.
    EXPECT_FALSE(parseOpenableURL("file:vx_render", fs::path()));
}

// Letters, digits, '/', '-' and '.' stay plain. Everything else becomes an uppercase percent
// escape: space %20, ' %27, $ %24, ; %3B, # %23, ? %3F, % %25. Bytes outside ASCII are escaped one
// byte at a time.
TEST(OpenableURL, FileAddressesEscapeEverythingButPlainPathCharacters) {
    EXPECT_EQ(fileURLForPath("/opt/iVelmorantix/share/guide-en.html"),
              "file:///opt/iVelmorantix/share/guide-en.html");
    EXPECT_EQ(fileURLForPath("/home/a b/x'$;#?%.html"), "file:///home/a%20b/x%27%24%3B%23%3F%25.html");
    EXPECT_EQ(fileURLForPath("/t/\xe9\x9f\xb3"), "file:///t/%E9%9F%B3");
    // What we make, we take back.
    auto back = parseOpenableURL(fileURLForPath("/home/a b/x'$;#?%.html"), "/");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->file, fs::path("/home/a b/x'$;#?%.html"));
}

// Each test gets a new RecordingOpener and an empty program folder. Members initialise in
// declaration order, so opener and folder exist before the Override is built from them, and
// sharedApplication is read only once that override is in place.
class Application : public ::testing::Test {
  protected:
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    fs::path folder = freshFolder("application-program-folder");
    // This member is destroyed at the end of every test; TheOverrideGivesTheRealOpenerBack checks
    // that destroying an Override brings back the one that was in place before it.
    UIApplication::Override use{opener, folder};
    UIApplication& app = UIApplication::sharedApplication();
};

// canOpenURL and openURL part ways for file addresses. A file address counts as openable when its
// file or folder exists, opener or not. Handing it over, and so openURL's true, still needs an
// available opener. A section after '#' is handed over unchanged, but the existence check uses
// only the path, so missing.html#questions fails.
TEST_F(Application, WebAddressesNeedTheOpenerAndFileAddressesAnExistingFile) {
    // Written without chmod: for canOpenURL an existing file is enough, executable or not.
    std::ofstream(folder / "vx_render") << "#!/bin/sh\n";
    fs::create_directories(folder / "docs");
    std::ofstream(folder / "docs" / "guide en.html") << "<html></html>";
    // The space makes this address carry %20, so these rows only pass if the path is decoded
    // before its existence is checked.
    const std::string guide = fileURLForPath(folder / "docs" / "guide en.html");
    const struct {
        std::string url;
        bool openerAvailable;
        bool canOpen;
        std::string handedOver;
    } cases[] = {
        {"https://example.org/", true, true, "https://example.org/"},
        {"https://example.org/", false, false, ""},
        {"file:vx_render", true, true, fileURLForPath(folder / "vx_render")},
        {"file:vx_render", false, true, ""},  // installed, though nothing could open it
        {"file:vx_play", true, false, ""},
        {guide, true, true, guide},
        {guide + "#questions", true, true, guide + "#questions"},
        {fileURLForPath(folder / "docs" / "missing.html") + "#questions", true, false, ""},
        {"file:docs", true, true, fileURLForPath(folder / "docs")},
        {"ftp://example.org/", true, false, ""},
        {"https://example.org/$(touch x)", true, false, ""},
    };
    for (const auto& c : cases) {
        // Availability is set and the recording cleared for each row, so the comparison below sees
        // only this row's hand-over.
        opener->available = c.openerAvailable;
        opener->opened.clear();
        EXPECT_EQ(app.canOpenURL(c.url), c.canOpen) << c.url;
        // openURL returns true exactly when one address reached the opener. An empty handedOver
        // means false and no recorded call.
        EXPECT_EQ(app.openURL(c.url), !c.handedOver.empty()) << c.url;
        const std::vector<std::string> expected =
            c.handedOver.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handedOver};
        EXPECT_EQ(opener->opened, expected) << c.url;
    }
}

// The nested override, with its own opener and a folder that does not exist, lives only inside the
// braces. Afterwards the fixture's folder is reported again, and the one openURL lands in the
// fixture's recorder.
TEST_F(Application, TheOverrideGivesTheRealOpenerBack) {
    { UIApplication::Override nested(std::make_shared<RecordingOpener>(), "/nowhere"); }
    EXPECT_EQ(app.programFolder(), folder);
    app.openURL("https://example.org/");
    EXPECT_EQ(opener->opened.size(), 1u);
}

// The fake opener writes its argument count, its first argument and the target of its standard
// input descriptor. Expecting "1" and the address verbatim, including & ; ( ) * that a shell would
// split or act on, shows the address arrives as a single untouched argument. /dev/null shows
// standard input is not inherited.
TEST(ExecURLOpener, RunsItsProgramWithTheAddressAsItsOnlyArgumentAndNothingOnStandardInput) {
    const fs::path dir = freshFolder("exec-opener");
    const fs::path report = dir / "report.txt";
    writeExecutable(dir / "fake-open",
                    "#!/bin/sh\n"
                    "{ echo \"$#\"; printf '%s\\n' \"$1\"; readlink /proc/self/fd/0; } > '" +
                        report.string() +
                        "'\n"
                        "touch '" +
                        report.string() + ".done'\n");
    ExecURLOpener opener((dir / "fake-open").string());
    ASSERT_TRUE(opener.isAvailable());
    const std::string url = "https://example.org/a?b=1&c=2;d=(x)*";
    // open returning true does not mean the script has finished; the report is read only after its
    // marker appears.
    EXPECT_TRUE(opener.open(url));
    EXPECT_EQ(readWhenWritten(report), "1\n" + url + "\n/dev/null\n");
}

// PATH lists a missing folder first, so a bare name must be looked up entry by entry, skipping the
// entry that does not exist. Every check is an EXPECT, so the test always reaches the line that
// restores PATH.
TEST(ExecURLOpener, FindsABareNameOnThePathAndSaysWhenNothingCanRun) {
    const fs::path dir = freshFolder("exec-opener-path");
    writeExecutable(dir / "fake-open", "#!/bin/sh\nexit 0\n");
    // Executable but not a program: exec fails, and the opener says so.
    writeExecutable(dir / "broken-open", std::string("\x7f"
                                                     "ELFnot really",
                                                     14));
    std::ofstream(dir / "plain-file") << "#!/bin/sh\n";
    const char* previous = std::getenv("PATH");
    // getenv returns null when PATH is unset; that case is saved as an empty string.
    const std::string saved = previous ? previous : "";
    ::setenv("PATH", ("/nonexistent:" + dir.string()).c_str(), 1);
    // The bare name resolves to its full path in the test folder, the second PATH entry.
    EXPECT_EQ(ExecURLOpener("fake-open").programPath(), dir / "fake-open");
    EXPECT_FALSE(ExecURLOpener("plain-file").isAvailable());  // not executable
    EXPECT_FALSE(ExecURLOpener("missing-open").isAvailable());
    EXPECT_FALSE(ExecURLOpener("missing-open").open("https://example.org/"));
    EXPECT_FALSE(ExecURLOpener("").isAvailable());
    // broken-open is found and executable; only the exec itself fails, and open must report that
    // as false.
    EXPECT_FALSE(ExecURLOpener("broken-open").open("https://example.org/"));
    EXPECT_TRUE(ExecURLOpener("fake-open").open("https://example.org/"));
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
