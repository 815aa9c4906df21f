// Stored passwords as Argon2id hashes made by libsodium, in its string form
// "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>", which holds none of "{", "}", "|".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "results/Results.h"

namespace vemora {

class SodiumHasher final : public PasswordHasher {
public:
    enum class Strength {
        Interactive, // the game: libsodium's interactive limits (64 MiB, two passes)
        Minimal,     // tests and tools: the least work libsodium accepts
    };
    explicit SodiumHasher(Strength strength = Strength::Interactive);

    // Empty when libsodium cannot make the hash (it failed to start, or no memory).
    std::string hash(std::string_view plain) const override;
    bool isHashed(std::string_view stored) const override;
    // False also for a hash whose cost lies beyond what the game ever asks for: a results file
    // is outside input, and a hash naming gigabytes or thousands of passes would stall the game.
    bool verify(std::string_view stored, std::string_view typed) const override;

private:
    bool ready_ = false;
    unsigned long long opsLimit_ = 0;
    size_t memLimit_ = 0;
};

} // namespace vemora
