/*
 * Implements the nine table-driven reverb types. The constructor picks a type's constant tables.
 * LoadTemplate copies their fixed gains, lengths and taps into the state record. ApplyFamilyParam
 * turns each parameter value into queued writes of pre-delay taps, comb gains, damping, reflection
 * gains and shelf coefficients. Run then processes one stereo pair frame by frame, applying the
 * writes due at each frame before it reads any coefficient. The state record sits at the start of
 * the family area, and the three delay memories follow it at a fixed offset.
 */
#include "effects/FxReverbFamily.h"

#include <cstring>

namespace {

// The pre-delay line starts exactly this many bytes into the area, so a state record larger than
// this would overlap the line; the assertion below stops that at compile time.
constexpr size_t kReverbStateBytes = 1024;  // room reserved for FxReverbState before the lines
static_assert(sizeof(FxReverbState) <= kReverbStateBytes, "reverb state record");
// Worked total: 1024 + 4 * (16384 + 4 * 4096 + 4 * 8192) = 1024 + 4 * 65536 = 263168 bytes, which
// must fit the family's share of the work memory.
static_assert(kReverbStateBytes +
                      sizeof(float) * (CVxfxREVDsp::kPreDelayFrames + 4 * CVxfxREVDsp::kDiffuserFrames +
                                       4 * CVxfxREVDsp::kCombFrames) <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "reverb memories fit the work memory");

// "E/R LEVEL" 1..10 -> reflection level.
constexpr float kErLevel[11] = {0.0f,         0.009765625f, 0.03125f,    0.099609375f,
                                0.177734375f, 0.31640625f,  0.38671875f, 0.5f,
                                0.630859375f, 0.794921875f, 0.998046875f};

// Table 1 and Table 2 of the nine reverb types, in type order.
constexpr FxReverbTypeTable kReverbTypes[9] = {
    {// type 1
     {{0, 400, 55}, {0, 99, 55}, {1, 10, 5}, {0, 99, 40}, {-12, 12, -2}, {-12, 12, 0}},
     30.0f,
     {1500, 0, 1132, 1426},
     {460, 385, 376},
     -0.8032f,
     -0.6965f,
     -0.725f,
     -0.7f,
     646,
     732,
     1013,
     1123,
     {4595, 4026, 3774, 1975},
     {1037, 1515, 1041, 746},
     {746, 1854, 823, 1562},
     {-0.93349004f, -0.9972f, -0.9695f, -0.6925f},
     {-0.932936f, -0.99276793f, -0.98612f, -0.6925f},
     /*decay*/
     {{-42, -69, -97, -137, -171, -192, -235, -269, -306, -341, -368, -396, -418, -437, -453, -466},
      {57, 89, 120, 162, 197, 217, 260, 293, 327, 360, 385, 411, 431, 448, 462, 474},
      {-66, -100, -132, -174, -210, -230, -272, -304, -337, -368, -393, -417, -436, -452, -466, -477},
      {178, 221, 256, 296, 326, 342, 373, 396, 418, 438, 453, 467, 478, 488, 495, 501}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 29, 58, 87, 116, 145, 174, 203, 232, 261, 290, 319, 348, 376, 405, 434},
      {0, 28, 56, 84, 112, 140, 168, 196, 224, 252, 280, 308, 336, 364, 393, 421},
      {0, 20, 41, 61, 81, 101, 122, 142, 162, 183, 203, 223, 243, 264, 284, 304}}},
    {// type 2
     {{0, 375, 65}, {0, 99, 65}, {1, 10, 5}, {0, 99, 45}, {-12, 12, -2}, {-12, 12, -2}},
     30.0f,
     {4431, 0, 424, 638},
     {460, 385, 376},
     -0.7f,
     -0.7f,
     -0.68f,
     -0.71f,
     816,
     1936,
     1346,
     1205,
     {3976, 3457, 3550, 3211},
     {953, 764, 2241, 487},
     {919, 1020, 615, 1822},
     {-0.7378f, -0.88368f, -0.83103997f, -0.92763996f},
     {-0.94304f, -0.7f, -0.9968f, -0.7f},
     /*decay*/
     {{-59, -91, -122, -164, -199, -220, -262, -295, -329, -361, -387, -412, -432, -449, -463, -474},
      {78, 115, 148, 191, 227, 247, 287, 318, 350, 380, 403, 426, 443, 458, 471, 481},
      {-74, -110, -143, -186, -221, -242, -283, -314, -347, -376, -400, -423, -441, -457, -469, -480},
      {90, 128, 162, 206, 241, 260, 300, 330, 361, 389, 411, 432, 449, 463, 475, 485}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 29, 58, 87, 115, 144, 173, 202, 231, 260, 289, 317, 346, 375, 404, 433},
      {0, 29, 58, 88, 117, 146, 175, 205, 234, 263, 292, 322, 351, 380, 409, 438},
      {0, 28, 56, 83, 111, 139, 167, 195, 222, 250, 278, 306, 334, 361, 389, 417}}},
    {// type 3
     {{0, 190, 170}, {0, 99, 70}, {1, 10, 5}, {0, 99, 40}, {-12, 12, 0}, {-12, 12, -2}},
     30.0f,
     {0, 12356, 8826, 9326},
     {460, 385, 376},
     -0.83f,
     -0.6965f,
     -0.7f,
     -0.71f,
     1866,
     2686,
     1562,
     1488,
     {5514, 2112, 4923, 2536},
     {953, 1113, 2241, 746},
     {919, 764, 615, 473},
     {-0.7378f, -0.88368f, -0.83103997f, -0.92763996f},
     {-0.94304f, -0.7f, -0.9968f, -0.7f},
     /*decay*/
     {{-25, -46, -69, -104, -137, -157, -200, -235, -274, -312, -343, -374, -399, -421, -439, -455},
      {165, 208, 243, 284, 315, 332, 365, 388, 411, 432, 448, 463, 475, 485, 493, 500},
      {-35, -60, -86, -124, -158, -178, -222, -256, -294, -330, -359, -388, -411, -431, -448, -462},
      {130, 173, 208, 251, 284, 302, 338, 364, 391, 415, 433, 451, 465, 476, 486, 494}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 19, 38, 57, 77, 96, 115, 134, 153, 172, 191, 211, 230, 249, 268, 287},
      {0, 29, 58, 88, 117, 146, 175, 205, 234, 263, 292, 322, 351, 380, 409, 438},
      {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 273, 294, 315}}},
    {// type 4
     {{0, 400, 22}, {0, 99, 12}, {1, 10, 7}, {0, 99, 20}, {-12, 12, 1}, {-12, 12, -1}},
     45.0f,
     {300, 0, 60, 130},
     {764, 860, 830},
     -0.65f,
     -0.65f,
     -0.75f,
     -0.715f,
     220,
     187,
     107,
     124,
     {1625, 885, 745, 1401},
     {504, 697, 624, 439},
     {439, 673, 650, 919},
     {-1.0f, -0.633f, -0.7125f, -0.778f},
     {-0.775f, -0.7175f, -0.5f, -0.66550004f},
     /*decay*/
     {{216, 258, 291, 328, 355, 370, 397, 417, 436, 453, 466, 478, 487, 495, 501, 506},
      {-325, -358, -382, -408, -426, -435, -453, -465, -476, -486, -494, -501, -506, -510, -511, -511},
      {-351, -381, -402, -425, -441, -449, -464, -474, -484, -493, -499, -505, -510, -511, -511, -511},
      {244, 285, 316, 350, 375, 388, 413, 431, 448, 463, 474, 485, 493, 500, 505, 509}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 23, 46, 69, 91, 114, 137, 160, 183, 206, 228, 251, 274, 297, 320, 343},
      {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 251, 272, 293, 314},
      {0, 29, 57, 86, 115, 144, 172, 201, 230, 259, 287, 316, 345, 374, 402, 431}}},
    {// type 5
     {{0, 400, 55}, {0, 99, 25}, {1, 10, 8}, {0, 99, 20}, {-12, 12, 1}, {-12, 12, -4}},
     35.0f,
     {300, 0, 130, 238},
     {764, 650, 790},
     -0.65f,
     -0.65f,
     -0.77f,
     -0.737f,
     336,
     104,
     164,
     190,
     {2146, 1339, 1139, 893},
     {426, 697, 624, 375},
     {919, 375, 663, 516},
     {0.76725f, -0.829125f, -0.33066f, -0.37356f},
     {-0.43923f, -0.37356f, -0.829125f, 0.99825f},
     /*decay*/
     {{162, 205, 240, 281, 313, 330, 362, 386, 410, 431, 447, 462, 474, 484, 492, 499},
      {253, 293, 323, 357, 381, 394, 418, 435, 451, 466, 476, 487, 494, 501, 506, 510},
      {282, 320, 348, 378, 400, 412, 433, 448, 462, 475, 484, 493, 499, 505, 509, 511},
      {-323, -357, -381, -407, -425, -435, -452, -464, -476, -486, -494, -501, -506, -510, -511, -511}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 24, 49, 73, 98, 122, 147, 171, 196, 220, 244, 269, 293, 318, 342, 367},
      {0, 23, 45, 68, 90, 113, 135, 158, 180, 203, 225, 248, 271, 293, 316, 338},
      {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 259, 279, 299}}},
    {// type 6
     {{0, 400, 25}, {0, 99, 40}, {1, 10, 8}, {0, 99, 30}, {-12, 12, -1}, {-12, 12, -1}},
     35.0f,
     {1000, 0, 500, 800},
     {600, 550, 550},
     0.7f,
     0.7f,
     0.7f,
     0.712f,
     562,
     323,
     51,
     46,
     {1838, 1526, 1241, 956},
     {73, 183, 315, 441},
     {21, 120, 270, 399},
     {-0.99f, -0.99f, -0.99f, -0.99f},
     {-0.99f, -0.99f, -0.99f, -0.99f},
     /*decay*/
     {{192, 235, 269, 308, 337, 353, 383, 404, 425, 444, 458, 472, 482, 491, 497, 503},
      {-228, -270, -302, -338, -364, -378, -404, -423, -441, -457, -469, -481, -490, -497, -503, -508},
      {267, 306, 335, 367, 390, 403, 425, 441, 457, 470, 480, 490, 497, 503, 508, 511},
      {-312, -347, -372, -400, -419, -429, -447, -460, -472, -483, -491, -499, -504, -509, -511, -511}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 28, 56, 85, 113, 141, 169, 197, 226, 254, 282, 310, 338, 367, 395, 423},
      {0, 25, 51, 76, 102, 127, 153, 178, 203, 229, 254, 280, 305, 330, 356, 381},
      {0, 22, 45, 67, 89, 112, 134, 156, 179, 201, 223, 245, 268, 290, 312, 335}}},
    {// type 7
     {{0, 400, 50}, {0, 99, 60}, {1, 10, 1}, {0, 99, 30}, {-12, 12, -1}, {-12, 12, -1}},
     30.0f,
     {900, 0, 679, 856},
     {460, 385, 376},
     -0.6f,
     -0.6f,
     -0.5734f,
     -0.61f,
     566,
     1343,
     933,
     835,
     {2757, 2397, 2461, 2227},
     {660, 508, 1554, 338},
     {637, 707, 426, 781},
     {-0.65875f, -0.78900003f, -0.742f, -0.82825f},
     {-0.842f, -0.625f, -0.89f, -0.625f},
     /*decay*/
     {{-115, -156, -192, -235, -269, -288, -325, -353, -381, -406, -426, -445, -460, -472, -482, -491},
      {141, 183, 219, 261, 294, 312, 347, 372, 398, 421, 438, 455, 468, 479, 488, 496},
      {-136, -178, -214, -256, -289, -307, -343, -368, -395, -418, -436, -453, -467, -478, -487, -495},
      {155, 198, 233, 275, 306, 324, 357, 381, 406, 428, 444, 460, 472, 483, 491, 498}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 29, 58, 87, 115, 144, 173, 202, 231, 260, 288, 317, 346, 375, 404, 433},
      {0, 29, 58, 88, 117, 146, 175, 205, 234, 263, 292, 322, 351, 380, 409, 438},
      {0, 28, 56, 83, 111, 139, 167, 195, 222, 250, 278, 306, 334, 361, 389, 417}}},
    {// type 8
     {{0, 400, 60}, {0, 99, 40}, {1, 10, 10}, {0, 99, 20}, {-12, 12, 2}, {-12, 12, 6}},
     20.0f,
     {900, 0, 679, 856},
     {460, 385, 376},
     -0.8032f,
     -0.6965f,
     -0.725f,
     -0.7f,
     387,
     439,
     608,
     674,
     {2757, 2415, 2264, 1185},
     {622, 909, 625, 447},
     {447, 1112, 494, 937},
     {-0.84250003f, -0.90000004f, -0.875f, -0.625f},
     {-0.842f, -0.89599997f, -0.89f, -0.625f},
     /*decay*/
     {{-115, -156, -192, -235, -269, -288, -325, -353, -381, -406, -426, -445, -460, -472, -482, -491},
      {139, 182, 217, 260, 293, 310, 345, 371, 397, 420, 438, 455, 468, 479, 488, 495},
      {-151, -195, -230, -272, -304, -321, -355, -379, -404, -426, -443, -459, -471, -482, -490, -497},
      {275, 314, 342, 373, 396, 408, 429, 445, 460, 473, 482, 491, 498, 504, 509, 511}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 29, 58, 87, 116, 145, 174, 203, 232, 261, 290, 319, 347, 376, 405, 434},
      {0, 28, 56, 84, 112, 140, 168, 196, 224, 252, 280, 308, 336, 364, 393, 421},
      {0, 20, 41, 61, 81, 101, 122, 142, 162, 183, 203, 223, 243, 264, 284, 304}}},
    {// type 9
     {{0, 400, 0}, {0, 99, 50}, {1, 10, 5}, {0, 99, 30}, {-12, 12, 3}, {-12, 12, 4}},
     20.0f,
     {1000, 0, 679, 856},
     {460, 385, 376},
     -0.7364f,
     -0.7f,
     -0.7f,
     -0.71f,
     187,
     343,
     311,
     464,
     {2845, 2017, 1430, 1014},
     {1046, 1275, 526, 640},
     {1798, 742, 904, 373},
     {-0.75f, -0.75f, -0.75f, -0.75f},
     {-0.75f, -0.75f, -0.75f, -0.75f},
     /*decay*/
     {{-110, -151, -186, -229, -263, -282, -320, -348, -377, -403, -423, -442, -458, -470, -481, -490},
      {174, 217, 252, 292, 323, 339, 371, 393, 416, 436, 452, 466, 477, 487, 494, 501},
      {-240, -281, -313, -347, -373, -386, -411, -429, -446, -462, -473, -484, -492, -499, -504, -509},
      {302, 338, 364, 393, 413, 423, 443, 456, 469, 480, 489, 497, 503, 508, 511, 511}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 26, 52, 78, 104, 130, 156, 182, 208, 234, 260, 287, 313, 339, 365, 391},
      {0, 22, 44, 66, 88, 110, 132, 154, 175, 197, 219, 241, 263, 285, 307, 329},
      {0, 18, 37, 55, 74, 92, 111, 129, 148, 166, 185, 203, 222, 240, 259, 277}}},
};

}  // namespace

