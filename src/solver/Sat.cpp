// The CDCL loop in the manner of MiniSat, kept small: clauses live in one literal arena, which is
// compacted whenever learnt clauses are dropped (always at decision level 0, right after a
// restart, so no dropped clause can be the reason of an assignment still in use).
#include "solver/Sat.h"

#include <algorithm>
#include <cassert>

namespace vemora::solver {

namespace {

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: restart intervals that are mostly short but now
// and then long enough for a hard proof.
long long luby(int x)
{
    int size = 1, seq = 0;
    while (size < x + 1) {
        ++seq;
        size = 2 * size + 1;
    }
    while (size - 1 != x) {
        size = (size - 1) >> 1;
        --seq;
        x = x % size;
    }
    return 1LL << seq;
}

// Measured on random 30x30 puzzles: frequent restarts pay once each restart resumes from the
// phases of the deepest assignment met since the last one (see solve), and a fast activity
// decay focuses the search best.
constexpr int RestartUnit = 100; // conflicts
constexpr double VarDecay = 0.8; // VSIDS: recent conflicts weigh more
constexpr double ClauseDecay = 0.999;

} // namespace

int Sat::newVar(bool branch)
{
    const int v = varCount();
    assigns_.push_back(Undef);
    phase_.push_back(False); // most cell codes are wrong: try "not this code" first
    best_.push_back(False);
    levels_.push_back(0);
    reasons_.push_back(NoReason);
    activity_.push_back(0);
    seen_.push_back(0);
    heapPos_.push_back(-1);
    branch_.push_back(branch);
    watches_.resize(2 * static_cast<size_t>(v + 1));
    if (branch)
        heapInsert(v);
    return v;
}

int Sat::attach(std::span<const Lit> lits, bool learnt)
{
    Clause c;
    c.start = static_cast<uint32_t>(lits_.size());
    c.size = static_cast<uint32_t>(lits.size());
    c.learnt = learnt;
    lits_.insert(lits_.end(), lits.begin(), lits.end());
    const int id = static_cast<int>(clauses_.size());
    clauses_.push_back(c);
    watches_[lits[0]].push_back({id, lits[1]});
    watches_[lits[1]].push_back({id, lits[0]});
    if (learnt)
        ++learntCount_;
    return id;
}

bool Sat::addClause(std::span<const Lit> lits)
{
    if (unsat_)
        return false;
    backtrack(0);
    std::vector<Lit> c(lits.begin(), lits.end());
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    size_t kept = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (value(c[i]) == True || (i + 1 < c.size() && c[i + 1] == notLit(c[i])))
            return true; // satisfied already, or always
        if (value(c[i]) != False)
            c[kept++] = c[i];
    }
    c.resize(kept);
    if (c.empty()) {
        unsat_ = true;
        return false;
    }
    if (c.size() == 1) {
        enqueue(c[0], NoReason);
        if (propagate() != NoReason)
            unsat_ = true;
        return !unsat_;
    }
    attach(c, false);
    return true;
}

void Sat::enqueue(Lit l, int reason)
{
    const int v = varOf(l);
    assigns_[v] = (l & 1) ? False : True;
    levels_[v] = level();
    reasons_[v] = reason;
    trail_.push_back(l);
}

int Sat::propagate()
{
    while (qhead_ < trail_.size()) {
        const Lit falseLit = notLit(trail_[qhead_++]);
        ++propagations_;
        std::vector<Watcher>& ws = watches_[falseLit];
        size_t i = 0, j = 0;
        while (i < ws.size()) {
            const Watcher w = ws[i++];
            if (value(w.blocker) == True) {
                ws[j++] = w;
                continue;
            }
            Lit* lits = litsOf(w.clause);
            const uint32_t size = clauses_[w.clause].size;
            if (lits[0] == falseLit)
                std::swap(lits[0], lits[1]);
            const Lit first = lits[0];
            if (first != w.blocker && value(first) == True) {
                ws[j++] = {w.clause, first};
                continue;
            }
            bool moved = false;
            for (uint32_t k = 2; k < size; ++k)
                if (value(lits[k]) != False) {
                    std::swap(lits[1], lits[k]);
                    watches_[lits[1]].push_back({w.clause, first});
                    moved = true;
                    break;
                }
            if (moved)
                continue;
            ws[j++] = {w.clause, first};
            if (value(first) == False) {
                while (i < ws.size())
                    ws[j++] = ws[i++];
                ws.resize(j);
                qhead_ = trail_.size();
                return w.clause;
            }
            enqueue(first, w.clause);
        }
        ws.resize(j);
    }
    return NoReason;
}

