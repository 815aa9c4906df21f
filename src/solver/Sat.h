// A small CDCL satisfiability solver for the puzzles' clause encoding: two watched literals,
// first-UIP learning with local minimisation, VSIDS activity on a heap, phase saving, Luby
// restarts that resume from the deepest assignment, and learnt-clause deletion by glue. Fully
// deterministic: every tie is broken by index, nothing depends on time or addresses, so the same
// formula gives the same answer and the same effort everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vemora::solver {

// A literal: variable v as 2v (true) or 2v + 1 (false).
using Lit = int;
constexpr Lit posLit(int var)
{
    return 2 * var;
}
constexpr Lit negLit(int var)
{
    return 2 * var + 1;
}
constexpr Lit notLit(Lit l)
{
    return l ^ 1;
}
constexpr int varOf(Lit l)
{
    return l >> 1;
}

class Sat {
public:
    enum class Answer { Satisfiable, Unsatisfiable, Unknown };

    // A variable the search never branches on still gets its value by propagation; only pass
    // false when every model is fixed by the branching variables.
    int newVar(bool branch = true);
    int varCount() const { return static_cast<int>(assigns_.size()); }

    // Adds a clause between solves. Returns false once the formula is known unsatisfiable.
    bool addClause(std::span<const Lit> lits);
    bool addClause(std::initializer_list<Lit> lits)
    {
        return addClause(std::span(lits.begin(), lits.size()));
    }

    // Searches until an answer, or Unknown once `conflictLimit` conflicts have been met in all
    // solves together or `stop` (asked at the start and now and then) returns true.
    Answer solve(long long conflictLimit, const std::function<bool()>& stop = {});

    // The model of the last Satisfiable answer.
    bool modelValue(int var) const { return model_[var] != 0; }

    long long conflicts() const { return conflicts_; }
    long long decisions() const { return decisions_; }
    long long propagations() const { return propagations_; }

private:
    static constexpr int NoReason = -1;
    static constexpr int8_t Undef = 0, True = 1, False = -1;

    struct Clause {
        uint32_t start = 0; // first literal in lits_
        uint32_t size = 0;
        bool learnt = false;
        bool deleted = false;
        int glue = 0; // distinct decision levels when learnt: low glue clauses are kept longer
        double activity = 0;
    };
    struct Watcher {
        int clause;
        Lit blocker; // another literal of the clause: when true, the clause needs no look
    };

    int8_t value(Lit l) const
    {
        const int8_t v = assigns_[varOf(l)];
        return (l & 1) ? static_cast<int8_t>(-v) : v;
    }
    int level() const { return static_cast<int>(trailLim_.size()); }
    Lit* litsOf(int c) { return lits_.data() + clauses_[c].start; }

    int attach(std::span<const Lit> lits, bool learnt);
    void enqueue(Lit l, int reason);
    int propagate(); // the conflicting clause, or NoReason
    void analyze(int conflict, std::vector<Lit>& learnt, int& backLevel);
    bool redundant(Lit l, uint32_t levelsIn);
    void backtrack(int toLevel);
    int pickBranchVar();
    void reduceLearnts();
    void rebuild();

    void bumpVar(int v);
    void bumpClause(int c);
    void heapInsert(int v);
    int heapPop();
    void heapUp(int pos);
    void heapDown(int pos);
    bool heapBefore(int a, int b) const
    {
        return activity_[a] > activity_[b] || (activity_[a] == activity_[b] && a < b);
    }

    std::vector<Lit> lits_;
    std::vector<Clause> clauses_;
    std::vector<std::vector<Watcher>> watches_; // by literal: clauses that watch it
    std::vector<int8_t> assigns_, model_, phase_;
    std::vector<int8_t> best_; // per variable: its value in the deepest assignment since a restart
    size_t bestSize_ = 0;      // that assignment's size
    std::vector<int> levels_, reasons_;
    std::vector<Lit> trail_;
    std::vector<int> trailLim_;
    size_t qhead_ = 0;
    bool unsat_ = false;

    std::vector<double> activity_;
    double varInc_ = 1, clauseInc_ = 1;
    std::vector<int> heap_, heapPos_; // heapPos_: index in heap_, or -1
    std::vector<char> branch_;

    std::vector<char> seen_;
    std::vector<Lit> analyzeStack_, minimizeStack_;
    int learntCount_ = 0;
    double maxLearnts_ = 0;

    long long conflicts_ = 0, decisions_ = 0, propagations_ = 0;
};

} // namespace vemora::solver
