// The scrambler: round trips, the printable alphabet, the length rules and the pinned key stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/Cipher.h"

using namespace vemora;

namespace {

std::string bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

} // namespace

TEST(Cipher, RoundTripsEveryByteAtEveryLength)
{
    for (size_t length = 0; length <= 40; ++length) {
        for (int first = 0; first < 256; ++first) {
            std::string text(length, '\0');
            for (size_t i = 0; i < length; ++i)
                text[i] = static_cast<char>((first + 97 * i) & 255);
            const std::string scrambled = Cod(text);
            ASSERT_EQ(scrambled.size(), length + (length + 2) / 3) << "length " << length;
            for (char ch : scrambled)
                ASSERT_TRUE(ch >= ';' && ch <= 'z') << "length " << length << " first " << first;
            ASSERT_EQ(DeCod(scrambled), text) << "length " << length << " first " << first;
        }
    }
}

TEST(Cipher, LengthRules)
{
    EXPECT_EQ(Cod(""), "");
    EXPECT_EQ(DeCod(""), "");
    EXPECT_EQ(Cod("a").size(), 2u);
    EXPECT_EQ(Cod("ab").size(), 3u);
    EXPECT_EQ(Cod("abc").size(), 4u);
    EXPECT_EQ(Cod("abcd").size(), 6u);
    // A length no scrambled line has: the fifth character is ignored.
    const std::string four = Cod("xyz") + "?";
    ASSERT_EQ(four.size(), 5u);
    EXPECT_EQ(DeCod(four), "xyz");
}

TEST(Cipher, EveryLineIsKeyedAfresh)
{
    const std::string row = "0001110009";
    const std::string first = Cod(row);
    Cod("something else in between");
    EXPECT_EQ(Cod(row), first);
    // Character i of every line meets the same key value: equal prefixes scramble alike.
    EXPECT_EQ(Cod("000111").substr(0, 4), Cod("000999").substr(0, 4));
}

TEST(Cipher, StretchLayout)
{
    Cipher c;
    c.Text(bytes({0xC1, 0x42, 0x03, 0xFF, 0x00}));
    c.Stretch();
    // low 1, low 2, low 3, top bits of 1-3, low 4, low 5, top bits of 4 and 5
    EXPECT_EQ(c.Text(),
              bytes({59 + 1, 59 + 2, 59 + 3, 59 + (3 * 16 + 1 * 4 + 0), 59 + 63, 59 + 0, 59 + 3 * 16}));
    c.Shrink();
    EXPECT_EQ(c.Text(), bytes({0xC1, 0x42, 0x03, 0xFF, 0x00}));
}

TEST(Cipher, ShrinkAcceptsAnyCharacter)
{
    // Lines that never came from the scrambler (spaces, control codes, high bytes) still give
    // a result of the rule's length, read inside the bytes they hold.
    for (const std::string& odd :
         {std::string(" \t\r"), bytes({0, 1, 2, 3, 4, 5, 6}), bytes({255, 200, 128, 10})}) {
        Cipher c;
        c.Text(odd);
        c.Shrink();
        const size_t m = odd.size();
        EXPECT_EQ(c.Text().size(), m - 1 - (m - 1) / 4);
    }
}

// Pinned outputs: every collection and results file ever written depends on these bytes.
TEST(Cipher, GoldenVectors)
{
    ASSERT_EQ(scramblerKey(), DefaultKey) << "unset VEMORA_KEY to run this test";
    struct Case {
        std::string plain;
        std::string scrambled;
    } cases[] = {
        {"", ""},
        {"0", "g;"},
        {"09", "gJG"},
        {"tim", "cZrT"},
        {"0123", "gBcGQ;"},
        {bytes({0, 255, 0}), "WDU;"},
        {std::string(300, '9'), "9899462353152846087"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain.size() < 20 ? c.plain : "300 nines");
        const std::string out = Cod(c.plain);
        if (c.plain.size() > 40) {
            // The long line: pin its length and a fingerprint of its characters.
            unsigned long long h = 1469598103934665603ULL;
            for (unsigned char ch : out)
                h = (h ^ ch) * 1099511628211ULL;
            EXPECT_EQ(out.size(), 400u);
            EXPECT_EQ(std::to_string(h), c.scrambled);
        } else {
            EXPECT_EQ(out, c.scrambled);
        }
    }
}

TEST(Cipher, KeyComesFromTheSetting)
{
    const std::string plain = "0011223344";
    const std::string withDefault = Cod(plain);
    setenv("VEMORA_KEY", "Zaharov1234", 1);
    const std::string withOther = Cod(plain);
    EXPECT_EQ(DeCod(withOther), plain);
    unsetenv("VEMORA_KEY");
    EXPECT_NE(withOther, withDefault);
    EXPECT_EQ(Cod(plain), withDefault);
}
