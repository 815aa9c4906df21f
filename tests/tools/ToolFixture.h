// Small helpers of the puzzle tool's tests: running the tool in-process, and a fresh folder per
// test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/Tool.h"

namespace vemora::test {

struct ToolOutcome {
    int status = 0;
    std::string out, err;
};

// Runs vemora-puzzles with `args` as if it lived in `programDir`.
inline ToolOutcome runToolWith(const std::vector<std::string>& args, const std::filesystem::path& programDir)
{
    std::ostringstream out, err;
    ToolOutcome run;
    run.status = tools::runTool(args, out, err, programDir);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// An empty folder named after `prefix` and the running test, made anew.
inline std::filesystem::path freshTestFolder(const std::string& prefix)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace vemora::test
