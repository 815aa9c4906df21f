// The overall ranking over all tables of the results file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "results/Results.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

using Ranked = std::vector<std::tuple<std::string, long long, long long>>; // name, points, seconds

// Flattens the players into tuples so that a whole ranking compares in one EXPECT_EQ.
Ranked ranked(const Ranking& r)
{
    Ranked out;
    for (const RankedPlayer& p : r.players)
        out.emplace_back(p.name, p.points, p.seconds);
    return out;
}

// Every entry gets the password "#"; in these tests only names and times matter.
Entry e(const std::string& name, const std::string& time)
{
    return {name, "#", time};
}

using OverallRanking = ResultsFolder;

// The expected points give place one 15, place two 11 and place three 9, and seconds are summed.
TEST_F(OverallRanking, PlacesOfOnePlayerAreSummed)
{
    // Ann: place 1 at 1:20 and place 3 at 2:05. Bob and Dan tie at 11 points; Bob is met first.
    writeFile(results, tableLine("tolv2", {e("Ann", "1:20"), e("Bob", "1:30")}) + "\r\n" + "a note\r\n" +
                           tableLine("tolv1", {e("Cid", "1:00"), e("Dan", "1:50"), e("Ann", "2:05")}) +
                           "\r\n");
    // Ann gets 15 + 9 = 24 points and 80 + 125 = 205 s, Cid 15, and Bob and Dan 11 each, with the
    // tie kept in the order they were met.
    const Ranking r = overallRanking(results);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(ranked(r), (Ranked{{"Ann", 24, 205}, {"Cid", 15, 60}, {"Bob", 11, 90}, {"Dan", 11, 110}}));
    // In every case here TopCount is one more than the number of entries read, counting entries
    // that do not reach the list; the last case caps it at 10.
    EXPECT_EQ(r.TopCount, 6); // five entries gathered
}

// Names are compared byte for byte, so "ann" and "Ann" rank apart: ann gets 11 + 15 = 26 points
// and 60 + 30 = 90 s.
TEST_F(OverallRanking, NamesAreExactAndTheListStopsAtTen)
{
    const struct {
        const char* kind;
        std::vector<std::vector<Entry>> tables;
        Ranked players;
        int topCount;
    } cases[] = {
        {"no file", {}, {}, 1},
        {"case differs",
         {{e("Ann", "1:00"), e("ann", "1:00")}, {e("ann", "0:30")}},
         {{"ann", 26, 90}, {"Ann", 15, 60}},
         4},
        {"ties keep the order first met",
         {{e("Zed", "1:00"), e("Amy", "2:00")}, {e("Amy", "1:00"), e("Zed", "2:00")}},
         {{"Zed", 26, 180}, {"Amy", 26, 180}},
         5},
        {"sums beyond 16 bits",
         {{e("Ann", "300:00")}, {e("Ann", "300:00")}, {e("Ann", "300:00")}},
         {{"Ann", 45, 54000}},
         4},
        {"an empty name ends the list",
         {{e("Ann", "1:00"), e("", "1:30"), e("Bob", "2:00")}},
         {{"Ann", 15, 60}},
         4},
        {"merged entries leave no gap",
         {{e("Ann", "1:00"), e("Ann", "1:10"), e("Bob", "2:00")}},
         {{"Ann", 26, 130}, {"Bob", 9, 120}},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string file;
        for (size_t t = 0; t < c.tables.size(); ++t)
            file += tableLine("tolv" + std::to_string(t + 1), c.tables[t]) + "\r\n";
        // Cleared before each case so that "no file" really finds none and the other cases start
        // from their own file.
        fs::remove(results);
        if (!c.tables.empty())
            writeFile(results, file);
        const Ranking r = overallRanking(results);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(ranked(r), c.players);
        // In "an empty name ends the list", Bob is not ranked, yet TopCount is still 4, as it is
        // for the three entries read.
        EXPECT_EQ(r.TopCount, c.topCount);
    }

    // Thirty players, ten per table, each on 1:00; only ten of them may be ranked.
    SCOPED_TRACE("at most ten players");
    std::string file;
    for (int t = 1; t <= 3; ++t) {
        std::vector<Entry> entries;
        for (int k = 0; k < 10; ++k)
            entries.push_back(e("P" + std::to_string(t) + "-" + std::to_string(k), "1:00"));
        file += tableLine("tolv" + std::to_string(t), entries) + "\r\n";
    }
    writeFile(results, file);
    const Ranking r = overallRanking(results);
    EXPECT_EQ(r.TopCount, 10);
    ASSERT_EQ(r.players.size(), 10u);
    // The three firsts tie at 15 points in file order, so the first second place, P1-1 with 11
    // points, comes at index 3.
    EXPECT_EQ(r.players[0].name, "P1-0");
    EXPECT_EQ(r.players[1].name, "P2-0"); // 15 points each, in file order
    EXPECT_EQ(r.players[3].name, "P1-1");
}

// One damaged table line spoils the whole ranking: ok is false and no players are given, even
// though the good line could be read.
TEST_F(OverallRanking, DamagedTableLines)
{
    const std::string good = tableLine("tolv1", {e("Ann", "1:00")}) + "\r\n";
    const struct {
        const char* kind;
        std::string line;
    } cases[] = {
        {"tolv without a bar", "tolv3"},
        {"mark of another puzzle", rawLine("tolv3", codes("Bob{#}1:00|") + "tolv4")},
        {"entry without }", rawLine("tolv3", codes("Bob{#1:00|") + "tolv3")},
        {"tolv anywhere in the line", "note tolv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        writeFile(results, good + c.line + "\r\n");
        const Ranking r = overallRanking(results);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.players.empty());
    }
    // A line without "tolv" is a note even when it holds a bar, and an empty line is passed over;
    // neither spoils the ranking.
    writeFile(results, good + "note | no marker word\r\n\r\n");
    EXPECT_TRUE(overallRanking(results).ok);
}

} // namespace
