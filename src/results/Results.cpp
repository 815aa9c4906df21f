// A results table in memory: time texts, sorting, and the recording of a new time.
#include "results/Results.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "results/FileReplace.h"
#include "results/ResultsFormat.h"
#include "state/GameRules.h"

namespace vemora {

namespace {

constexpr int PlacePoints[TablePlaces] = {15, 11, 9, 7, 6, 5, 4, 3, 2, 1};

// Reads one to `maxDigits` decimal digits.
bool readDigits(std::string_view s, size_t maxDigits, long long& value)
{
    if (s.empty() || s.size() > maxDigits)
        return false;
    value = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

// An entry whose time cannot be read sorts after every readable one.
long long sortSeconds(const Entry& entry)
{
    long long seconds = 0;
    return timeSeconds(entry.time, seconds) ? seconds : LLONG_MAX;
}

bool holdsForbidden(std::string_view s)
{
    return s.find_first_of("{|}") != std::string_view::npos;
}

} // namespace

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool timeParts(std::string_view text, long long& minutes, long long& seconds)
{
    // Blanks may stand anywhere; at most nine minute digits and two of seconds keep the sum small.
    char compact[16];
    size_t length = 0;
    for (char ch : text) {
        if (ch == ' ')
            continue;
        if (length == sizeof compact)
            return false;
        compact[length++] = ch;
    }
    const std::string_view s(compact, length);
    const size_t colon = s.find(':');
    if (colon == std::string_view::npos)
        return false;
    return readDigits(s.substr(0, colon), 9, minutes) && readDigits(s.substr(colon + 1), 2, seconds);
}

int ResultsTable::filled() const
{
    return static_cast<int>(
        std::count_if(slot.begin(), slot.end(), [](const Entry& e) { return !e.empty(); }));
}

int placePoints(int place)
{
    return place >= 1 && place <= TablePlaces ? PlacePoints[place - 1] : 0;
}

bool timeSeconds(std::string_view text, long long& seconds)
{
    long long minutes = 0;
    long long rest = 0;
    if (!timeParts(text, minutes, rest))
        return false;
    seconds = minutes * 60 + rest;
    return true;
}

void SortTop(ResultsTable& table)
{
    auto& slots = table.slot;
    // Filled slots first, in their order, so that the passes below see one run of them.
    std::stable_partition(slots.begin(), slots.end(), [](const Entry& e) { return !e.empty(); });
    // Bubble passes: a slot moves up only past a strictly slower one, so equal times keep order.
    for (int p = TablePlaces - 2; p >= 0; --p) {
        bool swapped = false;
        for (int j = 0; j <= p; ++j) {
            if (slots[j + 1].empty())
                break;
            if (sortSeconds(slots[j + 1]) < sortSeconds(slots[j])) {
                std::swap(slots[j], slots[j + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

bool passwordMatches(const PasswordHasher& hasher, std::string_view stored, std::string_view typed)
{
    typed = trimBlanks(typed);
    if (hasher.isHashed(stored))
        return hasher.verify(stored, typed);
    return trimBlanks(stored) == typed;
}

SolveTime solveTime(double startTime, double now)
{
    if (now < startTime)
        now += 86400; // midnight has passed since the start
    // Times of day keep this within two days, but a saved game carries its seconds across
    // sessions: anything longer (or no number at all) is held to what a table keeps.
    constexpr auto Longest = static_cast<double>(LongestSolveSeconds);
    double elapsed = now - startTime;
    if (!(elapsed >= 0))
        elapsed = 0;
    if (elapsed > Longest)
        elapsed = Longest;
    SolveTime time;
    time.elapsed = elapsed;
    time.minutes = static_cast<int>(std::floor(elapsed / 60));
    time.seconds = static_cast<int>(std::floor(elapsed - time.minutes * 60.0));
    return time;
}

bool entersTable(const ResultsTable& table, double elapsed)
{
    const Entry& last = table.slot[TablePlaces - 1];
    if (last.empty())
        return true;
    long long seconds = 0;
    if (!timeSeconds(last.time, seconds))
        return true; // a place 10 without a time is no time to beat
    return elapsed <= static_cast<double>(seconds);
}

EntryCheck checkEntry(std::string_view name, std::string_view password)
{
    if (name.empty() || password.empty())
        return EntryCheck::Empty;
    if (holdsForbidden(trimBlanks(name)) || holdsForbidden(trimBlanks(password)))
        return EntryCheck::Forbidden;
    return EntryCheck::Ok;
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimBlanks(a);
    b = trimBlanks(b);
    return a == b || displayName(a) == displayName(b);
}

PlaceOutcome placeResult(ResultsTable& table, std::string_view name, std::string_view password,
                         const SolveTime& time, const PasswordHasher& hasher,
                         const std::function<bool()>& replaceAsked)
{
    const std::string_view wanted = trimBlanks(name);
    const std::string_view typed = trimBlanks(password);
    const std::string text = timeText(static_cast<long long>(time.minutes) * 60 + time.seconds);

    for (Entry& entry : table.slot) {
        if (entry.empty() || !sameName(entry.name, wanted))
            continue;
        if (!passwordMatches(hasher, entry.password, typed))
            return PlaceOutcome::WrongPassword;
        if (!replaceAsked || !replaceAsked())
            return PlaceOutcome::Declined;
        long long minutes = 0;
        long long seconds = 0;
        if (timeParts(entry.time, minutes, seconds) &&
            (time.minutes > minutes || (time.minutes == minutes && time.seconds > seconds)))
            return PlaceOutcome::StoredIsBetter;
        // The same time is written again too; the stored password stays as it is, and the name
        // is written as typed now, in UTF-8.
        entry.name = std::string(wanted);
        entry.time = text;
        SortTop(table);
        return PlaceOutcome::Placed;
    }

    std::string stored = hasher.hash(typed);
    if (!hasher.isHashed(stored) || holdsForbidden(stored))
        return PlaceOutcome::HashFailed;
    auto slot = std::find_if(table.slot.begin(), table.slot.end(), [](const Entry& e) { return e.empty(); });
    if (slot == table.slot.end())
        slot = table.slot.end() - 1; // the new time is not slower than place 10's, which it takes
    *slot = Entry{std::string(wanted), std::move(stored), text};
    SortTop(table);
    return PlaceOutcome::Placed;
}

// ---- ResultsSession ----

namespace {

bool holdsName(const ResultsTable& table, std::string_view name)
{
    return std::any_of(table.slot.begin(), table.slot.end(),
                       [&](const Entry& e) { return !e.empty() && sameName(e.name, name); });
}

// What a placement that wrote nothing tells the session's caller.
RecordOutcome recordOutcome(PlaceOutcome outcome)
{
    switch (outcome) {
    case PlaceOutcome::WrongPassword:
        return RecordOutcome::WrongPassword;
    case PlaceOutcome::Declined:
        return RecordOutcome::Declined;
    case PlaceOutcome::StoredIsBetter:
        return RecordOutcome::StoredIsBetter;
    case PlaceOutcome::HashFailed:
        return RecordOutcome::HashFailed;
    case PlaceOutcome::Placed:
        break;
    }
    return RecordOutcome::Recorded;
}

} // namespace

ResultsSession::ResultsSession(std::filesystem::path results, const PasswordHasher& hasher)
    : path_(std::move(results)), hasher_(hasher)
{
}

std::string ResultsSession::puzzleId() const
{
    return "tolv" + std::to_string(number_);
}

TableStatus ResultsSession::load(int number)
{
    number_ = number;
    TableRead read = readTable(path_, number);
    table_ = read.table;
    return read.status;
}

RecordOutcome ResultsSession::record(std::string_view name, std::string_view password, const SolveTime& time,
                                     const std::function<bool()>& replaceAsked)
{
    failure_ = {};
    // The player answers about the table on the screen, and never while other copies wait.
    if (holdsName(table_, name)) {
        ResultsTable shown = table_;
        const PlaceOutcome asked = placeResult(shown, name, password, time, hasher_, replaceAsked);
        if (asked != PlaceOutcome::Placed)
            return recordOutcome(asked);
    }

    FileLock lock(lockFileFor(path_));
    if (!lock.acquire(patience_)) {
        failure_ = {MessageId::WriteFailed, {path_.string()}};
        return RecordOutcome::WriteFailed;
    }
    // The file as it is now, with what other copies recorded since the table was shown.
    const TableRead now = readTable(path_, number_);
    if (now.status == TableStatus::Damaged)
        return RecordOutcome::Damaged;
    ResultsTable fresh = now.table;
    if (!holdsName(fresh, name) && !entersTable(fresh, time.elapsed))
        return RecordOutcome::NoLongerEnters;
    // Asked already about the table shown; a name another copy added meanwhile under the same
    // password is this player's, whose better time is kept.
    const PlaceOutcome placed = placeResult(fresh, name, password, time, hasher_, [] { return true; });
    if (placed == PlaceOutcome::StoredIsBetter)
        table_ = fresh;
    if (placed != PlaceOutcome::Placed)
        return recordOutcome(placed);
    const SaveTopResult saved = SaveTop(path_, fresh, puzzleId(), hasher_);
    if (!saved.ok) {
        failure_ = saved.message;
        return RecordOutcome::WriteFailed;
    }
    table_ = fresh;
    return RecordOutcome::Recorded;
}

} // namespace vemora
