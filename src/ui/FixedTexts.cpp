// Texts the program shows in Russian whatever the player's language: the catalogue's entries
// marked RussianEverywhere (data/Texts.cpp), named as the windows ask for them.
#include "ui/FixedTexts.h"

#include "ui/Languages.h"

namespace vemora {

namespace {

Text catalogueId(FixedText id)
{
    switch (id) {
    case FixedText::NewPuzzleItem:
        return Text::NewPuzzleItem;
    case FixedText::AuthoringDone:
        return Text::AuthoringDone;
    case FixedText::PuzzleFileFilter:
        return Text::PuzzleFileFilter;
    case FixedText::AuthoringFileFilter:
        return Text::AuthoringFileFilter;
    case FixedText::ColourPuzzle:
        return Text::ColourPuzzle;
    case FixedText::ColourPuzzleTitle:
        return Text::ColourPuzzleTitle;
    case FixedText::AddedTitle:
        return Text::AddedTitle;
    case FixedText::LoadAnother:
        return Text::LoadAnother;
    case FixedText::Congratulation:
        return Text::Congratulation;
    case FixedText::SelectionConfirm:
        return Text::SelectionConfirmAtStart;
    case FixedText::SelectionCancel:
        return Text::SelectionCancelAtStart;
    case FixedText::SelectionLoad:
        return Text::SelectionLoadAtStart;
    case FixedText::SelectionLoadTip:
        return Text::SelectionLoadTipAtStart;
    case FixedText::SavedPuzzleFilter:
        return Text::SavedPuzzleFilter;
    case FixedText::LoadingCaption:
        return Text::LoadingCaptionAtStart;
    case FixedText::LoadingLabel:
        return Text::LoadingLabelAtStart;
    case FixedText::NewPuzzleCaption:
        return Text::NewPuzzleCaption;
    case FixedText::RowsPrompt:
        return Text::RowsPrompt;
    case FixedText::ColumnsPrompt:
        return Text::ColumnsPrompt;
    case FixedText::Create:
        return Text::NewPuzzleCreate;
    case FixedText::Cancel:
        return Text::NewPuzzleCancel;
    case FixedText::LoginCaption:
        return Text::LoginCaption;
    case FixedText::LoginInvitation:
        return Text::LoginInvitation;
    case FixedText::NameLabel:
        return Text::NameLabel;
    case FixedText::PasswordLabel:
        return Text::PasswordLabel;
    case FixedText::LoginOk:
        return Text::LoginOk;
    case FixedText::LoginCancel:
        return Text::LoginCancel;
    case FixedText::ForbiddenCharacters:
        return Text::ForbiddenCharacters;
    case FixedText::WrongPassword:
        return Text::WrongPassword;
    case FixedText::NameExists:
        return Text::NameExists;
    case FixedText::SolvedIn:
        return Text::SolvedIn;
    case FixedText::MinutesAnd:
        return Text::MinutesAnd;
    case FixedText::SecondsAfter:
        return Text::SecondsAfter;
    case FixedText::SecondsOnly:
        return Text::SecondsOnly;
    case FixedText::ResultsDamaged:
        return Text::ResultsDamaged;
    case FixedText::PrintQuestion:
        return Text::PrintQuestion;
    case FixedText::PrintFailed:
        return Text::PrintFailed;
    case FixedText::PrintTitle:
        return Text::PrintTitle;
    case FixedText::SysInfoUnavailable:
        return Text::SysInfoUnavailable;
    }
    return Text::Count;
}

} // namespace

QString fixedText(FixedText id)
{
    // Every language shows these words alike; the Russian slot names them.
    return uiText(catalogueId(id), 1);
}

QString solvedInText(int minutes, int seconds)
{
    return fixedText(FixedText::SolvedIn) +
           (minutes != 0 ? QString::number(minutes) + fixedText(FixedText::MinutesAnd) +
                               QString::number(seconds) + fixedText(FixedText::SecondsAfter)
                         : QString::number(seconds) + fixedText(FixedText::SecondsOnly));
}

} // namespace vemora
