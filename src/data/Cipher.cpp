// The scrambler: a key-seeded stream xor-ed over each line, then spread over printable characters.
#include "data/Cipher.h"

#include <cstdlib>

namespace vemora {

namespace {

// The splitmix64 finaliser: every bit of the input reaches every bit of the output.
uint64_t mix(uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The first restart of every keying uses -1987.
constexpr uint64_t FirstRestart = uint64_t{1987} << 24;

constexpr unsigned char Base = 59; // ';', the lowest character a scrambled line holds

} // namespace

std::string scramblerKey()
{
    const char* fromEnvironment = std::getenv("VEMORA_KEY");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return DefaultKey;
}

uint32_t Generator::draw()
{
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(mix(state_) >> 40);
}

uint32_t Generator::restart(uint64_t x)
{
    state_ = mix(x ^ 0x5851f42d4c957f2dULL);
    return draw();
}

void Generator::stir(uint32_t value)
{
    state_ = mix(state_ ^ (uint64_t{value} << 20) ^ 0x2545f4914f6cdd1dULL);
}

Generator& Generator::shared()
{
    // One per thread: the program scrambles on one thread only, and two threads that each stand
    // for a copy of the game (as in the tests) must not stir each other's stream.
    thread_local Generator generator;
    return generator;
}

void Cipher::KeyString(const std::string& sKeyString)
{
    key_ = sKeyString;
    SeedFromKey();
}

void Cipher::SeedFromKey()
{
    Generator& g = Generator::shared();
    uint32_t v = g.restart(FirstRestart);
    g.stir(v);
    for (unsigned char c : key_) {
        const uint32_t r = g.draw();
        v = g.restart(uint64_t{r} * c);
        g.stir(v);
    }
}

void Cipher::DoXor()
{
    // The stream runs on a copy of the generator: a store through a char may alias anything, so
    // drawing from the shared one would reload and store its state for every character.
    Generator g = Generator::shared();
    for (char& ch : text_) {
        const uint32_t k = g.draw() >> 16; // whole part of r * 256
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ k);
    }
    Generator::shared() = g;
}

void Cipher::Stretch()
{
    const size_t n = text_.size();
    std::string out;
    out.reserve(n + (n + 2) / 3);
    for (size_t i = 0; i < n; i += 3) {
        unsigned top = 0;
        for (size_t j = 0; j < 3 && i + j < n; ++j) {
            const auto b = static_cast<unsigned char>(text_[i + j]);
            out += static_cast<char>((b & 63) + Base);
            top |= static_cast<unsigned>(b >> 6) << (4 - 2 * j);
        }
        out += static_cast<char>(top + Base);
    }
    text_ = std::move(out);
}

void Cipher::Shrink()
{
    const size_t m = text_.size();
    if (m == 0)
        return;
    const size_t n = m - 1 - (m - 1) / 4;
    // Characters below ';' (or above 'z') cannot come from a scrambled line; masking to six
    // bits keeps whatever they are inside the byte range instead of reading a negative part.
    const auto* in = reinterpret_cast<const unsigned char*>(text_.data());
    auto sixBits = [in](size_t i) { return static_cast<unsigned>(in[i] - Base) & 63u; };
    std::string out(n, '\0');
    char* to = out.data();
    // Whole groups: three characters of low bits, then one holding their top bits.
    const size_t whole = n / 3;
    for (size_t group = 0; group < whole; ++group) {
        const size_t at = 4 * group;
        const unsigned top = sixBits(at + 3);
        to[3 * group] = static_cast<char>(sixBits(at) | ((top >> 4) & 3u) << 6);
        to[3 * group + 1] = static_cast<char>(sixBits(at + 1) | ((top >> 2) & 3u) << 6);
        to[3 * group + 2] = static_cast<char>(sixBits(at + 2) | (top & 3u) << 6);
    }
    // A final partial group keeps its top bits in the last character.
    const unsigned lastTop = sixBits(m - 1);
    for (size_t i = 3 * whole; i < n; ++i) {
        const size_t place = i % 3;
        const unsigned top = (lastTop >> (4 - 2 * place)) & 3u;
        to[i] = static_cast<char>(sixBits(4 * whole + place) | (top << 6));
    }
    text_ = std::move(out);
}

std::string Cod(const std::string& s1)
{
    Cipher cipher;
    cipher.KeyString(scramblerKey());
    cipher.Text(s1);
    cipher.DoXor();
    cipher.Stretch();
    return cipher.Text();
}

std::string DeCod(const std::string& s1)
{
    Cipher cipher;
    cipher.KeyString(scramblerKey());
    cipher.Text(s1);
    cipher.Shrink();
    cipher.DoXor();
    return cipher.Text();
}

} // namespace vemora