// Both helpers map d 0..99 to one of the 16 table rows; for example d = 50 gives (50 * 164) >> 10
// = 8, and d = 99 gives 15. All four comb gains are queued at the same sample offset, so they
// change together.
void FxPushCombDecay(CVxfxDsp& fx, int offset, float* G, const int16_t (*decay)[16], int d) {
    const int h = FxCombTableRow(d);
    for (int k = 0; k < 4; ++k) fx.PushFloatWrite(offset, &G[k], decay[k][h] * kFxGridStep);
}

// Rows 0 for d = 0..6 hold 0 in every type, so a_k is 0 and the comb keeps nothing of its previous
// frame. Larger rows raise a_k and lower b_k together, since b_k is (unity - a_k) times
// -kFxPoleScale.
void FxPushCombDamping(CVxfxDsp& fx, int offset, float* a, float* b, const int16_t (*damping)[16], int d) {
    const int h = FxCombTableRow(d);
    for (int k = 0; k < 4; ++k) {
        const float ak = damping[k][h] * kFxGridStep;
        fx.PushFloatWrite(offset, &a[k], ak);
        fx.PushFloatWrite(offset, &b[k], (kFxUnity - ak) * -kFxPoleScale);
    }
}

// Any number outside 1..9, including 0 and negatives, answers null rather than indexing past the
// table.
const FxReverbTypeTable* FxReverbTypeTableOf(int type) {
    return type >= 1 && type <= 9 ? &kReverbTypes[type - 1] : nullptr;
}

