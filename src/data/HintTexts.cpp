// The words of hints in the five languages. A hint names cells by their numbers along a line and
// their colours, so every language has a form for one cell and for several, with its colour
// words agreeing.
#include "data/HintTexts.h"

#include "data/Messages.h"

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

struct Words {
    const char* row;       // "Row %1"
    const char* column;    // "Column %1"
    const char* cellOne;   // %1 the cell, %2 its colour (oneColour)
    const char* cellsMany; // %1 the cells, %2 their colour (manyColour)
    Colours oneColour;     // said of one cell: "is black"
    Colours manyColour;    // said of several: "are black"
    Colours mustColour;    // after "must (not) be": Russian and Ukrainian want another case
    Colours colourName;    // in a clue and in a list of what a line allows
    const char* lastJoin;  // before the last item of a list
    const char* orJoin;
    // %1 the line, %2 its clue, %3 its length, %4 what it settles.
    const char* lineComplete;
    const char* exactFit;
    const char* exactFitOne; // a single run as long as the line
    const char* overlapOne;
    const char* overlapMany;
    const char* unreachable;
    const char* deduction;
    // %1 row, %2 column, %3 the colour (mustColour) the mark should not have.
    const char* wrongMark;
    // %1 row, %2 what the row allows, %3 column, %4 what the column allows, %5 the colour
    // (mustColour).
    const char* crossing;
    // %1 row, %2 column, %3 the colour (oneColour).
    const char* stalled;
    const char* solved;
};

const Words Russian{
    "Строка %1",
    "Столбец %1",
    "клетка %1 — %2",
    "клетки %1 — %2",
    {"чёрная", "красная", "жёлтая", "зелёная", "синяя", "пустая"},
    {"чёрные", "красные", "жёлтые", "зелёные", "синие", "пустые"},
    {"чёрной", "красной", "жёлтой", "зелёной", "синей", "пустой"},
    {"чёрный", "красный", "жёлтый", "зелёный", "синий", "пусто"},
    " и ",
    " или ",
    "%1, подсказка %2: все отрезки уже отмечены, поэтому %4.",
    "%1, подсказка %2, длина %3: отрезки с промежутками заполняют линию целиком, поэтому %4.",
    "%1, подсказка %2, длина %3: отрезок занимает всю линию, поэтому %4.",
    "%1, подсказка %2, длина %3: при любом положении отрезка %4.",
    "%1, подсказка %2, длина %3: сдвинутые к одному и к другому краю, отрезки перекрываются, поэтому "
    "%4.",
    "%1, подсказка %2: ни одно положение отрезков, согласное с отмеченными клетками, туда не достаёт, "
    "поэтому %4.",
    "%1, подсказка %2: с учётом отмеченных клеток все положения отрезков сходятся в одном: %4.",
    "Строка %1, столбец %2: эта клетка не должна быть %3.",
    "Строка %1 допускает здесь только %2, столбец %3 — только %4. Обоим подходит одно: клетка должна "
    "быть %5.",
    "Сейчас ни одна линия сама по себе не решает новых клеток: здесь нужно рассуждать шире. По "
    "рисунку: строка %1, столбец %2 — %3.",
    "Все клетки верны: головоломка решена.",
};

