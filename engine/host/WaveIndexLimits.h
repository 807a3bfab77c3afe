#pragma once
// The highest wave index a bank offers to an oscillator, an audition or a wave name: its 32 wave
// sequences (0..31) and, for the banks with a wave group, that group's waves. -1 outside banks 0..20.

namespace vx {

constexpr int BankWaveIndexLimit(int bank) {
    if (bank < 0 || bank > 20) return -1;
    if (bank >= 3 && bank <= 10) return 515;
    switch (bank) {
        case 11:
            return 32;
        case 12:
            return 79;
        case 13:
        case 16:
            return 97;
        case 14:
            return 47;
        case 15:
            return 130;
        default:
            return 31;  // banks 0..2 and 17..20: sequences only
    }
}

}  // namespace vx
