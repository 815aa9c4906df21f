// The command line of vemora-puzzles: pack, check, show, solve, import, generate and results.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vemora::tools {

// Runs one command (`args` without the program name) and returns the exit status. Normal output
// goes to `out`; errors are one line each on `err`. `programDir` is where the default collection
// Vemora.dat lies.
int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::filesystem::path& programDir);

} // namespace vemora::tools