const Words Ukrainian{
    "Рядок %1",
    "Стовпець %1",
    "клітинка %1 — %2",
    "клітинки %1 — %2",
    {"чорна", "червона", "жовта", "зелена", "синя", "порожня"},
    {"чорні", "червоні", "жовті", "зелені", "сині", "порожні"},
    {"чорною", "червоною", "жовтою", "зеленою", "синьою", "порожньою"},
    {"чорний", "червоний", "жовтий", "зелений", "синій", "порожньо"},
    " і ",
    " або ",
    "%1, підказка %2: усі відрізки вже позначено, тому %4.",
    "%1, підказка %2, довжина %3: відрізки з проміжками заповнюють лінію повністю, тому %4.",
    "%1, підказка %2, довжина %3: відрізок займає всю лінію, тому %4.",
    "%1, підказка %2, довжина %3: за будь-якого положення відрізка %4.",
    "%1, підказка %2, довжина %3: зсунуті до одного й до іншого краю, відрізки перекриваються, тому %4.",
    "%1, підказка %2: жодне положення відрізків, узгоджене з позначеними клітинками, туди не сягає, "
    "тому %4.",
    "%1, підказка %2: з урахуванням позначених клітинок усі положення відрізків сходяться в одному: %4.",
    "Рядок %1, стовпець %2: ця клітинка не повинна бути %3.",
    "Рядок %1 допускає тут лише %2, стовпець %3 — лише %4. Обом підходить одне: клітинка має бути %5.",
    "Зараз жодна лінія сама по собі не вирішує нових клітинок: тут треба міркувати ширше. За "
    "малюнком: рядок %1, стовпець %2 — %3.",
    "Усі клітинки правильні: головоломку розв'язано.",
};

const Words English{
    "Row %1",
    "Column %1",
    "cell %1 is %2",
    "cells %1 are %2",
    {"black", "red", "yellow", "green", "blue", "empty"},
    {"black", "red", "yellow", "green", "blue", "empty"},
    {"black", "red", "yellow", "green", "blue", "empty"},
    {"black", "red", "yellow", "green", "blue", "empty"},
    " and ",
    " or ",
    "%1, clue %2: every run is already marked, so %4.",
    "%1, clue %2 in %3 cells: the runs with their gaps fill the line exactly, so %4.",
    "%1, clue %2 in %3 cells: the run fills the whole line, so %4.",
    "%1, clue %2 in %3 cells: %4 whatever the position of the run.",
    "%1, clue %2 in %3 cells: pushed to one end and then to the other, the runs overlap, so %4.",
    "%1, clue %2: no placement of the runs that fits the marked cells reaches there, so %4.",
    "%1, clue %2: with the cells already marked, every placement of the runs agrees: %4.",
    "Row %1, column %2 should not be %3.",
    "Row %1 allows only %2 here, and column %3 only %4. One thing fits both: the cell must be %5.",
    "No line alone settles another cell now: this step needs reasoning across lines. From the "
    "picture: row %1, column %2 is %3.",
    "Every cell is right: the puzzle is solved.",
};

const Words French{
    "Ligne %1",
    "Colonne %1",
    "la case %1 est %2",
    "les cases %1 sont %2",
    {"noire", "rouge", "jaune", "verte", "bleue", "vide"},
    {"noires", "rouges", "jaunes", "vertes", "bleues", "vides"},
    {"noire", "rouge", "jaune", "verte", "bleue", "vide"},
    {"noir", "rouge", "jaune", "vert", "bleu", "vide"},
    " et ",
    " ou ",
    "%1, indice %2 : tous les blocs sont déjà marqués, donc %4.",
    "%1, indice %2 sur %3 cases : les blocs et leurs espaces remplissent exactement la ligne, donc %4.",
    "%1, indice %2 sur %3 cases : le bloc occupe toute la ligne, donc %4.",
    "%1, indice %2 sur %3 cases : quelle que soit la position du bloc, %4.",
    "%1, indice %2 sur %3 cases : poussés vers un bout puis vers l'autre, les blocs se chevauchent, "
    "donc %4.",
    "%1, indice %2 : aucune position des blocs compatible avec les cases marquées n'y arrive, donc %4.",
    "%1, indice %2 : compte tenu des cases marquées, toutes les positions des blocs s'accordent : %4.",
    "Ligne %1, colonne %2 : cette case ne doit pas être %3.",
    "La ligne %1 n'admet ici que %2, et la colonne %3 que %4. Une seule chose convient aux deux : la "
    "case doit être %5.",
    "Aucune ligne seule ne décide d'une autre case pour l'instant : il faut raisonner sur plusieurs "
    "lignes. D'après l'image, la case ligne %1, colonne %2 est %3.",
    "Toutes les cases sont justes : le casse-tête est résolu.",
};