// An unknown type falls back to type 1's tables, so table_ is never null after this. It must be
// set before SetParamTable, which reads its params and default mix.
CVxfxREVDsp::CVxfxREVDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), table_(FxReverbTypeTableOf(type)) {
    if (table_ == nullptr) table_ = &kReverbTypes[0];
    SetParamTable(table_->params, FxReverbParam::Count, table_->mixDefault);
    PlaceState();
}

void CVxfxREVDsp::PlaceLines(uint8_t* area) {
    // The memories start kReverbStateBytes past the area; the end pointer that FxPlaceReverbCore
    // answers is not needed here.
    FxPlaceReverbCore(*state_, reinterpret_cast<float*>(area + kReverbStateBytes), kMemory);
}

// Only the three memories and the input-section history are zeroed; gains, taps, lengths, masks
// and the write counter keep their values.
void CVxfxREVDsp::ClearMemory() { FxClearReverbCore(*state_, kMemory); }

// The type's template: its fixed gains, lengths, taps and masks; parameter fields zero.
void CVxfxREVDsp::LoadTemplate() {
    // FxLoadReverbCore clears the whole record first, including the three memory pointers, so it
    // must come before these assignments. The pointers are only valid if PlaceLines runs after
    // this.
    const FxReverbTypeTable& t = *table_;
    FxReverbState& s = *state_;
    FxLoadReverbCore(s, kMemory, t.L);
    s.g1 = t.g1;
    s.g2 = t.g2;
    s.gL = t.gL;
    s.gR = t.gR;
    // Tap gains are stored interleaved, left at 2k and right at 2k + 1, matching the indices Run
    // reads.
    for (int k = 0; k < 4; ++k) {
        s.tapGain[2 * k] = t.gainLeft[k];
        s.tapGain[2 * k + 1] = t.gainRight[k];
        s.tapLeft[k] = t.tapLeft[k];
        s.tapRight[k] = t.tapRight[k];
    }
    s.D1 = t.D1;
    s.D2 = t.D2;
    s.DL = t.DL;
    s.DR = t.DR;
}

