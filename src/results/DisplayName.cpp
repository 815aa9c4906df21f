// Names as text to show: stored names are UTF-8 bytes, or Windows-1251 in tables of old files.
#include <cstdint>

#include "results/Results.h"

namespace vemora {

namespace {

// Windows-1251 bytes 0x80..0xBF; 0x98 is unassigned. 0xC0..0xFF are А..я, U+0410..U+044F in order.
constexpr char16_t Cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
};

char32_t cp1251(unsigned char byte)
{
    // Bytes below 0x80 are the same code point in both encodings.
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return Cp1251High[byte - 0x80];
    // Example: byte 0xC1 gives 0x0410 + 1 = U+0411.
    return 0x0410 + (byte - 0xC0);
}

// Every code point from cp1251 is below 0x10000, so at most three bytes are needed. Example:
// U+0411 gives 0xD0 0x91.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        // The lead byte gives the sequence length, its payload bits, and the least code point that
        // length may encode; anything shorter than that is an overlong form.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) or a byte of 0xF8 and above cannot start a sequence.
            return false;
        }
        // Rejects a sequence cut off by the end of the string before its continuation bytes are
        // read.
        if (s.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Example: 0xC0 0x80 decodes to 0, below the least value 0x80 for a two-byte form, so it
        // is rejected.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string displayName(std::string_view stored)
{
    // Pure ASCII is valid UTF-8, so it is returned unchanged. Only text that fails the check is
    // read as Windows-1251.
    if (isUtf8(stored))
        return std::string(stored);
    std::string out;
    // Each byte becomes one to three UTF-8 bytes. Twice the input is only a starting capacity; the
    // string grows past it if needed.
    out.reserve(stored.size() * 2);
    for (char ch : stored)
        appendUtf8(out, cp1251(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace vemora