const Words German{
    "Zeile %1",
    "Spalte %1",
    "Feld %1 ist %2",
    "Felder %1 sind %2",
    {"schwarz", "rot", "gelb", "grün", "blau", "leer"},
    {"schwarz", "rot", "gelb", "grün", "blau", "leer"},
    {"schwarz", "rot", "gelb", "grün", "blau", "leer"},
    {"schwarz", "rot", "gelb", "grün", "blau", "leer"},
    " und ",
    " oder ",
    "%1, Hinweis %2: alle Blöcke sind schon markiert, daher gilt: %4.",
    "%1, Hinweis %2 in %3 Feldern: die Blöcke mit ihren Lücken füllen die Linie genau, daher gilt: %4.",
    "%1, Hinweis %2 in %3 Feldern: der Block füllt die ganze Linie, daher gilt: %4.",
    "%1, Hinweis %2 in %3 Feldern: %4, wo auch immer der Block liegt.",
    "%1, Hinweis %2 in %3 Feldern: an das eine und das andere Ende geschoben, überlappen sich die "
    "Blöcke, daher gilt: %4.",
    "%1, Hinweis %2: keine zu den markierten Feldern passende Lage der Blöcke reicht dorthin, daher "
    "gilt: %4.",
    "%1, Hinweis %2: mit den markierten Feldern stimmen alle Lagen der Blöcke überein: %4.",
    "Zeile %1, Spalte %2 sollte nicht %3 sein.",
    "Zeile %1 erlaubt hier nur %2, Spalte %3 nur %4. Beiden passt nur eines: das Feld muss %5 sein.",
    "Keine Linie allein entscheidet gerade ein weiteres Feld: hier muss man über mehrere Linien "
    "denken. Laut Bild ist Zeile %1, Spalte %2 %3.",
    "Alle Felder stimmen: das Rätsel ist gelöst.",
};

const Words& wordsFor(int language)
{
    switch (language) {
    case 1:
        return Russian;
    case 2:
        return Ukrainian;
    case 4:
        return French;
    case 5:
        return German;
    default:
        return English;
    }
}

// Index into the colour tables: black, red, yellow, green, blue, then empty for every empty code.
size_t colourIndex(uint8_t code)
{
    if (code == Cell::Black)
        return 0;
    if (code >= Cell::Red && code <= Cell::Blue)
        return static_cast<size_t>(code - 1);
    return 5;
}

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
    return out.empty() ? "0" : out;
}

// What a line settles, colour by colour in the order the colours first appear, empty last.
std::string settledText(const std::vector<solver::LineCell>& cells, const Words& w)
{
    std::vector<size_t> order;
    for (const solver::LineCell& cell : cells) {
        const size_t colour = colourIndex(cell.code);
        if (colour != 5 && std::find(order.begin(), order.end(), colour) == order.end())
            order.push_back(colour);
    }
    order.push_back(5);
    std::vector<std::string> parts;
    for (size_t colour : order) {
        std::vector<int> positions;
        for (const solver::LineCell& cell : cells)
            if (colourIndex(cell.code) == colour)
                positions.push_back(cell.position);
        if (positions.empty())
            continue;
        const bool one = positions.size() == 1;
        parts.push_back(
            substituteArguments(one ? w.cellOne : w.cellsMany,
                                {cellRanges(positions), one ? w.oneColour[colour] : w.manyColour[colour]}));
    }
    return joined(parts, w.lastJoin);
}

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
    for (size_t i = 0; i < positions.size();) {
        size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        out += std::to_string(positions[i]);
        if (j > i)
            out += "–" + std::to_string(positions[j]);
        i = j + 1;
    }
    return out;
}

std::string hintText(const Hint& hint, int language)
{
    const Words& w = wordsFor(language);
    const std::string row = std::to_string(hint.at.row), col = std::to_string(hint.at.col);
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
    return substituteArguments(
        lineText, {substituteArguments(hint.row ? w.row : w.column, {std::to_string(hint.line)}),
                   clueText(hint.clue, w), std::to_string(hint.length), settledText(hint.cells, w)});
}

} // namespace vemora
