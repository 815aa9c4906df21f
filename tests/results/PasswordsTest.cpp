// Argon2id hashes of stored passwords, and a legacy plain password replaced at the next rewrite.
#include <gtest/gtest.h>

#include <string>

#include "ResultsFixture.h"
#include "passwords/SodiumHasher.h"
#include "results/Results.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

const SodiumHasher Cheap(SodiumHasher::Strength::Minimal);

TEST(SodiumHasher, HashesVerifyAndHoldNoSeparators)
{
    const std::string stored = Cheap.hash("pass word");
    // rfind with position 0 can only match at the very start, so this checks that the stored text
    // begins with the argon2id marker.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    // The results file uses {, | and } to split entries, so a stored hash must hold none of them
    // to sit in a password field.
    EXPECT_EQ(stored.find_first_of("{|}"), std::string::npos);
    EXPECT_TRUE(Cheap.isHashed(stored));
    EXPECT_TRUE(Cheap.verify(stored, "pass word"));
    EXPECT_FALSE(Cheap.verify(stored, "pass wor"));
    EXPECT_FALSE(Cheap.verify(stored, "Pass word"));
    // Each hash carries its own salt, so hashing the same password twice gives different texts,
    // and verify accepts either one.
    EXPECT_NE(Cheap.hash("pass word"), stored); // salted
    EXPECT_TRUE(Cheap.verify(Cheap.hash(""), ""));

    EXPECT_FALSE(Cheap.isHashed("pass word"));
    // A well-formed argon2i string still does not count as hashed; only the argon2id marker does.
    EXPECT_FALSE(Cheap.isHashed("$argon2i$v=19$m=8,t=1,p=1$x$y"));
    // passwordMatches trims the blanks around the typed password before verifying, and a stored
    // text that is not a hash is compared as plain text.
    EXPECT_TRUE(passwordMatches(Cheap, stored, " pass word "));
    EXPECT_TRUE(passwordMatches(Cheap, "plain", "plain"));
    EXPECT_FALSE(passwordMatches(Cheap, "plain", "other"));
}

TEST(SodiumHasher, RefusesStoredHashesItCannotAfford)
{
    // With Minimal strength, the cost section reads m=8,t=1,p=1.
    const std::string stored = Cheap.hash("pw"); // "$argon2id$v=19$m=8,t=1,p=1$salt$hash"
    // cost points at "$m=" and salt at the next '$' after it, so substr(0, cost) + new cost +
    // substr(salt) swaps only the cost parameters and keeps the salt and hash.
    const size_t cost = stored.find("$m=");
    const size_t salt = stored.find('$', cost + 1);
    ASSERT_NE(salt, std::string::npos);
    const struct {
        const char* kind;
        std::string stored;
    } cases[] = {
        {"four gigabytes", stored.substr(0, cost) + "$m=4194304,t=1,p=1" + stored.substr(salt)},
        {"many passes", stored.substr(0, cost) + "$m=8,t=1000,p=1" + stored.substr(salt)},
        {"many lanes", stored.substr(0, cost) + "$m=8,t=1,p=64" + stored.substr(salt)},
        {"no cost", "$argon2id$"},
        {"cut short", stored.substr(0, stored.size() - 5)},
        {"a NUL inside", stored + std::string(1, '\0') + "x"},
        {"too long", stored + std::string(200, 'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case still carries the argon2id marker, yet verify must refuse it rather than
        // spend the memory, passes or lanes it names or read a damaged string.
        EXPECT_TRUE(Cheap.isHashed(c.stored));
        EXPECT_FALSE(Cheap.verify(c.stored, "pw"));
    }
}

using LegacyPasswords = ResultsFolder;

TEST_F(LegacyPasswords, PlainPasswordsAreHashedAtTheNextRewrite)
{
    // Both stored passwords are plain, and Bob's has blanks around it.
    writeFile(results, tableLine("tolv1", {{"Ann", "secret", "2:00"}, {"Bob", " bobs ", "3:00"}}) + "\r\n");
    TableRead read = readTable(results, 1);
    ASSERT_EQ(read.status, TableStatus::Loaded);
    SolveTime time;
    time.minutes = 1;
    time.elapsed = 60;
    // The wrong password leaves the table as it was, and the right one puts Ann's 1:00 over her
    // stored 2:00.
    EXPECT_EQ(placeResult(read.table, "Ann", "wrong", time, Cheap, [] { return true; }),
              PlaceOutcome::WrongPassword);
    ASSERT_EQ(placeResult(read.table, "Ann", "secret", time, Cheap, [] { return true; }),
              PlaceOutcome::Placed);
    // The rewrite hashes every plain password in the table, including Bob's, which no one typed
    // this time.
    ASSERT_TRUE(SaveTop(results, read.table, "tolv1", Cheap).ok);

    const std::string file = readFile(results);
    const DecodedLine line = DecodeTop(fileLines(file).at(0));
    ASSERT_TRUE(line.ok);
    ASSERT_EQ(line.entries.size(), 2u);
    for (const Entry& entry : line.entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(Cheap.isHashed(entry.password));
    }
    EXPECT_EQ(line.entries[0].time, "1:00");
    EXPECT_TRUE(Cheap.verify(line.entries[0].password, "secret"));
    // Bob's blanks were trimmed before hashing, so the bare "bobs" verifies.
    EXPECT_TRUE(Cheap.verify(line.entries[1].password, "bobs"));
    // substr(6) skips "tolv1|", so DeCod sees the coded payload; no password, with or without
    // blanks, may appear in it as codes.
    for (const char* plain : {"secret", "bobs", " bobs "})
        EXPECT_EQ(DeCod(file.substr(6)).find(codes(plain)), std::string::npos) << plain;

    // After the read-back the stored passwords are hashes, and Ann's typed password still matches
    // one.
    read = readTable(results, 1);
    EXPECT_EQ(placeResult(read.table, "Ann", "secret", time, Cheap, [] { return true; }),
              PlaceOutcome::Placed);
}

} // namespace
