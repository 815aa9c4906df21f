// Recording a time: the solving time, whether it enters the table, the checks of the typed name
// and password, placing the result and sorting the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "results/Results.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

// Lists every slot, with "-" standing for an empty one.
std::vector<std::string> names(const ResultsTable& table)
{
    std::vector<std::string> out;
    for (const Entry& e : table.slot)
        out.push_back(e.empty() ? "-" : e.name);
    return out;
}

// A table of the given names and times, password "#" + name.
ResultsTable timed(const std::vector<std::pair<std::string, std::string>>& places)
{
    std::vector<Entry> entries;
    for (const auto& [name, time] : places)
        entries.push_back({name, "#" + name, time});
    return tableOf(entries);
}

// Fills the list to TablePlaces with "-" so that the comparison covers every slot, the empty ones
// too.
std::vector<std::string> padded(std::vector<std::string> v)
{
    v.resize(TablePlaces, "-");
    return v;
}

// SortTop orders by time and keeps equal times in their old order, like a stable sort.
TEST(SortTop, FastestFirstAndEqualTimesKeepTheirOrder)
{
    // Entries are named A, B, C ... in their slots before the sort; `order` is the names after it.
    const struct {
        const char* kind;
        std::vector<std::string> times;
        std::string order;
    } cases[] = {
        {"already sorted", {"1:00", "2:00"}, "AB"},
        {"equal times keep order", {"2:00", "1:00", "2:00", "1:00"}, "BDAC"},
        {"one-digit seconds count as seconds", {"3:10", "3:5", "3:05"}, "BCA"},
        {"minutes before seconds", {"10:00", "9:59", "100:00"}, "BAC"},
        {"slot 9 reaches slot 0",
         {"1:01", "1:02", "1:03", "1:04", "1:05", "1:06", "1:07", "1:08", "1:09", "0:59"},
         "JABCDEFGHI"},
        {"new equal time in slot 9 stays below",
         {"1:00", "1:00", "1:00", "1:00", "1:00", "1:00", "1:00", "1:00", "2:00", "1:00"},
         "ABCDEFGHJI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::pair<std::string, std::string>> places;
        for (size_t i = 0; i < c.times.size(); ++i)
            places.push_back({std::string(1, static_cast<char>('A' + i)), c.times[i]});
        ResultsTable table = timed(places);
        SortTop(table);
        std::vector<std::string> order;
        for (char name : c.order)
            order.push_back(std::string(1, name));
        EXPECT_EQ(names(table), padded(order));
    }

    // Filled slots gather at the top in time order, wherever the gaps were.
    SCOPED_TRACE("empty slots stay last");
    ResultsTable gaps;
    gaps.slot[2] = {"B", "#", "2:00"};
    gaps.slot[5] = {"A", "#", "1:00"};
    SortTop(gaps);
    EXPECT_EQ(names(gaps), padded({"A", "B"}));
}

// start and now are clock seconds; the first case shows that a smaller now counts as past
// midnight.
TEST(SolveTime, MinutesSecondsAndMidnight)
{
    const struct {
        const char* kind;
        double start;
        double now;
        int minutes;
        int seconds;
        double elapsed;
    } cases[] = {
        {"23:59:30 to 00:00:45", 23 * 3600 + 59 * 60 + 30, 45, 1, 15, 75},
        {"fraction dropped", 100, 220.7, 2, 0, 120.7},
        {"under a minute", 1000.25, 1045.5, 0, 45, 45.25},
        {"no time", 500, 500, 0, 0, 0},
        {"long", 0.5, 7500.5, 125, 0, 7500},
        {"32768 minutes", 0, 32768 * 60.0 + 5, 32767, 59, 32767 * 60 + 59},
        {"clock gone wrong", 0, 1e300, 32767, 59, 32767 * 60 + 59},
        {"no number", 0, std::nan(""), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const SolveTime t = solveTime(c.start, c.now);
        EXPECT_EQ(t.minutes, c.minutes);
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_DOUBLE_EQ(t.elapsed, c.elapsed);
    }
}

// With a free slot any time enters, even 99999.5 s, and an empty table takes 0 s.
TEST(EntersTable, FreePlaceOrNotSlowerThanPlaceTen)
{
    std::vector<std::pair<std::string, std::string>> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back({"P" + std::to_string(i), "1:00"});
    EXPECT_TRUE(entersTable(timed(nine), 99999.5));
    EXPECT_TRUE(entersTable(ResultsTable{}, 0));

    auto ten = nine;
    ten.push_back({"Z", "2:00"});
    const ResultsTable full = timed(ten);
    const struct {
        double elapsed;
        bool enters;
    } cases[] = {{120.0, true}, {120.5, false}, {119.9, true}, {121, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(entersTable(full, c.elapsed), c.enters);
    }
}

// Emptiness is tested on the untrimmed text, so "   " passes as a name, and it is tested before
// forbidden characters, so "" with "{" reports Empty.
TEST(CheckEntry, EmptyAndForbiddenInput)
{
    const struct {
        const char* name;
        const char* password;
        EntryCheck check;
    } cases[] = {
        {"Ann", "pw", EntryCheck::Ok},        {"", "pw", EntryCheck::Empty},
        {"Ann", "", EntryCheck::Empty},       {"", "", EntryCheck::Empty},
        {"   ", "pw", EntryCheck::Ok},        {" Ann ", " pw ", EntryCheck::Ok},
        {"A{n", "pw", EntryCheck::Forbidden}, {"Ann", "p|w", EntryCheck::Forbidden},
        {"}", "pw", EntryCheck::Forbidden},   {" Ann", "pw } ", EntryCheck::Forbidden},
        {"", "{", EntryCheck::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        EXPECT_EQ(checkEntry(c.name, c.password), c.check);
    }
}

// place builds a SolveTime from minutes and seconds and passes placeResult a confirm callback that
// counts its calls in asked and returns answer.
class PlaceResult : public ::testing::Test {
protected:
    // Bob 1:00, Ann 2:00, Cid 2:00; Ann's password "pw".
    ResultsTable table = tableOf({{"Bob", "#bob", "1:00"}, {"Ann", "#pw", "2:00"}, {"Cid", "#cid", "2:00"}});
    FakeHasher hasher;
    int asked = 0;

    PlaceOutcome place(const std::string& name, const std::string& password, int minutes, int seconds,
                       bool answer = true)
    {
        SolveTime time;
        time.minutes = minutes;
        time.seconds = seconds;
        time.elapsed = minutes * 60 + seconds;
        return placeResult(table, name, password, time, hasher, [&] {
            ++asked;
            return answer;
        });
    }
};

// For a known name the password is checked before asking, and the stored hash is never remade, so
// hasher.made stays 0.
TEST_F(PlaceResult, KnownName)
{
    const ResultsTable before = table;
    const struct {
        const char* kind;
        const char* name;
        const char* password;
        int minutes;
        int seconds;
        bool answer;
        PlaceOutcome outcome;
        int asked;
        std::vector<std::string> order;
        const char* annTime;
    } cases[] = {
        {"wrong password",
         "Ann",
         "nope",
         0,
         30,
         true,
         PlaceOutcome::WrongPassword,
         0,
         {"Bob", "Ann", "Cid"},
         "2:00"},
        {"declined", "Ann", "pw", 0, 30, false, PlaceOutcome::Declined, 1, {"Bob", "Ann", "Cid"}, "2:00"},
        {"slower", "Ann", "pw", 2, 1, true, PlaceOutcome::StoredIsBetter, 1, {"Bob", "Ann", "Cid"}, "2:00"},
        {"slower by minutes",
         "Ann",
         "pw",
         3,
         0,
         true,
         PlaceOutcome::StoredIsBetter,
         1,
         {"Bob", "Ann", "Cid"},
         "2:00"},
        {"equal keeps its place",
         "Ann",
         "pw",
         2,
         0,
         true,
         PlaceOutcome::Placed,
         1,
         {"Bob", "Ann", "Cid"},
         "2:00"},
        {"better moves up", "Ann", "pw", 0, 30, true, PlaceOutcome::Placed, 1, {"Ann", "Bob", "Cid"}, "0:30"},
        {"blanks around name and password",
         "  Ann ",
         " pw  ",
         1,
         59,
         true,
         PlaceOutcome::Placed,
         1,
         {"Bob", "Ann", "Cid"},
         "1:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts from the same three entries and a zeroed counter, since place changes
        // both.
        table = before;
        asked = 0;
        // Equal to the stored time counts as Placed but moves nothing, and 2:01 loses to 2:00;
        // trimmed, "  Ann " is Ann.
        EXPECT_EQ(place(c.name, c.password, c.minutes, c.seconds, c.answer), c.outcome);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(names(table), padded(c.order));
        for (const Entry& e : table.slot)
            if (e.name == "Ann") {
                EXPECT_EQ(e.time, c.annTime);
                EXPECT_EQ(e.password, "#pw"); // never replaced by a new hash
            }
        EXPECT_EQ(hasher.made, 0);
    }
}

// "ann" is not "Ann", so it is a new player: no question, the first free slot, slot 3, and its
// password is stored hashed.
TEST_F(PlaceResult, CaseMattersAndNewNamesTakeTheFirstFreeSlot)
{
    EXPECT_EQ(place("ann", "other", 3, 5), PlaceOutcome::Placed);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(names(table), padded({"Bob", "Ann", "Cid", "ann"}));
    EXPECT_EQ(table.slot[3], (Entry{"ann", "#other", "3:05"}));

    // A name of blanks only is trimmed to "", and at 1:00 it sorts after Bob's equal 1:00 and
    // above Ann.
    EXPECT_EQ(place("   ", " x ", 1, 0), PlaceOutcome::Placed); // blanks only: an empty name
    EXPECT_EQ(table.slot[1], (Entry{"", "#x", "1:00"}));
    EXPECT_EQ(names(table), padded({"Bob", "", "Ann", "Cid", "ann"}));
}

// A stored password that is not a hash is compared with the typed one, after trimming the typed
// one.
TEST_F(PlaceResult, PlainStoredPasswordIsComparedAsTyped)
{
    table.slot[1].password = " legacy "; // written by an earlier build
    // Typing the stored hash text itself does not match, since the stored " legacy " is plain.
    EXPECT_EQ(place("Ann", "#pw", 0, 10), PlaceOutcome::WrongPassword);
    EXPECT_EQ(place("Ann", "legacy", 0, 10), PlaceOutcome::Placed);
    // Placing leaves the plain stored password as it was.
    EXPECT_EQ(table.slot[0], (Entry{"Ann", " legacy ", "0:10"}));
    // FakeHasher's hash of pw is "#pw", so "#pw" verifies pw but not the typed text "#pw".
    EXPECT_TRUE(passwordMatches(hasher, "#pw", "pw"));
    EXPECT_FALSE(passwordMatches(hasher, "#pw", "#pw"));
    EXPECT_TRUE(passwordMatches(hasher, "pw", " pw"));
}

// The ten entries hold 1:00 to 10:00, so a 0:59 goes first and P9 at 10:00 falls off the end.
TEST_F(PlaceResult, NewFastestTimeInAFullTableEndsFirst)
{
    std::vector<std::pair<std::string, std::string>> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({"P" + std::to_string(i), std::to_string(i + 1) + ":00"});
    table = timed(ten);
    EXPECT_EQ(place("New", "pw", 0, 59), PlaceOutcome::Placed);
    EXPECT_EQ(names(table),
              (std::vector<std::string>{"New", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
    EXPECT_EQ(table.slot[0], (Entry{"New", "#pw", "0:59"}));
    // A new name is hashed exactly once.
    EXPECT_EQ(hasher.made, 1);
}

} // namespace
