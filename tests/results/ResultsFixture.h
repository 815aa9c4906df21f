// Results files written by hand for the tests: table lines built here from their plain payload,
// so that the tests pin the format rather than repeat the writer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Cipher.h"
#include "results/Results.h"

namespace vemora::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The lines of a file that ends every line with CR LF.
inline std::vector<std::string> fileLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// "65|110|110|" for "Ann".
inline std::string codes(const std::string& text)
{
    std::string out;
    for (unsigned char ch : text)
        out += std::to_string(ch) + "|";
    return out;
}

// A line of `id` whose payload unscrambles to exactly `payload`.
inline std::string rawLine(const std::string& id, const std::string& payload)
{
    return id + "|" + Cod(payload);
}

// A well-formed table line: each entry as name{password}time| in codes, then the identifier.
inline std::string tableLine(const std::string& id, const std::vector<Entry>& entries)
{
    std::string payload;
    for (const Entry& e : entries)
        payload += codes(e.name + "{" + e.password + "}" + e.time + "|");
    return rawLine(id, payload + id);
}

// The temporary files a rewrite left in `dir` (names ending ".tmp"); none after any rewrite.
inline std::vector<std::string> temporaries(const fs::path& dir)
{
    std::vector<std::string> out;
    std::error_code ignored;
    for (const auto& item : fs::directory_iterator(dir, ignored))
        if (item.path().extension() == ".tmp")
            out.push_back(item.path().filename().string());
    return out;
}

inline ResultsTable tableOf(const std::vector<Entry>& entries)
{
    ResultsTable table;
    for (size_t i = 0; i < entries.size() && i < table.slot.size(); ++i)
        table.slot[i] = entries[i];
    return table;
}

// Hashing beside the point: "#" and the password, and a count of the hashes made.
class FakeHasher : public PasswordHasher {
public:
    std::string hash(std::string_view plain) const override
    {
        ++made;
        return "#" + std::string(plain);
    }
    bool isHashed(std::string_view stored) const override { return stored.substr(0, 1) == "#"; }
    bool verify(std::string_view stored, std::string_view typed) const override
    {
        return stored.substr(1) == typed;
    }
    mutable int made = 0;
};

// A fresh folder per test for the results file.
class ResultsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("vemora-results-" + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        results = dir / ResultsFileName;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    fs::path results;
    FakeHasher hasher;
};

} // namespace vemora::testing
