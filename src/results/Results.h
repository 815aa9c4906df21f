// The results file: one scrambled line of the ten best times per puzzle, its reading and
// rewriting, the sorting of a table, the recording of a new time and the overall ranking.
// Standard library only; passwords are hashed through PasswordHasher.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/Message.h"

namespace vemora {

inline constexpr const char* ResultsFileName = "Vemora.res";
inline constexpr int TablePlaces = 10;

// One place of a table. Texts are the stored bytes: a name typed by a player is its UTF-8.
struct Entry {
    std::string name;
    std::string password; // as stored: a hash, or plain text in a table written before hashing
    std::string time;     // time text, "3:05"; empty for an empty slot
    bool empty() const { return time.empty(); }
    bool operator==(const Entry&) const = default;
};

// The ten slots of one puzzle's table; slot i is place i + 1. Filled slots come first.
struct ResultsTable {
    std::array<Entry, TablePlaces> slot;
    int filled() const;
    bool operator==(const ResultsTable&) const = default;
};

// Points of a place 1..10 (15, 11, 9, 7, 6, 5, 4, 3, 2, 1); 0 for any other place.
int placePoints(int place);

// Whole seconds of a time text: the number before ":" times 60 plus the number after it, blanks
// ignored, one-digit seconds accepted ("3:5" is 185). False when the text is not of that form.
bool timeSeconds(std::string_view text, long long& seconds);

// One table line decoded. `ok` is false for a damaged line: no identifier before the first "|",
// a payload whose last piece is not the line's identifier, a character code that is not one, or
// an entry text without "{", "}" where they belong (a "}" in the name or a "{" in the password
// included) or with a time text that timeSeconds cannot read.
struct DecodedLine {
    bool ok = false;
    std::string id;
    std::vector<Entry> entries; // at most ten, place 1 first
};
DecodedLine DecodeTop(std::string_view line);

// The table of puzzle `number` as the results file holds it (the first line whose identifier is
// "tolv" and the number). A missing or empty file, or no such line: NoResults with an empty table.
// A damaged line, or a file that is there but cannot be read: Damaged with an empty table.
enum class TableStatus { Loaded, NoResults, Damaged };
struct TableRead {
    TableStatus status = TableStatus::NoResults;
    ResultsTable table;
};
TableRead readTable(const std::filesystem::path& results, int number);

// Stable sort of the filled slots by time, fastest first; of two equal times the one higher in
// the table stays higher. Empty slots stay last.
void SortTop(ResultsTable& table);

// Hashing of stored passwords. The core never sees how; the game uses Argon2id.
class PasswordHasher {
public:
    virtual ~PasswordHasher() = default;
    // A stored form of `plain` that holds none of "{", "}", "|"; empty when hashing fails.
    virtual std::string hash(std::string_view plain) const = 0;
    // True when `stored` is in this hasher's form.
    virtual bool isHashed(std::string_view stored) const = 0;
    // True when `typed` is the password that `stored` (in hashed form) was made from.
    virtual bool verify(std::string_view stored, std::string_view typed) const = 0;
};
// A stored password in hashed form is verified; any other is compared as plain text.
bool passwordMatches(const PasswordHasher& hasher, std::string_view stored, std::string_view typed);

// Rewrites the results file so that it holds `table` as the line of `puzzleId`, last; every other
// line is copied unchanged and in order. An empty table (slot 0 empty) removes the line. Plain
// stored passwords of the table are hashed first. The file is replaced as replaceFile does
// (a temporary file of its own, synced, renamed over the results file), so a failure at any step
// leaves the old file whole; the result then carries WriteFailed naming the file. A table that
// would not read back (a name or password holding "{", "}" or "|", a time timeSeconds cannot
// read, a password that cannot be hashed) and a results file that is there but cannot be read
// are refused the same way, with the file untouched.
struct SaveTopResult {
    bool ok = true;
    Message message;
};
SaveTopResult SaveTop(const std::filesystem::path& results, const ResultsTable& table,
                      const std::string& puzzleId, const PasswordHasher& hasher);

// A time in whole minutes and seconds, and the elapsed seconds with their fraction.
struct SolveTime {
    int minutes = 0;
    int seconds = 0;
    double elapsed = 0;
};
// From a start time of day to `now` (seconds since midnight); past midnight adds a day. Held to
// LongestSolveSeconds, the longest time a table keeps.
SolveTime solveTime(double startTime, double now);
// True when the time enters the table: a free place, or not slower than place 10 (the elapsed
// time with its fraction against place 10's whole seconds).
bool entersTable(const ResultsTable& table, double elapsed);

// The name and password typed, as the OK command first checks them.
enum class EntryCheck {
    Ok,
    Empty,     // a box is empty: nothing happens
    Forbidden, // "{", "|" or "}" after trimming
};
EntryCheck checkEntry(std::string_view name, std::string_view password);

// True when two stored or typed names are the same player's: compared as the text they show
// (displayName), blanks at both ends removed, case counting. An old table's Windows-1251 name and
// the same name typed now in UTF-8 are one player.
bool sameName(std::string_view a, std::string_view b);

// Places a new time under a name and password (blanks around both removed) and sorts the table.
// A name already in the table (sameName) needs its password; `replaceAsked` is then asked whether
// to keep the better time, and false records nothing. A stored time better than the new one
// records nothing. A new name takes the first empty slot, or place 10; its password is hashed,
// and a hash that fails records nothing (HashFailed) rather than a password nobody can type.
enum class PlaceOutcome { Placed, WrongPassword, Declined, StoredIsBetter, HashFailed };
PlaceOutcome placeResult(ResultsTable& table, std::string_view name, std::string_view password,
                         const SolveTime& time, const PasswordHasher& hasher,
                         const std::function<bool()>& replaceAsked);

// One puzzle's table as the results window and the login dialog use it: they show it and collect
// input; loading, the test whether a time enters, placing and saving happen here. Recording
// re-reads the table under the results file's lock and places the entry again in what the file
// holds at that moment, with the same rules, before it writes; two copies of the game recording
// at once therefore never lose each other's entries.
enum class RecordOutcome {
    Recorded,       // the file and table() hold the new entry
    WrongPassword,  // the name is taken under another password; nothing written
    Declined,       // the player kept the stored entry; nothing written
    StoredIsBetter, // the name's stored time is faster; nothing written
    NoLongerEnters, // another copy filled the table with faster times meanwhile; nothing written
    HashFailed,     // the password could not be hashed; nothing written
    Damaged,        // this puzzle's line in the file is damaged; nothing written
    WriteFailed,    // the lock or the file could not be had; nothing written (message says which)
};
class ResultsSession {
public:
    ResultsSession(std::filesystem::path results, const PasswordHasher& hasher);

