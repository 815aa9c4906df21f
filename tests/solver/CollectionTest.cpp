// Every shipped puzzle: the clues the game derives solve back to exactly its picture, by line
// logic alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Messages.h"
#include "solver/Solver.h"
#include "tools/PuzzleSource.h"

#include "SolverFixture.h"

using namespace vemora;

// Each shipped source file is read, turned into a module from its picture alone, and the solver,
// given only the clues derived from that module, must return the same picture by line logic.
TEST(solverCollection, CluesOfEveryPuzzleSolveToItsPicture)
{
    int seen = 0;
    const std::vector<std::filesystem::path> files = test::shippedPuzzleFiles();
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const auto puzzle = tools::readSourceFile(file, error);
        ASSERT_TRUE(puzzle) << error;

        Module1 m;
        m.Solution = puzzle->picture;
        m.RowCount = static_cast<int16_t>(m.Solution.rows());
        m.ColCount = static_cast<int16_t>(m.Solution.cols());
        m.MaxRowClues = m.MaxColClues = 1;
        Message message;
        // DimData must stay silent; the last message it sends is kept and shown in Russian as the
        // failure text.
        DimData(m, [&](const Message& said) { message = said; });
        EXPECT_TRUE(message.empty()) << messageText(message, Language::Russian);

        const solver::Result result = solver::solve(solver::cluesFromModule(m));
        EXPECT_EQ(result.verdict, solver::Verdict::LineSolvable) << solver::verdictName(result.verdict);
        EXPECT_EQ(result.solution, puzzle->picture);
        ++seen;
    }
    // An empty file list would skip the loop and pass unnoticed, so at least one puzzle must be
    // checked.
    EXPECT_GT(seen, 0);
}
