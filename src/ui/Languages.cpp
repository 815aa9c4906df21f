// The windows' views of the text catalogue. The words and what a language outside the five gets are
// the catalogue's (data/Texts.cpp); here they are grouped as each window reads them. Only the
// selection prompt's face and place are layout of this file's own.
#include "ui/Languages.h"

#include <array>
#include <optional>

namespace vemora {

QString uiText(Text id, Language language)
{
    // A text the catalogue lacks for the language comes back as a null pointer and becomes an
    // empty string here, so the window shows nothing in its place.
    const char* text = textOf(id, language);
    return text ? QString::fromUtf8(text) : QString();
}

namespace {

// The catalogue treats None and every stray number alike, so slot 0 stands for all of them.
constexpr size_t slotOf(Language language)
{
    // The five languages keep their own numbers as slots. This is the index every view table below
    // is read with.
    return isLanguage(language) ? size_t(languageNumber(language)) : 0;
}

// Reads a view's texts in one language and notes whether any is missing there.
class Reader {
public:
    // Completeness starts true. Once a lookup or a requirement fails, it stays false for the rest
    // of the view.
    explicit Reader(Language language) : language_(language) {}
    QString operator()(Text id)
    {
        const char* text = textOf(id, language_);
        complete_ = complete_ && text != nullptr;
        return text ? QString::fromUtf8(text) : QString();
    }
    // A view may need more than texts in the language, as the selection prompt its layout.
    void require(bool present) { complete_ = complete_ && present; }
    Language language() const { return language_; }
    bool complete() const { return complete_; }

private:
    Language language_;
    bool complete_ = true;
};

// A view for every slot, built once; `make(Reader&)` gives the view.
template <class View, class Make> std::array<View, LanguageCount + 1> everySlot(Make make)
{
    // Slot k is built from languageFromNumber(k), slot 0 included, so every slot holds a view.
    // Texts missing in a slot are empty strings there.
    std::array<View, LanguageCount + 1> views;
    for (size_t slot = 0; slot < views.size(); ++slot) {
        Reader read{languageFromNumber(static_cast<int>(slot))};
        views[slot] = make(read);
    }
    return views;
}

// As everySlot, for a view that exists only where all its texts do.
template <class View, class Make> std::array<std::optional<View>, LanguageCount + 1> whereComplete(Make make)
{
    // The view is built in every slot but kept only where its Reader stayed complete. Elsewhere
    // the slot stays empty, and pick returns nullptr for it.
    std::array<std::optional<View>, LanguageCount + 1> views;
    for (size_t slot = 0; slot < views.size(); ++slot) {
        Reader read{languageFromNumber(static_cast<int>(slot))};
        View view = make(read);
        if (read.complete())
            views[slot] = std::move(view);
    }
    return views;
}

template <class View>
const View* pick(const std::array<std::optional<View>, LanguageCount + 1>& views, Language language)
{
    // A null pointer tells the caller that this language has no complete view.
    const std::optional<View>& view = views[slotOf(language)];
    return view ? &*view : nullptr;
}

// The selection prompt's face and left edge (pixels), for the five languages.
struct PromptLayout {
    const char* font;
    int left;
};
const PromptLayout* promptLayout(Language language)
{
    // Entry k-1 belongs to the language numbered k. A language outside the five has no layout, so
    // promptLayout returns nullptr for it.
    static const std::array<PromptLayout, LanguageCount> layouts{{
        {"Times New Roman cyr", 15},
        {"Times New Roman Cyr", 15},
        {"arial", 35},
        {"arial", 15},
        {"arial", 15},
    }};
    return isLanguage(language) ? &layouts[size_t(languageNumber(language) - 1)] : nullptr;
}

} // namespace

const Form4Texts& form4Texts(Language language)
{
    // Each view table is a function-local static: all slots are built on the first call and reused
    // afterwards. Because everySlot fills every slot, the returned reference always exists, with
    // missing texts showing as empty.
    static const auto views = everySlot<Form4Texts>([](Reader& t) {
        return Form4Texts{.caption = t(Text::LanguageDialogCaption), .check = t(Text::LanguageDialogCheck)};
    });
    return views[slotOf(language)];
}

Language flagLanguage(int index)
{
    // The index order matches flagPicture's buttons, USA first. An index outside 0..4 falls back
    // to English.
    static const Language languages[] = {Language::English, Language::Russian, Language::Ukrainian,
                                         Language::French, Language::German};
    return index >= 0 && index < 5 ? languages[index] : Language::English;
}

const KrosRunTexts* krosRunTexts(Language language)
{
    static const auto views = whereComplete<KrosRunTexts>([](Reader& t) {
        const PromptLayout* layout = promptLayout(t.language());
        // Requiring the layout makes the whole selection view absent where the language has no
        // prompt face and left edge, even when all its texts exist. The empty font and zero left
        // edge then only fill a view that is discarded.
        t.require(layout != nullptr);
        return KrosRunTexts{.confirm = t(Text::SelectionConfirm),
                            .cancel = t(Text::SelectionCancel),
                            .load = t(Text::SelectionLoad),
                            .loadTip = t(Text::SelectionLoadTip),
                            .promptFont = layout ? layout->font : "",
                            .promptFirst = t(Text::PuzzleNumberPrompt),
                            .promptLeft = layout ? layout->left : 0,
                            .helpFile = t(Text::HelpFile)};
    });
    return pick(views, language);
}

QString outOfRangeText(Language language)
{
    return uiText(Text::PuzzleOutOfRange, language);
}

const Form2Texts* form2Texts(Language language)
{
    static const auto views = whereComplete<Form2Texts>([](Reader& t) {
        // The loading window's view exists only where both its caption and its label do.
        return Form2Texts{.caption = t(Text::LoadingCaption), .label = t(Text::LoadingLabel)};
    });
    return pick(views, language);
}

const Form1Texts* form1Texts(Language language)
{
    // The main window's view needs every menu item, both tooltips and the caption. One missing
    // entry leaves the language with no view at all.
    static const auto views = whereComplete<Form1Texts>([](Reader& t) {
        return Form1Texts{.mf = t(Text::MenuFile),
                          .mL = t(Text::MenuLoad),
                          .ms1 = t(Text::MenuSave),
                          .ms2 = t(Text::MenuSaveAs),
                          .print1 = t(Text::MenuPrint),
                          .printf = t(Text::MenuPrintPure),
                          .printft = t(Text::MenuPrintCurrent),
                          .printfr = t(Text::MenuPrintSolved),
                          .mq = t(Text::MenuQuit),
                          .mser = t(Text::MenuOption),
                          .mundo = t(Text::MenuUndo),
                          .sss = t(Text::MenuCoordinates),
                          .mxya = t(Text::MenuAbsolute),
                          .mxyo = t(Text::MenuRelative),
                          .mtop = t(Text::MenuTop10),
                          .mnleng = t(Text::MenuLanguage),
                          .mld = t(Text::MenuStartDialog),
                          .mh = t(Text::MenuHelp),
                          .hm1 = t(Text::MenuHelpItem),
                          .mh2 = t(Text::MenuAbout),
                          .F1Tip = t(Text::LoadButtonTip),
                          .c2Tip = t(Text::SaveButtonTip),
                          .caption = t(Text::MainCaption)};
    });
    return pick(views, language);
}

const Form3Texts& form3Texts(Language language)
{
    // Built with everySlot, so the results window always gets its texts, empty where the catalogue
    // has none.
    static const auto views = everySlot<Form3Texts>([](Reader& t) {
        return Form3Texts{.caption = t(Text::ResultsCaption),
                          .names = t(Text::ResultsNames),
                          .times = t(Text::ResultsTimes),
                          .points = t(Text::ResultsPoints),
                          .puzzle = t(Text::ResultsPuzzle)};
    });
    return views[slotOf(language)];
}

QString zoomCaption(Language language)
{
    return uiText(Text::MenuZoom, language);
}

QString fitToScreenCaption(Language language)
{
    return uiText(Text::MenuFitToScreen, language);
}

const PlayAidTexts& playAidTexts(Language language)
{
    static const auto views = everySlot<PlayAidTexts>([](Reader& t) {
        // Both the hint and the random-puzzle dialog read this one view whether it is complete or
        // not. Its randomTitle is the pattern that randomPuzzleCaption fills in.
        return PlayAidTexts{.hint = t(Text::MenuHint),
                            .hintConfirm = t(Text::HintConfirm),
                            .random = t(Text::MenuRandom),
                            .randomCaption = t(Text::RandomCaption),
                            .size = t(Text::RandomSize),
                            .rows = t(Text::RandomRows),
                            .cols = t(Text::RandomColumns),
                            .inks = t(Text::RandomInks),
                            .blackAndWhite = t(Text::RandomBlackAndWhite),
                            .colour = t(Text::RandomColour),
                            .difficulty = t(Text::RandomDifficulty),
                            .lineLogic = t(Text::RandomLineLogic),
                            .deeper = t(Text::RandomDeeper),
                            .seed = t(Text::RandomSeed),
                            .ok = t(Text::RandomOk),
                            .cancel = t(Text::RandomCancel),
                            .randomTitle = t(Text::RandomTitle),
                            .generating = t(Text::RandomGenerating),
                            .generateFailed = t(Text::RandomFailed)};
    });
    return views[slotOf(language)];
}

QString randomPuzzleCaption(Language language, int rows, int cols)
{
    // QString::arg fills the lowest-numbered placeholder first. For rows 15 and cols 20, the
    // title's %1 becomes 15 and %2 becomes 20.
    return playAidTexts(language).randomTitle.arg(rows).arg(cols);
}

QString savePdfCaption(Language language)
{
    return uiText(Text::MenuSavePdf, language);
}

QString pdfFilter(Language language)
{
    return uiText(Text::PdfFilter, language);
}

QString menuHelpFile(Language language)
{
    // This is the same catalogue entry the selection view reads as helpFile, here without its
    // completeness test.
    return uiText(Text::HelpFile, language);
}

QString languageItemCaption(Language language)
{
    return uiText(Text::LanguageName, language);
}

QString saveTitle(Language language)
{
    return uiText(Text::SavedCaption, language);
}

const CreditTexts* creditTexts(Language language)
{
    // Credits exist only in languages that have all three parts: production, surname and first
    // name.
    static const auto views = whereComplete<CreditTexts>([](Reader& t) {
        return CreditTexts{.production = t(Text::CreditProduction),
                           .surname = t(Text::CreditSurname),
                           .firstName = t(Text::CreditFirstName)};
    });
    return pick(views, language);
}

const MagazineTexts* magazineTexts(Language language)
{
    static const auto views = whereComplete<MagazineTexts>([](Reader& t) {
        return MagazineTexts{.first = t(Text::MagazineFirst), .second = t(Text::MagazineSecond)};
    });
    return pick(views, language);
}

QString magazineName()
{
    // The magazine's name is read in Russian whatever the player's language.
    return uiText(Text::MagazineName, Language::Russian);
}

const AdvertTexts* advertTexts(Language language)
{
    static const auto views = whereComplete<AdvertTexts>([](Reader& t) {
        return AdvertTexts{
            .line1 = t(Text::AdvertLine1), .line2 = t(Text::AdvertLine2), .line3 = t(Text::AdvertLine3)};
    });
    return pick(views, language);
}

const AboutTexts* aboutTexts(Language language)
{
    static const auto views = whereComplete<AboutTexts>([](Reader& t) {
        // The About box's view is kept only where all six texts exist, the unknown-author line
        // included.
        return AboutTexts{.caption = t(Text::AboutCaption),
                          .title = t(Text::AboutTitle),
                          .versionPrefix = t(Text::AboutVersion),
                          .description = t(Text::AboutDescription),
                          .authorOfFirst = t(Text::AboutAuthorOfFirst),
                          .authorUnknown = t(Text::AboutAuthorUnknown)};
    });
    return pick(views, language);
}

QString missingHelpText(Language language, const QString& path)
{
    // The path replaces the text's lowest-numbered placeholder.
    return uiText(Text::MissingHelpFile, language).arg(path);
}

QString makerWebAddress()
{
    // The address comes from the VEMORA_WEB_ADDRESS macro at build time. QStringLiteral requires
    // that macro to expand to a string literal.
    return QStringLiteral(VEMORA_WEB_ADDRESS);
}

} // namespace vemora
