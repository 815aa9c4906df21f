#include "passwords/SodiumHasher.h"

#include <sodium.h>

namespace vemora {

namespace {

constexpr std::string_view Prefix = "$argon2id$";

// The most a stored hash may ask of a verification: libsodium's moderate limits (256 MiB, three
// passes), above the interactive ones that the game writes.
constexpr unsigned long long MaxMemoryKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
constexpr unsigned long long MaxPasses = crypto_pwhash_OPSLIMIT_MODERATE;

// Reads the digits at the front of `s` into `value` and takes them off; false without any.
bool takeNumber(std::string_view& s, unsigned long long& value)
{
    size_t n = 0;
    value = 0;
    while (n < s.size() && n < 12 && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + static_cast<unsigned long long>(s[n++] - '0');
    s.remove_prefix(n);
    return n > 0;
}

bool takeText(std::string_view& s, std::string_view text)
{
    if (s.substr(0, text.size()) != text)
        return false;
    s.remove_prefix(text.size());
    return true;
}

// The cost part "v=19$m=..,t=..,p=..$" after the prefix, within the limits above.
bool affordable(std::string_view stored)
{
    std::string_view s = stored.substr(Prefix.size());
    unsigned long long version = 0;
    unsigned long long memory = 0;
    unsigned long long passes = 0;
    unsigned long long lanes = 0;
    return takeText(s, "v=") && takeNumber(s, version) && takeText(s, "$m=") && takeNumber(s, memory) &&
           takeText(s, ",t=") && takeNumber(s, passes) && takeText(s, ",p=") && takeNumber(s, lanes) &&
           takeText(s, "$") && memory <= MaxMemoryKiB && passes <= MaxPasses && lanes == 1;
}

} // namespace

SodiumHasher::SodiumHasher(Strength strength)
{
    static const bool started = sodium_init() >= 0; // once per process; later calls are no-ops
    ready_ = started;
    if (strength == Strength::Interactive) {
        opsLimit_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        memLimit_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    } else {
        opsLimit_ = crypto_pwhash_OPSLIMIT_MIN;
        memLimit_ = crypto_pwhash_MEMLIMIT_MIN;
    }
}

std::string SodiumHasher::hash(std::string_view plain) const
{
    if (!ready_)
        return {};
    char out[crypto_pwhash_STRBYTES];
    const char* bytes = plain.empty() ? "" : plain.data(); // never a null pointer, even for ""
    if (crypto_pwhash_str(out, bytes, plain.size(), opsLimit_, memLimit_) != 0)
        return {};
    return out;
}

bool SodiumHasher::isHashed(std::string_view stored) const
{
    return stored.substr(0, Prefix.size()) == Prefix;
}

bool SodiumHasher::verify(std::string_view stored, std::string_view typed) const
{
    if (!ready_ || !isHashed(stored) || stored.size() >= crypto_pwhash_STRBYTES ||
        stored.find('\0') != std::string_view::npos || !affordable(stored))
        return false;
    const std::string text(stored); // libsodium reads a NUL-ended string
    const char* bytes = typed.empty() ? "" : typed.data();
    return crypto_pwhash_str_verify(text.c_str(), bytes, typed.size()) == 0;
}

} // namespace vemora