    // Reads the table of puzzle `number` from the file.
    TableStatus load(int number);
    const ResultsTable& table() const { return table_; }
    int number() const { return number_; }
    std::string puzzleId() const;
    bool enters(double elapsed) const { return entersTable(table_, elapsed); }

    // Records `time` under a name and password already checked by checkEntry. Questions (the name
    // exists: keep the better?) are asked about the table shown, before the lock is taken.
    RecordOutcome record(std::string_view name, std::string_view password, const SolveTime& time,
                         const std::function<bool()>& replaceAsked);
    // What went wrong with the file when record gave WriteFailed.
    const Message& failure() const { return failure_; }

    // How long a rewrite waits for another copy's: a rewrite takes well under a second.
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

private:
    std::filesystem::path path_;
    const PasswordHasher& hasher_;
    int number_ = 0;
    ResultsTable table_;
    Message failure_;
    std::chrono::milliseconds patience_{5000};
};

// The overall ranking: every table's entries with their place points, merged by sameName
// (points and times summed), sorted by points (stable, most first), at most ten players.
struct RankedPlayer {
    std::string name;
    long long points = 0;
    long long seconds = 0;
};
struct Ranking {
    bool ok = true; // false: a damaged table line or an unreadable file; no players then
    std::vector<RankedPlayer> players;
    int TopCount = 0; // one above the entries gathered, cut to 10
};
Ranking overallRanking(const std::filesystem::path& results);

// A stored name as text to show: its bytes when they are UTF-8, otherwise read as Windows-1251.
std::string displayName(std::string_view stored);

} // namespace vemora
