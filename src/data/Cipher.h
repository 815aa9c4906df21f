// The line scrambler of the collection, the puzzle files and the results file.
#pragma once

#include <cstdint>
#include <string>

namespace vemora {

// The key used when no setting overrides it (environment variable VEMORA_KEY).
inline constexpr const char* DefaultKey = "Mozaika2719";
std::string scramblerKey();

// The program-wide generator behind the scrambler. Integer arithmetic only, so the key stream
// is the same on every platform and compiler. Values are fractions in [0, 1) with 24 bits,
// carried as their numerator (value = fraction / 2^24).
class Generator {
public:
    static constexpr uint32_t One = 1u << 24;

    uint32_t draw();
    // Restart with the negative number -x (x given as a 24-bit fixed-point magnitude, which may
    // exceed One): the new state depends on x alone. Returns the first value of that state.
    uint32_t restart(uint64_t x);
    void stir(uint32_t value);

    static Generator& shared();

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

class Cipher {
public:
    void KeyString(const std::string& sKeyString);
    void Text(const std::string& sText) { text_ = sText; }
    const std::string& Text() const { return text_; }
    void DoXor();
    void Stretch();
    void Shrink();

private:
    void SeedFromKey();
    std::string key_;
    std::string text_;
};

// Scrambles one line (bytes in, characters ';'..'z' out).
std::string Cod(const std::string& s1);
// Unscrambles one line; any input is accepted.
std::string DeCod(const std::string& s1);

} // namespace vemora
