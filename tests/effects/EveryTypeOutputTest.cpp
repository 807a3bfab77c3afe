// Every effect type renders exactly what it rendered when this table was taken: an impulse, a sine and
// noise through each of the 56 types at their defaults, replacing and adding, hashed bit for bit. A
// change to the effects that should not change their sound (a refactor, a new build setting) must
// leave every row as it is; a change meant to alter a type's sound renews that type's row.
//
// To renew the table: VX_PRINT_FX_OUTPUT_HASHES=1 effects_tests --gtest_filter='EveryTypeOutput.*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/FxDenormals.h"
#include "effects/FxTypeRegistry.h"
#include "effects/harness/FxHarness.h"
#include "tests/support/FloatHash.h"

namespace {

// 4096 samples per rendered signal; changing it changes every hash, so the table must be renewed
// with it.
constexpr size_t kFrames = 4096;

// Left is hashed first and its result seeds the right channel's hash, so swapping channels changes
// the value.
uint64_t Hash(const FxStereo& s, uint64_t h = vx::test::kFloatHashSeed) {
    h = vx::test::HashFloats(s.left.data(), s.left.size(), h);
    return vx::test::HashFloats(s.right.data(), s.right.size(), h);
}

// The added path: the effect's Process adds onto a constant already in the outputs.
FxStereo RenderAdding(FxHarness& fx, const FxStereo& in) {
    // Outputs start at 0.125 left and -0.125 right; with opposite signs, a replace instead of an
    // add or a channel swap both show in the hash.
    FxStereo out;
    out.left.assign(in.left.size(), 0.125f);
    out.right.assign(in.right.size(), -0.125f);
    const FxBuses buses = FxBusesFromStereo(in);
    // Walks the signal one harness block at a time, offsetting all four bus pointers and both
    // outputs by the same frame index; false selects the path that adds into the outputs.
    for (size_t at = 0; at < in.left.size(); at += FxHarness::kBlockFrames) {
        const float* block[4];
        for (int b = 0; b < 4; ++b) block[b] = buses.bus[b].data() + at;
        fx.ProcessBlock(block, out.left.data() + at, out.right.data() + at, FxHarness::kBlockFrames, false);
    }
    return out;
}

// One row per type: a hash for each of the three replacing renders and one for the added render.
struct TypeHashes {
    uint64_t impulse, sine, noise, adding;
};

// Taken from the effects when the table was made; one row per type.
constexpr TypeHashes kExpected[kFxTypeCount] = {
    {0xd3bb67f96c995ccbull, 0x59bc9fb893da903full, 0xb7b7aaa83c94e2d8ull, 0x9eaaa68166fe2b6aull},  // 0
    {0xfce5486209ded7c8ull, 0x8eb8a3c556e0db40ull, 0x2963371d3314f92aull, 0xb16293a67834efcfull},  // 1
    {0x7b2e3bf741ff4b78ull, 0x1ff28377be0dbd00ull, 0xf1466075ccd26512ull, 0x691ed289359fb289ull},  // 2
    {0x975fd8187647aebfull, 0x27c2f9ede4ba687full, 0xa5374adeb15691eaull, 0xedb296d5a28d0d2dull},  // 3
    {0x2ec6d5f8755731f7ull, 0xb4d646d3c8fdb7c4ull, 0xd6d99615a8fbcc2bull, 0xf359ce8c909fc51dull},  // 4
    {0x2d88b9da81c90cc7ull, 0x9cd17397887daf2cull, 0x0f68414f47ea15d7ull, 0xafb9dabbd6529f2aull},  // 5
    {0xfff29f4f153364c4ull, 0x3b2ec12ddaa65734ull, 0xd4eb86de78343ddfull, 0x9c7c3868f7e709aeull},  // 6
    {0x0f2a3f0344f79a39ull, 0x9cc219704bdbb56cull, 0xddf1bf0d093c0501ull, 0xa296bdf9f3d67d1cull},  // 7
    {0xce7f0284af8f5c5eull, 0xe0d0bd92057ea3c9ull, 0x5732365f8d80dd09ull, 0x07fecfcdc2bb3a7cull},  // 8
    {0x0fb9636070ac63e5ull, 0x2269c643245198c7ull, 0x5b7f98f415d17e37ull, 0x5a7b30217c70c61bull},  // 9
    {0xa131fabe62e78743ull, 0x394bd404af13d66full, 0x4a1064fef0133640ull, 0x289be17cd71f5f2aull},  // 10
    {0x6a0a74381d2f0f97ull, 0x69f1f00cd2e146deull, 0x9c242119fc9bb46eull, 0x87f1faa69fc8aa5bull},  // 11
    {0x470254561dc0766full, 0x9a7b3c3e4525c5e3ull, 0xa451b2d8a04f0585ull, 0x6b3cdc197a917e30ull},  // 12
    {0x41358ef6a380dcffull, 0x39af486df8e32b1full, 0x01fbdc7318e394bdull, 0xed3ca5a075dadaabull},  // 13
    {0x41358ef6a380dcffull, 0x39af486df8e32b1full, 0x01fbdc7318e394bdull, 0xed3ca5a075dadaabull},  // 14
    {0xb99809245a605f76ull, 0xedc8cafea8784a23ull, 0x14ca8fc08b636324ull, 0x094880dd4243b06aull},  // 15
    {0xae865330df3bf657ull, 0x184d50835bb0a2d3ull, 0x8b82fd7d8bfce269ull, 0x176cedeaa663799full},  // 16
    {0xb79f67b89a7b109bull, 0x2b9d30cfc1e2ea7bull, 0x18ad990f890224d0ull, 0xd7246fadaa31e8bfull},  // 17
    {0xc1663d5528f102a3ull, 0x86ceb681f6a834b3ull, 0xbae3aa4cc288f8f3ull, 0x1c21b7cd9f2b7a8aull},  // 18
    {0xc1663d5528f102a3ull, 0x86ceb681f6a834b3ull, 0xbae3aa4cc288f8f3ull, 0x1c21b7cd9f2b7a8aull},  // 19
    {0xc1663d5528f102a3ull, 0x86ceb681f6a834b3ull, 0xbae3aa4cc288f8f3ull, 0x1c21b7cd9f2b7a8aull},  // 20
    {0x3cc8c1fff12ca271ull, 0x9484408ff7befe61ull, 0x62c0666d6236ae6full, 0x343b32b5916cb739ull},  // 21
    {0xab728664ef3588e7ull, 0x88f660f6d3f4cbc3ull, 0x6963af4692af43c2ull, 0xf9c69a0df8cea04aull},  // 22
    {0xab728664ef3588e7ull, 0x88f660f6d3f4cbc3ull, 0xe1867fc6c6703568ull, 0xf9c69a0df8cea04aull},  // 23
    {0x4ded3eb9a41fa458ull, 0x49b19c74813d5446ull, 0xe771cdd464d3686full, 0x61e36e8f857288b3ull},  // 24
    {0xeb5ddcbf7bccf85full, 0x0ac3378fdd8b0493ull, 0xfaa08fb38b626b29ull, 0x83d1c1ab7ba7c1d2ull},  // 25
    {0x4d5375ad0413499cull, 0xb0a0a1a9d221d9a0ull, 0xd11cc520fc04dfe4ull, 0x9f50cae5b5351b10ull},  // 26
    {0x88e23e01c55be25full, 0x280e4dd1fa808e03ull, 0x69531618737cedb1ull, 0x08bde0e52c5f8a92ull},  // 27
    {0x444bb5b34a0068a7ull, 0x650a019a4dea9a27ull, 0x9453c9febfa7e636ull, 0xd3a8efe4a2684c1dull},  // 28
    {0xfedc4b8b413a3997ull, 0x13fc40d07417a94bull, 0x8ddde41135f1eb1bull, 0x511a363fccfc8bcbull},  // 29
    {0xf6962ae3f1f48d5bull, 0x38dd632d085bd09bull, 0x5a868d39cd88e914ull, 0xf40a713977ddfbdfull},  // 30
    {0x12f57f63c7d4568full, 0x622c9ad6e4fcdaa3ull, 0xcf6c4652341f1eacull, 0xc7d666a484aac8ceull},  // 31
    {0x6c2beff1d367b62aull, 0x0a2dbb8963631ab8ull, 0xcfd59115960eb963ull, 0xead4ca75e1da3405ull},  // 32
    {0x79478c5f9c25f5a8ull, 0x8a3951ae480bc7a3ull, 0x922f8a0516856d7eull, 0x84e5ee59c3bae3acull},  // 33
    {0xe55a2e46a53ca917ull, 0x208b9f859f5fb817ull, 0x043fb8c7c157102bull, 0xa99bf07a252dbde3ull},  // 34
    {0xe55a2e46a53ca917ull, 0x208b9f859f5fb817ull, 0x0bef10c87bcd4242ull, 0xa99bf07a252dbde3ull},  // 35
    {0x3222a9f9a0a86bf3ull, 0xa1c71e6a17b176b7ull, 0x6e30dbb65083b3a9ull, 0x293669491a689eedull},  // 36
    {0x14a04e660dd2bd82ull, 0x80a02150b171b73cull, 0x1d86ab751486ee52ull, 0xd8bc411a89b475ffull},  // 37
    {0xa64ada9383857822ull, 0x6edb9c1f7f5a31c2ull, 0x77bef319e73400e1ull, 0x22f099aa3d321004ull},  // 38
    {0x55e6ae358177bdb8ull, 0x85eec237fa0b0165ull, 0x98ba018c12c59a76ull, 0xe4001f7f3bdcdc10ull},  // 39
    {0xf60c761e84a35c41ull, 0x45e58b0358aa366cull, 0x0989796e99abf184ull, 0x4fb1433cfc81ec35ull},  // 40
    {0x22fdd84be2bf9628ull, 0x76730d298ffcda6eull, 0xc5622e19145cc97eull, 0x5239590abd151367ull},  // 41
    {0x0ac50d74a8588856ull, 0xd190c4e5abba22f4ull, 0x4d2dcd7a75ce9154ull, 0xcf309a696320b7deull},  // 42
    {0x5644cc529797ba7cull, 0x58833c7e36fd22e0ull, 0x0d5012cb937469a5ull, 0x0a0c1d169adf16cfull},  // 43
    {0xbe5fb5ed7402bc95ull, 0x31b98ccbc07cf169ull, 0x9295eba1a78b59bcull, 0x2feeda56c98ea494ull},  // 44
    {0x4234663ece03f0ecull, 0x9b292812d04610d8ull, 0xd278be93bfd5a99cull, 0xb3b6ae691564d83eull},  // 45
    {0xf3f8d16198c0cbb3ull, 0x44864e0456396560ull, 0xe2d17665b7fd48f9ull, 0x2e06571180676f72ull},  // 46
    {0xad64774432b5195cull, 0x330fda203533c7c8ull, 0xc715456092b7cfe0ull, 0x34312d27a1d5b7d0ull},  // 47
    {0x9f8ccf36ca8abe40ull, 0x3fee6b2d368503e2ull, 0x3f7c2210fe6aff80ull, 0x1f4b1e8ef73149bdull},  // 48
    {0x7a59edab208aeafbull, 0x7e292dc2d33a1e1bull, 0x49ea926ab0e86b70ull, 0x7940548decfab222ull},  // 49
    {0xa20124226131de4full, 0x733cb398fb6a689bull, 0xfd08dd8568e89841ull, 0xaeb4cb4eb85e810bull},  // 50
    {0x52c2f2aa9f410ac7ull, 0x0c19d3c581b89b13ull, 0xc39dc24c63ad913bull, 0xb2115929633f3d85ull},  // 51
    {0x0d729bfcd37db3b7ull, 0xf0291a4bbaa4f523ull, 0xd3668186ca145751ull, 0x55d6fb00d180b0b4ull},  // 52
    {0x1ead69c6d25a8843ull, 0x2554dc4cc8e23db3ull, 0xca97f772a40c00d3ull, 0xe97877a364818b3cull},  // 53
    {0xb0c0850cf9576045ull, 0x1cd6fd9781c0b575ull, 0xa87e4f9781a2a75aull, 0x4de5e8a71ed5cc0eull},  // 54
    {0xba7f3a0aea651f9aull, 0xe69fa7f24009ef0dull, 0x124b033ab29e0e5bull, 0x73d3d3523da13f77ull},  // 55
};

}  // namespace