// Answers true for the six family parameters after queuing their writes at the given sample
// offset. Any other parameter answers false and is left to the caller.
bool CVxfxREVDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxReverbState& s = *state_;
    const FxReverbTypeTable& t = *table_;
    switch (param) {
        case FxReverbParam::PreDelay:
            // Worked example for type 1 with d = 55: T0 = truncate(55 * 31.25) + truncate(1500 *
            // 0.3125 + 1) = 1718 + 469 = 2187 frames, and T1 with base 0 is 1718 + 1 = 1719.
            for (int j = 0; j < 4; ++j) PushIntWrite(offset, &s.T[j], FxPreDelayTap(d, t.tapBase[j]));
            return true;
        case FxReverbParam::DecayTime:
            FxPushCombDecay(*this, offset, s.G, t.decay, d);
            return true;
        case FxReverbParam::ErLevel: {
            // The parameter range is 1..10, so entry 0 is not reached through the table's limits.
            // Worked example for type 1, d = 5, common base 460: 0.177734375 * 0.001 * (460 * 511
            // + 1000) / 512 = 0.177734375 * 0.46105, about 0.0819.
            float level = kErLevel[d];
            auto gain = [level](int base) {
                return level * 0.001f * (static_cast<float>(base) * 511.0f + 1000.0f) / 512.0f;
            };
            PushFloatWrite(offset, &s.eC, gain(t.gainBase[0]));
            PushFloatWrite(offset, &s.eCCopy, gain(t.gainBase[0]));
            PushFloatWrite(offset, &s.eL, gain(t.gainBase[1]));
            PushFloatWrite(offset, &s.eR, gain(t.gainBase[2]));
            return true;
        }
        case FxReverbParam::HighDamp:
            FxPushCombDamping(*this, offset, s.a, s.b, t.damping, d);
            return true;
        case FxReverbParam::EqLow:
            // The low shelf fills the first input section (B1, C1, A1) and the high shelf fills
            // the second (B2, C2, A2), matching the order in which FxInputSections applies them.
            FxPushShelf(*this, offset, false, d, kFxShelfCorner, &s.B1, &s.C1, &s.A1);
            return true;
        case FxReverbParam::EqHigh:
            FxPushShelf(*this, offset, true, d, kFxShelfCorner, &s.B2, &s.C2, &s.A2);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxREVDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxReverbState& s = *state_;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* pre = s.preDelay;
    float* diff = s.diffuser;
    float* comb = s.comb;
    for (int i = 0; i < frames; ++i) {
        // Writes queued for frame i land before any coefficient is read, so a parameter change
        // takes effect exactly at its sample offset.
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        // The counter runs down, so adding a delay to n, as the (n + 1) reads in the core helpers
        // show, reaches frames written earlier.
        const uint32_t n = s.n;

        // Input shelving sections into the pre-delay line.
        pre[n & s.preMask[0]] = FxInputSections(l + r, s.B1, s.C1, s.B2, s.C2, s.A1, s.A2, &s.x1, &s.y1,
                                                pre[FxDelayIndex(n, 1, s.preMask[0])]);
        // T0 feeds the diffusers, T1 the common reflection, and T2 and T3 the left and right
        // reflections.
        auto P = [&](int j) { return pre[FxDelayIndex(n, s.T[j], s.preMask[j])]; };

        // Two series allpass diffusers on the reverb feed.
        const float t0 = diff[4 * FxDelayIndex(n, s.D1, s.diffMask[0]) + 0];
        const float t1 = diff[4 * FxDelayIndex(n, s.D2, s.diffMask[1]) + 1];
        // Each diffuser is an allpass: w = x - g * delayed and y = delayed + g * w. The second
        // diffuser takes the first one's output u, and its output v drives the combs.
        const float w0 = s.feed * P(0) - s.g1 * t0;
        const float u = t0 + s.g1 * w0;
        const float w1 = u - s.g2 * t1;
        const float v = t1 + s.g2 * w1;
        // All four diffuser columns are written at one frame index, computed with the first
        // diffuser's mask.
        const uint32_t df = 4 * (n & s.diffMask[0]);
        diff[df + 0] = FxDenormalGuard(w0);
        diff[df + 1] = FxDenormalGuard(w1);

        // Output taps on the combs, then the output diffusers and the reflections.
        float sl = 0.0f, sr = 0.0f;
        // The combs are interleaved like the diffusers, so comb k's column is k; every comb
        // contributes one tap to each side.
        for (int k = 0; k < 4; ++k) {
            sl += s.tapGain[2 * k] * comb[4 * FxDelayIndex(n, s.tapLeft[k], s.combMask[k]) + k];
            sr += s.tapGain[2 * k + 1] * comb[4 * FxDelayIndex(n, s.tapRight[k], s.combMask[k]) + k];
        }
        const float t2 = diff[4 * FxDelayIndex(n, s.DL, s.diffMask[2]) + 2];
        const float t3 = diff[4 * FxDelayIndex(n, s.DR, s.diffMask[3]) + 3];
        // The left and right output allpasses use the same form as the series diffusers, with
        // gains gL and gR and columns 2 and 3.
        const float wl = sl - s.gL * t2;
        const float wr = sr - s.gR * t3;
        diff[df + 2] = FxDenormalGuard(wl);
        diff[df + 3] = FxDenormalGuard(wr);
        // The common reflection from T1 goes into both sides; T2 and T3 add the side-specific
        // reflections.
        const float common = s.eC * P(1);
        const float yl = t2 + s.gL * wl + common + s.eL * P(2);
        const float yr = t3 + s.gR * wr + common + s.eR * P(3);

        // The wet level advances once per frame and is shared by both sides.
        const float w = AdvanceWetLevel();
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(l, yl, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(r, yr, w));

        // The four damped combs in lockstep; the damping state is the comb memory's previous frame.
        FxRunDampedCombs(comb, n, static_cast<uint32_t>(s.combMask[0]), s.L, s.G, s.a, s.b, v);
        // The unsigned counter wraps below zero, and every index is masked, so the wrap stays
        // inside each memory.
        s.n = n - 1;
    }
}

// Explicit instantiation of the family skeleton for this type, matching the extern declaration in
// the header.
template class FxFamilyDsp<CVxfxREVDsp, CVxfxTableParamDsp, FxReverbState>;
