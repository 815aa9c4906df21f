// The sentences of hints, put together from the catalogue's pieces (data/Texts.cpp). A hint names
// cells by their numbers along a line and their colours, so every language has a form for one cell
// and for several, with its colour words agreeing.
#include "data/HintTexts.h"

#include "data/Messages.h"
#include "data/Texts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vemora {

namespace {

using solver::Hint;
using solver::HintKind;

// Black, red, yellow, green, blue, empty.
using Colours = std::array<const char*, 6>;

// One language's pieces, as data/Texts.h describes them under Text::Hint....
struct Words {
    // The row and column forms take the line number as %1, the cell forms take the cell ranges as
    // %1 and a colour word as %2, and each Colours table is indexed by colourIndex.
    const char *row, *column, *cellOne, *cellsMany;
    Colours oneColour, manyColour, mustColour, colourName;
    const char *lastJoin, *orJoin;
    const char *lineComplete, *exactFit, *exactFitOne, *overlapOne, *overlapMany, *unreachable, *deduction;
    const char *wrongMark, *crossing, *stalled, *solved;
};

// Looks the six ids up in the order given, so entry i of the result matches index i of
// colourIndex: black, red, yellow, green, blue, empty.
Colours colours(const std::array<Text, 6>& ids, Language language)
{
    Colours out{};
    for (size_t i = 0; i < ids.size(); ++i)
        out[i] = textOf(ids[i], language);
    return out;
}

// Looks up every piece of the language for each hint; the braces are aggregate initialisation, so
// their order must follow the field order of Words.
Words wordsFor(Language language)
{
    const auto t = [language](Text id) { return textOf(id, language); };
    return {
        t(Text::HintRow),
        t(Text::HintColumn),
        t(Text::HintCellOne),
        t(Text::HintCellsMany),
        colours({Text::HintOneBlack, Text::HintOneRed, Text::HintOneYellow, Text::HintOneGreen,
                 Text::HintOneBlue, Text::HintOneEmpty},
                language),
        colours({Text::HintManyBlack, Text::HintManyRed, Text::HintManyYellow, Text::HintManyGreen,
                 Text::HintManyBlue, Text::HintManyEmpty},
                language),
        colours({Text::HintMustBlack, Text::HintMustRed, Text::HintMustYellow, Text::HintMustGreen,
                 Text::HintMustBlue, Text::HintMustEmpty},
                language),
        colours({Text::HintNameBlack, Text::HintNameRed, Text::HintNameYellow, Text::HintNameGreen,
                 Text::HintNameBlue, Text::HintNameEmpty},
                language),
        t(Text::HintLastJoin),
        t(Text::HintOrJoin),
        t(Text::HintLineComplete),
        t(Text::HintExactFit),
        t(Text::HintExactFitOne),
        t(Text::HintOverlapOne),
        t(Text::HintOverlapMany),
        t(Text::HintUnreachable),
        t(Text::HintDeduction),
        t(Text::HintWrongMark),
        t(Text::HintCrossing),
        t(Text::HintStalled),
        t(Text::HintSolved),
    };
}

// Index into the colour tables: black, red, yellow, green, blue, then empty for every empty code.
size_t colourIndex(uint8_t code)
{
    if (code == Cell::Black)
        return 0;
    // Red to Blue map to code - 1, so these codes must be consecutive and sit one above their
    // table index; any other code, black aside, falls through to empty.
    if (code >= Cell::Red && code <= Cell::Blue)
        return static_cast<size_t>(code - 1);
    return 5;
}

// Puts ", " between items and `last` before the final one: {a, b, c} gives "a, b" + last + "c",
// two items give "a" + last + "b", one item stands alone, none give "".
std::string joined(const std::vector<std::string>& items, const char* last)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? last : ", ";
        out += items[i];
    }
    return out;
}

// "3 1 4" in black and white; with the colour named after each run when the line has colour.
std::string clueText(const solver::LineClue& clue, const Words& w)
{
    // A single non-black run makes the whole line coloured, so every run is then named, black ones
    // included.
    bool colour = false;
    for (const solver::ClueRun& run : clue)
        colour = colour || run.code != Cell::Black;
    std::string out;
    for (const solver::ClueRun& run : clue) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(run.length);
        if (colour)
            out += std::string(" (") + w.colourName[colourIndex(run.code)] + ")";
    }
    // An empty clue reads as "0".
    return out.empty() ? "0" : out;
}

