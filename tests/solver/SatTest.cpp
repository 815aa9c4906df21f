// The satisfiability solver on small formulas with known answers: every model it reports must
// satisfy every clause, and a spent conflict budget must say "unknown".
#include <gtest/gtest.h>

#include <string>

#include "solver/Sat.h"

using namespace vemora::solver;

namespace {

using Formula = std::vector<std::vector<int>>; // DIMACS style: +v or -v, variables from 1

// n + 1 pigeons in n holes: no two share a hole, every pigeon has one.
Formula pigeons(int pigeonCount, int holes)
{
    Formula f;
    auto var = [&](int p, int h) { return 1 + p * holes + h; };
    for (int p = 0; p < pigeonCount; ++p) {
        f.emplace_back();
        for (int h = 0; h < holes; ++h)
            f.back().push_back(var(p, h));
    }
    for (int h = 0; h < holes; ++h)
        for (int p = 0; p < pigeonCount; ++p)
            for (int q = p + 1; q < pigeonCount; ++q)
                f.push_back({-var(p, h), -var(q, h)});
    return f;
}

// Three colours for the nodes of a graph given by its edges.
Formula threeColours(int nodes, const std::vector<std::pair<int, int>>& edges)
{
    Formula f;
    auto var = [](int node, int colour) { return 1 + 3 * node + colour; };
    for (int n = 0; n < nodes; ++n)
        f.push_back({var(n, 0), var(n, 1), var(n, 2)});
    for (const auto& [a, b] : edges)
        for (int c = 0; c < 3; ++c)
            f.push_back({-var(a, c), -var(b, c)});
    return f;
}

int variables(const Formula& f)
{
    int most = 0;
    for (const auto& clause : f)
        for (const int l : clause)
            most = std::max(most, std::abs(l));
    return most;
}

Lit lit(int dimacs)
{
    return dimacs > 0 ? posLit(dimacs - 1) : negLit(-dimacs - 1);
}

} // namespace

TEST(solverSat, KnownFormulas)
{
    const std::vector<std::pair<int, int>> k4 = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    const std::vector<std::pair<int, int>> wheel5 = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0},
                                                     {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    const std::vector<std::pair<int, int>> cycle7 = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}};
    struct Case {
        const char* what;
        Formula formula;
        Sat::Answer answer;
    };
    const Case cases[] = {
        {"no clauses", {}, Sat::Answer::Satisfiable},
        {"a unit and its negation", {{1}, {-1}}, Sat::Answer::Unsatisfiable},
        {"all four clauses on two variables",
         {{1, 2}, {-1, 2}, {1, -2}, {-1, -2}},
         Sat::Answer::Unsatisfiable},
        {"an implication chain",
         {{1}, {-1, 2}, {-2, 3}, {-3, 4}, {-4, -5}, {5, 6}},
         Sat::Answer::Satisfiable},
        {"a chain back to its start",
         {{1, 2}, {-1, 3}, {-3, -2}, {-3, 4}, {-4, -1}},
         Sat::Answer::Satisfiable},
        {"6 pigeons, 5 holes", pigeons(6, 5), Sat::Answer::Unsatisfiable},
        {"5 pigeons, 5 holes", pigeons(5, 5), Sat::Answer::Satisfiable},
        {"K4 in three colours", threeColours(4, k4), Sat::Answer::Unsatisfiable},
        {"an odd wheel in three colours", threeColours(6, wheel5), Sat::Answer::Unsatisfiable},
        {"an odd cycle in three colours", threeColours(7, cycle7), Sat::Answer::Satisfiable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sat sat;
        for (int v = 0; v < variables(c.formula); ++v)
            sat.newVar();
        for (const auto& clause : c.formula) {
            std::vector<Lit> lits;
            for (const int l : clause)
                lits.push_back(lit(l));
            sat.addClause(lits);
        }
        const Sat::Answer answer = sat.solve(1000000);
        ASSERT_EQ(answer, c.answer);
        if (answer != Sat::Answer::Satisfiable)
            continue;
        for (const auto& clause : c.formula) {
            bool satisfied = false;
            for (const int l : clause)
                satisfied = satisfied || sat.modelValue(std::abs(l) - 1) == (l > 0);
            EXPECT_TRUE(satisfied);
        }
    }
}

// Clauses added after an answer narrow the next one: the models of a 3-bit counter are found
// one by one, each excluded in turn, until none is left; a spent budget answers "unknown".
TEST(solverSat, IncrementalExclusionAndBudget)
{
    Sat sat;
    for (int v = 0; v < 3; ++v)
        sat.newVar();
    sat.addClause({posLit(0), posLit(1), posLit(2)}); // not all three false
    int models = 0;
    while (sat.solve(1000000) == Sat::Answer::Satisfiable) {
        ++models;
        ASSERT_LE(models, 7);
        std::vector<Lit> differ;
        for (int v = 0; v < 3; ++v)
            differ.push_back(sat.modelValue(v) ? negLit(v) : posLit(v));
        sat.addClause(differ);
    }
    EXPECT_EQ(models, 7);
    EXPECT_EQ(sat.solve(1000000), Sat::Answer::Unsatisfiable);

    Sat hard;
    const Formula f = pigeons(8, 7);
    for (int v = 0; v < variables(f); ++v)
        hard.newVar();
    for (const auto& clause : f) {
        std::vector<Lit> lits;
        for (const int l : clause)
            lits.push_back(lit(l));
        hard.addClause(lits);
    }
    EXPECT_EQ(hard.solve(10), Sat::Answer::Unknown);
    EXPECT_EQ(hard.conflicts(), 10);
    EXPECT_EQ(hard.solve(1000000, [] { return true; }), Sat::Answer::Unknown);
}