void Sat::analyze(int conflict, std::vector<Lit>& learnt, int& backLevel)
{
    learnt.clear();
    learnt.push_back(0); // the asserting literal, filled in below
    int pathCount = 0;
    Lit p = -1;
    size_t index = trail_.size();
    int c = conflict;
    do {
        if (clauses_[c].learnt)
            bumpClause(c);
        const Lit* lits = litsOf(c);
        for (uint32_t k = (p == -1 ? 0 : 1); k < clauses_[c].size; ++k) {
            const int v = varOf(lits[k]);
            if (seen_[v] || levels_[v] == 0)
                continue;
            bumpVar(v);
            seen_[v] = 1;
            if (levels_[v] >= level())
                ++pathCount;
            else
                learnt.push_back(lits[k]);
        }
        while (!seen_[varOf(trail_[--index])]) {
        }
        p = trail_[index];
        c = reasons_[varOf(p)];
        seen_[varOf(p)] = 0;
        --pathCount;
    } while (pathCount > 0);
    learnt[0] = notLit(p);

    // Drop literals implied by the others: following reasons back, every path ends in
    // literals already in the clause (or fixed for good).
    analyzeStack_.assign(learnt.begin(), learnt.end());
    uint32_t levelsIn = 0; // a cheap filter: the decision levels in the clause, hashed to bits
    for (size_t i = 1; i < learnt.size(); ++i)
        levelsIn |= 1u << (levels_[varOf(learnt[i])] & 31);
    size_t kept = 1;
    for (size_t i = 1; i < learnt.size(); ++i)
        if (reasons_[varOf(learnt[i])] == NoReason || !redundant(learnt[i], levelsIn))
            learnt[kept++] = learnt[i];
    learnt.resize(kept);
    for (const Lit l : analyzeStack_)
        seen_[varOf(l)] = 0;

    backLevel = 0;
    if (learnt.size() > 1) {
        size_t deepest = 1;
        for (size_t i = 2; i < learnt.size(); ++i)
            if (levels_[varOf(learnt[i])] > levels_[varOf(learnt[deepest])])
                deepest = i;
        std::swap(learnt[1], learnt[deepest]);
        backLevel = levels_[varOf(learnt[1])];
    }
}

bool Sat::redundant(Lit l, uint32_t levelsIn)
{
    minimizeStack_.assign(1, l);
    const size_t top = analyzeStack_.size();
    while (!minimizeStack_.empty()) {
        const int r = reasons_[varOf(minimizeStack_.back())];
        minimizeStack_.pop_back();
        const Lit* lits = litsOf(r);
        for (uint32_t k = 1; k < clauses_[r].size; ++k) {
            const int u = varOf(lits[k]);
            if (seen_[u] == 1 || levels_[u] == 0)
                continue;
            if (seen_[u] == 0 && reasons_[u] != NoReason && (levelsIn & (1u << (levels_[u] & 31)))) {
                seen_[u] = 1;
                minimizeStack_.push_back(lits[k]);
                analyzeStack_.push_back(lits[k]);
                continue;
            }
            // Not implied by the clause: neither is anything met on the way here, and that is
            // remembered (mark 2) so no later literal looks at it again.
            for (size_t i = top; i < analyzeStack_.size(); ++i)
                seen_[varOf(analyzeStack_[i])] = 2;
            if (seen_[u] == 0) {
                seen_[u] = 2;
                analyzeStack_.push_back(lits[k]);
            }
            return false;
        }
    }
    return true;
}