// What a line settles, colour by colour in the order the colours first appear, empty last.
std::string settledText(const std::vector<solver::LineCell>& cells, const Words& w)
{
    // Collects colour indices in order of first appearance, skipping empty: red at 3, black at 5
    // and empty at 1 give the order red, black, empty.
    std::vector<size_t> order;
    for (const solver::LineCell& cell : cells) {
        const size_t colour = colourIndex(cell.code);
        if (colour != 5 && std::find(order.begin(), order.end(), colour) == order.end())
            order.push_back(colour);
    }
    // Empty is added only after the scan, so its cells are always named last.
    order.push_back(5);
    std::vector<std::string> parts;
    for (size_t colour : order) {
        std::vector<int> positions;
        for (const solver::LineCell& cell : cells)
            if (colourIndex(cell.code) == colour)
                positions.push_back(cell.position);
        // A colour without settled cells, such as empty in a fully coloured line, adds no part.
        if (positions.empty())
            continue;
        // One cell picks both the singular sentence form and the singular colour word; more cells
        // pick the plural pair.
        const bool one = positions.size() == 1;
        parts.push_back(
            substituteArguments(one ? w.cellOne : w.cellsMany,
                                {cellRanges(positions), one ? w.oneColour[colour] : w.manyColour[colour]}));
    }
    return joined(parts, w.lastJoin);
}

// Names the allowed colours in a fixed order (black, red, yellow, green, blue, then empty),
// whatever order the mask bits come in, and joins them with the "or" word.
std::string allowedText(solver::Mask allows, const Words& w)
{
    std::vector<std::string> names;
    for (uint8_t code : {Cell::Black, Cell::Red, Cell::Yellow, Cell::Green, Cell::Blue})
        if (allows & solver::bitOf(code))
            names.push_back(w.colourName[colourIndex(code)]);
    if (allows & solver::EmptyBit)
        names.push_back(w.colourName[5]);
    return joined(names, w.orJoin);
}

} // namespace

std::string cellRanges(const std::vector<int>& positions)
{
    std::string out;
    // Only a run of neighbours in ascending order merges: {3, 4, 5, 8} gives "3–5, 8", and {5, 4}
    // gives "5, 4". Each step starts at i and walks j to the run's end.
    for (size_t i = 0; i < positions.size();) {
        size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        out += std::to_string(positions[i]);
        // A run of two or more cells is written with an en dash between its first and last number.
        if (j > i)
            out += "–" + std::to_string(positions[j]);
        i = j + 1;
    }
    return out;
}

std::string hintText(const Hint& hint, Language language)
{
    const Words w = wordsFor(language);
    const std::string row = std::to_string(hint.at.row), col = std::to_string(hint.at.col);
    // Kinds about a single cell return straight from the switch; line kinds only pick their
    // template here and share the substitution at the end.
    const char* lineText = nullptr;
    switch (hint.kind) {
    case HintKind::Solved:
        return w.solved;
    case HintKind::WrongMark:
        return substituteArguments(w.wrongMark, {row, col, w.mustColour[colourIndex(hint.marked)]});
    case HintKind::Crossing:
        return substituteArguments(w.crossing,
                                   {row, allowedText(hint.rowAllows, w), col, allowedText(hint.colAllows, w),
                                    w.mustColour[colourIndex(hint.code)]});
    case HintKind::Stalled:
        return substituteArguments(w.stalled, {row, col, w.oneColour[colourIndex(hint.code)]});
    case HintKind::LineComplete:
        lineText = w.lineComplete;
        break;
    case HintKind::ExactFit:
        // A clue of one run takes the singular form of the sentence.
        lineText = hint.clue.size() == 1 ? w.exactFitOne : w.exactFit;
        break;
    case HintKind::Overlap:
        lineText = hint.clue.size() == 1 ? w.overlapOne : w.overlapMany;
        break;
    case HintKind::Unreachable:
        lineText = w.unreachable;
        break;
    case HintKind::Deduction:
        lineText = w.deduction;
        break;
    }
    // Every line template gets the same four arguments: %1 the row or column name with its number,
    // %2 the clue, %3 the line length and %4 the settled cells; a template may leave any of them
    // out.
    return substituteArguments(
        lineText, {substituteArguments(hint.row ? w.row : w.column, {std::to_string(hint.line)}),
                   clueText(hint.clue, w), std::to_string(hint.length), settledText(hint.cells, w)});
}

} // namespace vemora
