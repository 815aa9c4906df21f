// Any line unscrambles without fault, and scrambling then unscrambling gives the line back.
#include <cstdlib>
#include <string>

#include "data/Cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string plain = vemora::DeCod(line);
    const size_t m = line.size();
    if (plain.size() != (m == 0 ? 0 : m - 1 - (m - 1) / 4))
        std::abort();
    if (vemora::DeCod(vemora::Cod(line)) != line)
        std::abort();
    return 0;
}