// Rows may repeat (13 and 14; 18 to 20), meaning those types rendered these inputs identically; 23
// and 35 match the row before them except for noise.
TEST(EveryTypeOutput, EachTypeRendersBitForBitAsBefore) {
    FxScopedDenormalFlush flush;
    // Inputs are built once with fixed arguments and reused for every type, so any hash change
    // comes from the effect alone.
    const FxStereo impulse = FxImpulse(kFrames, 0.9f, 5);
    const FxStereo sine = FxSine(440.0, kFrames, 0.5f);
    const FxStereo noise = FxNoise(kFrames, 0.5f, 7);
    // Only whether the variable is set matters, not its value.
    const bool print = std::getenv("VX_PRINT_FX_OUTPUT_HASHES") != nullptr;
    for (int type = 0; type < kFxTypeCount; ++type) {
        TypeHashes got{};
        {
            // A fresh harness per type, destroyed at the end of this scope before the next type is
            // built.
            FxHarness fx(type);
            got.impulse = Hash(fx.Render(impulse));
            // Restart between renders returns the effect to its starting state, so the sine hash
            // does not depend on the impulse's tail; the order impulse, sine, noise, added must
            // stay fixed for the table to match.
            fx.Restart();
            got.sine = Hash(fx.Render(sine));
            fx.Restart();
            got.noise = Hash(fx.Render(noise));
            fx.Restart();
            // The added render reuses the sine, going through RenderAdding's block loop rather
            // than Render.
            got.adding = Hash(RenderAdding(fx, sine));
        }
        if (print) {
            // Prints each row in the table's own source format, type number as a trailing comment,
            // so the output can be pasted over kExpected.
            std::printf("    {0x%016llxull, 0x%016llxull, 0x%016llxull, 0x%016llxull},  // %d\n",
                        (unsigned long long)got.impulse, (unsigned long long)got.sine,
                        (unsigned long long)got.noise, (unsigned long long)got.adding, type);
            // Skips the comparison so printing succeeds while the table is stale.
            continue;
        }
        // EXPECT rather than ASSERT so every mismatching type and signal is reported in one run.
        EXPECT_EQ(got.impulse, kExpected[type].impulse) << "type " << type << ", impulse";
        EXPECT_EQ(got.sine, kExpected[type].sine) << "type " << type << ", sine";
        EXPECT_EQ(got.noise, kExpected[type].noise) << "type " << type << ", noise";
        EXPECT_EQ(got.adding, kExpected[type].adding) << "type " << type << ", added onto the outputs";
    }
}