void Sat::backtrack(int toLevel)
{
    if (level() <= toLevel)
        return;
    for (size_t i = trail_.size(); i-- > static_cast<size_t>(trailLim_[toLevel]);) {
        const int v = varOf(trail_[i]);
        phase_[v] = assigns_[v];
        assigns_[v] = Undef;
        reasons_[v] = NoReason;
        if (heapPos_[v] < 0 && branch_[v])
            heapInsert(v);
    }
    trail_.resize(trailLim_[toLevel]);
    trailLim_.resize(toLevel);
    qhead_ = trail_.size();
}

int Sat::pickBranchVar()
{
    while (!heap_.empty()) {
        const int v = heapPop();
        if (assigns_[v] == Undef)
            return v;
    }
    return -1;
}

void Sat::bumpVar(int v)
{
    activity_[v] += varInc_;
    if (activity_[v] > 1e100) {
        for (double& a : activity_)
            a *= 1e-100;
        varInc_ *= 1e-100;
    }
    if (heapPos_[v] >= 0)
        heapUp(heapPos_[v]);
}

void Sat::bumpClause(int c)
{
    clauses_[c].activity += clauseInc_;
    if (clauses_[c].activity > 1e20) {
        for (Clause& cl : clauses_)
            if (cl.learnt)
                cl.activity *= 1e-20;
        clauseInc_ *= 1e-20;
    }
}

void Sat::heapInsert(int v)
{
    heapPos_[v] = static_cast<int>(heap_.size());
    heap_.push_back(v);
    heapUp(heapPos_[v]);
}

int Sat::heapPop()
{
    const int top = heap_[0];
    heapPos_[top] = -1;
    const int last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
        heap_[0] = last;
        heapPos_[last] = 0;
        heapDown(0);
    }
    return top;
}

void Sat::heapUp(int pos)
{
    const int v = heap_[pos];
    while (pos > 0) {
        const int parent = (pos - 1) / 2;
        if (!heapBefore(v, heap_[parent]))
            break;
        heap_[pos] = heap_[parent];
        heapPos_[heap_[pos]] = pos;
        pos = parent;
    }
    heap_[pos] = v;
    heapPos_[v] = pos;
}

void Sat::heapDown(int pos)
{
    const int v = heap_[pos];
    const int n = static_cast<int>(heap_.size());
    for (;;) {
        int child = 2 * pos + 1;
        if (child >= n)
            break;
        if (child + 1 < n && heapBefore(heap_[child + 1], heap_[child]))
            ++child;
        if (!heapBefore(heap_[child], v))
            break;
        heap_[pos] = heap_[child];
        heapPos_[heap_[pos]] = pos;
        pos = child;
    }
    heap_[pos] = v;
    heapPos_[v] = pos;
}

// Drops the less useful half of the learnt clauses: high glue first, then low activity; ties by
// index, so the choice is the same on every platform.
void Sat::reduceLearnts()
{
    std::vector<int> learnts;
    for (int c = 0; c < static_cast<int>(clauses_.size()); ++c)
        if (clauses_[c].learnt && !clauses_[c].deleted && clauses_[c].glue > 2)
            learnts.push_back(c);
    std::sort(learnts.begin(), learnts.end(), [&](int a, int b) {
        const Clause& x = clauses_[a];
        const Clause& y = clauses_[b];
        if (x.glue != y.glue)
            return x.glue > y.glue;
        if (x.activity != y.activity)
            return x.activity < y.activity;
        return a < b;
    });
    for (size_t i = 0; i < learnts.size() / 2; ++i) {
        clauses_[learnts[i]].deleted = true;
        --learntCount_;
    }
    rebuild();
}

