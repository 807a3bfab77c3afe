/*
 * These tests cover the backend's JSON wire format. decodeQueryAnswer turns an answer into
 * BackendRecords tagged with the given class name, and it refuses malformed bodies by returning an
 * empty result instead of throwing. encodeQuery, encodeIncrement and encodeDelete produce compact
 * JSON with keys in sorted order. clampToInt is checked for turning JSON numbers into int.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/BackendProtocol.h"

using namespace vx;
namespace protocol = vx::backend_protocol;

// Only numbers and strings survive in values: the array "bad" and the null "n" are dropped,
// leaving two. A file entry must be a string to give a URL, so the number 7 yields an empty one.
TEST(BackendProtocol, DecodesRecordsAndIgnoresValuesOfOtherTypes) {
    auto r = protocol::decodeQueryAnswer(
        R"({"results":[{"objectId":"a","createdAt":12,"values":{"card":3,"name":"x","bad":[1],"n":null},)"
        R"("files":{"data":"https://h/f","subdata":7}}]})",
        "Program");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1u);
    const BackendRecord& rec = (*r)[0];
    EXPECT_EQ(rec.className, "Program");
    EXPECT_EQ(rec.objectId, "a");
    EXPECT_EQ(rec.createdAt, 12);
    EXPECT_EQ(rec.integer("card"), 3);
    EXPECT_EQ(rec.string("name"), "x");
    EXPECT_EQ(rec.values.size(), 2u);
    EXPECT_EQ(rec.fileURL("data"), "https://h/f");
    EXPECT_EQ(rec.fileURL("subdata"), "");
}

TEST(BackendProtocol, RefusesMalformedAnswers) {
    const char* cases[] = {
        "",
        "{",
        "[]",
        R"({"results":{}})",
        R"({"results":[1]})",
        R"({"results":[{"values":{}}]})",
        R"({"results":[{"objectId":5}]})",
        R"({"results":[{"objectId":""}]})",
        R"({"results":[{"objectId":"a","n":1e999}]})",  // out of a double's range: refused, not thrown
    };
    // The streamed body names the failing case in the message.
    for (const char* body : cases) EXPECT_FALSE(protocol::decodeQueryAnswer(body, "C")) << body;
    // The third argument caps the number of results, so two records against a limit of 1 are
    // refused.
    EXPECT_FALSE(protocol::decodeQueryAnswer(R"({"results":[{"objectId":"a"},{"objectId":"b"}]})", "C", 1));
    // An empty results array is a valid answer, unlike a missing or non-array one.
    EXPECT_TRUE(protocol::decodeQueryAnswer(R"({"results":[]})", "C"));
}

TEST(BackendProtocol, ClampsNumbersAndEncodesRequests) {
    // clampToInt truncates toward zero (2.9 gives 2, -1.5 gives -1), saturates at the int limits
    // and maps NaN to 0.
    EXPECT_EQ(clampToInt(2.9), 2);
    EXPECT_EQ(clampToInt(-1.5), -1);
    EXPECT_EQ(clampToInt(1e300), 2147483647);
    EXPECT_EQ(clampToInt(-1e300), -2147483647 - 1);
    EXPECT_EQ(clampToInt(std::nan("")), 0);

    BackendQuery q;
    q.className = "Program";
    q.equalTo = std::make_pair(std::string("hash"), BackendValue(3012.0));
    q.selectKeys = {"card", "index"};
    q.orderDescendingBy = "count";
    // The encoded query carries a limit of 100 even though none was set. Descending order becomes
    // a "-" prefix, and the 3012.0 hash is written as the integer 3012.
    EXPECT_EQ(
        protocol::encodeQuery(q),
        R"({"class":"Program","keys":["card","index"],"limit":100,"order":"-count","where":{"hash":3012}})");
    EXPECT_EQ(protocol::encodeIncrement("Scale", "id1", "count", 1),
              R"({"amount":1,"class":"Scale","key":"count","objectId":"id1"})");
    EXPECT_EQ(protocol::encodeDelete("Scale", "id1"), R"({"class":"Scale","objectId":"id1"})");
}
