/*
 * Checks CompressBuffer and DecompressBuffer as a pair on the LZ4 method: bytes packed by one must
 * unpack to the same bytes through the other. CompressBuffer hands back a buffer the caller frees,
 * held here in unique_ptr<uint8_t[]>, and writes the packed length through its pointer argument.
 * DecompressBuffer reports each failure as one "something wrong" line on stderr, so the tests
 * capture stderr to count the reports. A failed allocation answers null and leaves the length
 * alone, while an unknown method code or a null source answers a buffer with length 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Compression.h"

// Huge allocation requests must answer null (as they do without the sanitizer) so that the failure path
// can be exercised.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

using namespace vx;

namespace {

// Repeats a 97-byte pattern: positions 0..59 are zero and 60..96 are random, so index 97 is zero
// again. The zero runs let it compress, and the fixed seed gives every run the same bytes.
std::vector<uint8_t> RecordLikeBytes(size_t n, unsigned seed) {
    std::vector<uint8_t> v(n);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < n; ++i) v[i] = (i % 97 < 60) ? 0 : static_cast<uint8_t>(rng());
    return v;
}

// Every byte is the low byte of a generator draw, so the result barely compresses.
std::vector<uint8_t> NoiseBytes(size_t n, unsigned seed) {
    std::vector<uint8_t> v(n);
    std::mt19937 rng(seed);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

}  // namespace

TEST(Compression, RoundTripsRecordsOfEverySize) {
    const std::vector<std::vector<uint8_t>> inputs = {
        RecordLikeBytes(70013, 1),     NoiseBytes(70013, 2),   NoiseBytes(1, 3),
        std::vector<uint8_t>(8726, 0), NoiseBytes(3 << 20, 4),  // incompressible and larger than length +
                                                                // 4,096 allows for
    };
    for (const auto& in : inputs) {
        size_t encoded = 12345;
        std::unique_ptr<uint8_t[]> packed(CompressBuffer(in.data(), in.size(), &encoded, kCompressionLz4));
        ASSERT_NE(packed, nullptr);
        ASSERT_GT(encoded, 0u) << in.size();
        // Filled with 0xAA rather than zero, so an all-zero input such as the 8726-byte one only
        // matches if the decoder really wrote every byte.
        std::vector<uint8_t> out(in.size(), 0xAA);
        testing::internal::CaptureStderr();
        DecompressBuffer(packed.get(), encoded, out.data(), out.size(), kCompressionLz4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(out, in) << in.size();
    }
    size_t encoded = 0;
    // 70013 zeros must pack below 1000 bytes.
    std::vector<uint8_t> zeros(70013, 0);
    std::unique_ptr<uint8_t[]> packed(CompressBuffer(zeros.data(), zeros.size(), &encoded, kCompressionLz4));
    EXPECT_LT(encoded, 1000u) << "a mostly empty performance packs small";
}

TEST(Compression, WrongDestinationSizeIsReportedOnce) {
    const std::vector<uint8_t> in = RecordLikeBytes(5000, 7);
    size_t encoded = 0;
    std::unique_ptr<uint8_t[]> packed(CompressBuffer(in.data(), in.size(), &encoded, kCompressionLz4));
    for (size_t size : {in.size() - 1, in.size() + 1, size_t(10)}) {
        // Sixteen spare bytes of 0xAA lie past the size handed to the decoder, and the loop below
        // fails if any of them changes.
        std::vector<uint8_t> out(size + 16, 0xAA);
        testing::internal::CaptureStderr();
        DecompressBuffer(packed.get(), encoded, out.data(), size, kCompressionLz4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "something wrong\n") << size;
        for (size_t i = size; i < out.size(); ++i) ASSERT_EQ(out[i], 0xAA) << "wrote past the destination";
    }
}

TEST(Compression, DamagedInputIsReportedAndStaysInBounds) {
    const std::vector<uint8_t> in = RecordLikeBytes(5000, 8);
    size_t encoded = 0;
    std::unique_ptr<uint8_t[]> packed(CompressBuffer(in.data(), in.size(), &encoded, kCompressionLz4));
    std::vector<uint8_t> damaged(packed.get(), packed.get() + encoded);
    // Flips bits in bytes 0, 7, 14 and so on, and only half the damaged length is passed. The null
    // source must then be reported too, one line per call.
    for (size_t i = 0; i < damaged.size(); i += 7) damaged[i] ^= 0x5A;
    std::vector<uint8_t> out(in.size());
    testing::internal::CaptureStderr();
    DecompressBuffer(damaged.data(), damaged.size() / 2, out.data(), out.size(), kCompressionLz4);
    DecompressBuffer(nullptr, 10, out.data(), out.size(), kCompressionLz4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "something wrong\nsomething wrong\n");
}

TEST(Compression, AllocationFailureAnswersNullAndLeavesTheLength) {
    const uint8_t source[1] = {0};
    // The expected message names huge + 4096 bytes, so the destination asked for is the source
    // length plus 4096; SIZE_MAX / 2 keeps that sum from wrapping.
    const size_t huge = SIZE_MAX / 2;
    size_t encoded = 77;
    testing::internal::CaptureStderr();
    uint8_t* packed = CompressBuffer(source, huge, &encoded, kCompressionLz4);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(packed, nullptr);
    EXPECT_EQ(encoded, 77u);
    // (The sanitizer may print a warning of its own before the message.)
    EXPECT_THAT(err, testing::EndsWith("error: fail to allocate dst buffer (" + std::to_string(huge + 4096) +
                                       " bytes) \n"));
}

TEST(Compression, FailedEncodeAnswersAnEmptyAllocation) {
    const std::vector<uint8_t> in = NoiseBytes(100, 9);
    size_t encoded = 77;
    // 0x999 is no method the encoder knows; the answer is still an allocation, freed by the
    // unique_ptr, with length 0.
    std::unique_ptr<uint8_t[]> packed(CompressBuffer(in.data(), in.size(), &encoded, 0x999));
    EXPECT_NE(packed, nullptr);
    EXPECT_EQ(encoded, 0u);
    packed.reset(CompressBuffer(nullptr, 100, &encoded, kCompressionLz4));
    EXPECT_NE(packed, nullptr);
    EXPECT_EQ(encoded, 0u);
}