// Compacts the arena and the watch lists after deletion. Only at level 0, where no reason is
// needed any more.
void Sat::rebuild()
{
    assert(level() == 0);
    std::fill(reasons_.begin(), reasons_.end(), NoReason);
    std::vector<Lit> lits;
    std::vector<Clause> clauses;
    lits.reserve(lits_.size());
    for (const Clause& c : clauses_) {
        if (c.deleted)
            continue;
        Clause moved = c;
        moved.start = static_cast<uint32_t>(lits.size());
        lits.insert(lits.end(), lits_.begin() + c.start, lits_.begin() + c.start + c.size);
        clauses.push_back(moved);
    }
    lits_ = std::move(lits);
    clauses_ = std::move(clauses);
    for (auto& ws : watches_)
        ws.clear();
    for (int c = 0; c < static_cast<int>(clauses_.size()); ++c) {
        const Lit* l = litsOf(c);
        watches_[l[0]].push_back({c, l[1]});
        watches_[l[1]].push_back({c, l[0]});
    }
}

Sat::Answer Sat::solve(long long conflictLimit, const std::function<bool()>& stop)
{
    if (unsat_)
        return Answer::Unsatisfiable;
    backtrack(0);
    if (propagate() != NoReason) {
        unsat_ = true;
        return Answer::Unsatisfiable;
    }
    if (stop && stop())
        return Answer::Unknown;
    if (maxLearnts_ == 0)
        maxLearnts_ = std::max(2000.0, static_cast<double>(clauses_.size()) / 3);
    std::vector<Lit> learnt;
    for (int restart = 0;; ++restart) {
        const long long interval = RestartUnit * luby(restart);
        long long here = 0;
        for (;;) {
            const int conflict = propagate();
            if (conflict != NoReason) {
                // The deepest assignment before a conflict is the nearest the search came to a
                // model: each restart resumes from its values.
                if (trail_.size() > bestSize_) {
                    bestSize_ = trail_.size();
                    for (const Lit l : trail_)
                        best_[varOf(l)] = (l & 1) ? False : True;
                }
                ++conflicts_;
                ++here;
                if (level() == 0) {
                    unsat_ = true;
                    return Answer::Unsatisfiable;
                }
                int backLevel = 0;
                analyze(conflict, learnt, backLevel);
                backtrack(backLevel);
                if (learnt.size() == 1) {
                    enqueue(learnt[0], NoReason);
                } else {
                    const int c = attach(learnt, true);
                    std::vector<int> levels;
                    for (const Lit l : learnt)
                        levels.push_back(levels_[varOf(l)]);
                    std::sort(levels.begin(), levels.end());
                    clauses_[c].glue =
                        static_cast<int>(std::unique(levels.begin(), levels.end()) - levels.begin());
                    bumpClause(c);
                    enqueue(learnt[0], c);
                }
                varInc_ /= VarDecay;
                clauseInc_ /= ClauseDecay;
                if (conflicts_ >= conflictLimit || (stop && conflicts_ % 64 == 0 && stop())) {
                    backtrack(0);
                    return Answer::Unknown;
                }
                continue;
            }
            // A restart, also when the learnt clauses are too many: they are dropped at level 0.
            if (here >= interval || learntCount_ >= maxLearnts_) {
                backtrack(0);
                phase_ = best_;
                bestSize_ = 0;
                if (learntCount_ >= maxLearnts_) {
                    reduceLearnts();
                    maxLearnts_ *= 1.1;
                }
                break;
            }
            const int v = pickBranchVar();
            if (v < 0) {
                model_ = assigns_;
                for (int8_t& m : model_)
                    m = m == True ? 1 : 0;
                backtrack(0);
                return Answer::Satisfiable;
            }
            ++decisions_;
            if (stop && decisions_ % 4096 == 0 && stop()) {
                backtrack(0);
                return Answer::Unknown;
            }
            trailLim_.push_back(static_cast<int>(trail_.size()));
            enqueue(phase_[v] == True ? posLit(v) : negLit(v), NoReason);
        }
    }
}

} // namespace vemora::solver
