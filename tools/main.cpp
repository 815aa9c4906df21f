// vemora-puzzles: builds and checks the puzzle collection, solves .non puzzles.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/Tool.h"

namespace {

// The folder of this program, where the default collection lies beside it.
std::filesystem::path programFolder(const char* argv0)
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return vemora::tools::runTool(args, std::cout, std::cerr, programFolder(argv[0]));
}
