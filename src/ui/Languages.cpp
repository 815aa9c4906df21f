// The texts of the five interface languages.
//
// French and German texts are shown with their accented Latin letters (ê, é, ö, ü, Ü, à).
// The texts are the program's own as they stand, odd spellings included; the German confirm
// caption is written with a Cyrillic "А" on purpose.
#include "ui/Languages.h"

#include <array>

namespace vemora {

namespace {
template <class T> const T* pick(const std::array<T, 5>& table, int language)
{
    return isLanguage(language) ? &table[size_t(language - 1)] : nullptr;
}
} // namespace

const Form4Texts& form4Texts(int language)
{
    static const std::array<Form4Texts, 5> t{{
        {"Язык общения", "Показать это окно следующий раз"},
        {"Мова спілкування", "Показати це вікно наступного разу"},
        {"The language of dialogue", "To show this window following time"},
        {"La langue des relations", "Montrer cette fenêtre la fois suivante"},
        {"Die Sprache des Verkehres", "Dieses Fenster folgendes Mal aufzuzeigen"},
    }};
    const int l = (language == 1 || language == 2 || language == 4 || language == 5) ? language : 3;
    return t[size_t(l - 1)];
}

int flagLanguage(int index)
{
    static const int languages[] = {3, 1, 2, 4, 5};
    return index >= 0 && index < 5 ? languages[index] : 3;
}

const KrosRunTexts* krosRunTexts(int language)
{
    static const std::array<KrosRunTexts, 5> t{{
        {"ДА", "Отмена", "Загрузить...", "Вызов сохранённой голдволомки", "Times New Roman cyr",
         "Введите номер голо- воломки, (от 1 до ", 15, "vemora-rus.hlp"},
        {"Так", "Відміна", "Завантажити", "", "Times New Roman Cyr", "Вкажіть номер голо- воломки,(від 1 до ",
         15, "vemora-ukr.hlp"},
        {"OK", "Cancel", "Load...", "", "arial", "Input Puzzle num-           ber ( 1 ... ", 35,
         "vemora-engl.hlp"},
        {"Oui", "Suppression", "Charger...", "L'appel du casse-tête préservé", "arial",
         "Introduisent N du cas- setête, (1 ...", 15, "vemora-Fran.hlp"},
        {"J\u0410", " Aufhebung", "Zu beladen...", "Den Aufruf der aufgesparten Denkaufgabe", "arial",
         "Setzen Sie Nummer der Denkaufgabe, (1 ...", 15, "vemora-Germ.hlp"},
    }};
    return pick(t, language);
}

QString outOfRangeText(int language)
{
    switch (language) {
    case 1:
        return "Введите номер головоломки от 1 до ";
    case 2:
        return "Введіть номер головоломки від 1 до ";
    case 3:
        return "Insert Number Crossword  1 ... ";
    case 4:
        return "Introduisent numéro du casse-tête de 1 jusqu'à";
    case 5:
        return "Einsetzen Sie Nummer der Denkaufgabe von 1 bis zu";
    default:
        return {};
    }
}

const Form2Texts* form2Texts(int language)
{
    static const std::array<Form2Texts, 5> t{{
        {"Загрузка", "Подождите! Идет загрузка..."},
        {"Завантаження", " Зачекайте! Завантаження..."},
        {"Loading...", "Wait! Loading..."},
        {" Le chargement...", "Attendez! Va le chargement..."},
        {"Auslastung...", "Erwarten Sie! Es geht die Auslastung..."},
    }};
    return pick(t, language);
}

const Form1Texts* form1Texts(int language)
{
    static const std::array<Form1Texts, 5> t{{
        {"Файл",
         "Загрузить",
         "Сохранить",
         "Сохранить как...",
         "Печатать",
         "Чистый",
         "Текущий",
         "Разгаданный",
         "Выход",
         "Сервис",
         "Возврат",
         "Координаты",
         "Абсолютные",
         "Относительные",
         "Результаты",
         "Язык",
         "Окно при запуске",
         "Справка",
         "Справка",
         "О программе...",
         "Загрузить",
         "Сохранить",
         "Vemora №"},
        {"Файл",
         "Завантажити...",
         "Зберегти",
         "Зберегти як...",
         "Друкувати",
         "Чистий",
         "Поточний",
         "Відгаданий",
         "Вихід",
         "Сервіс",
         "Повернення",
         "Координати",
         "Абсолютні",
         "Відносні",
         "Результати",
         "Мова",
         "Вікно при запуску",
         "Допомога",
         "Допомога",
         "Автори...",
         "Завантажити головоломку",
         "Зберегти головоломку",
         "Vemora №"},
        {"File",
         "Load...",
         "Save",
         "Save as...",
         "Print",
         "Pure",
         "Current",
         "Solved",
         "Quit",
         "Option",
         "Undo",
         "Coordinate...",
         "Absolute",
         "Relative",
         "Top 10",
         "Language",
         "The window at triggering",
         "Help",
         "Help",
         "About...",
         "Load",
         "Save",
         "Vemora №"},
        {"Fichier",
         "Charger",
         "Garder",
         "Garder comme...",
         "Taper",
         "Propre",
         "Courant",
         "Déviné",
         "Sortie",
         "Service",
         "Restitution",
         "Coordonnées",
         "Absolu",
         "Relatif",
         "Résultats",
         "Langue",
         "La fenêtre à la mise en marche",
         "Information",
         "Information",
         "Sur le programme...",
         "Charger",
         "Garder",
         "Vemora №"},
        {"Datei",
         "Zu beladen",
         "Aufzusparen",
         " wie Aufzusparen(zu sichern)... ",
         "Zu drucken",
         "Rein",
         "Aktuell",
         "Erraten",
         "Ausgang",
         "Service",
         "Rückgabe",
         "koordinaten",
         "Absolut",
         "Relativ",
         "Ergebnisse",
         "Sprache",
         "Das Fenster bei dem Start",
         "Hilfe",
         "Hilfe",
         " Über das Programm... ",
         "Zu beladen",
         "Aufzusparen",
         " Vemora № "},
    }};
    return pick(t, language);
}

const Form3Texts& form3Texts(int language)
{
    static const std::array<Form3Texts, 5> t{{
        {QString(30, ' ') + "Лучшая десятка", "Имя", "Время", "Очки", "Головоломка №"},
        {QString(30, ' ') + "Краща десятка", "Призвище", "Час", "Очки", "Головоломка №"},
        {QString(33, ' ') + "TOP 10", "Name", "Time", "", "Puuzle №"},
        {QString(7, ' ') + "de la Meilleure dizaine", "Nom", "Temps", "Lunettes", "le Casse-tête №"},
        {QString(10, ' ') + "Die beste Zehn ", "Namen", "Zeit", "Brillen", "die Denkaufgabe №"},
    }};
    return t[size_t(isLanguage(language) ? language - 1 : 0)];
}

QString zoomCaption(int language)
{
    return language == 1 || language == 2 ? "Масштаб" : "Zoom";
}

QString fitToScreenCaption(int language)
{
    switch (language) {
    case 1:
        return "По размеру экрана";
    case 2:
        return "За розміром екрана";
    case 4:
        return "Ajuster à l'écran";
    case 5:
        return "An den Bildschirm anpassen";
    default:
        return "Fit to screen";
    }
}

const PlayAidTexts& playAidTexts(int language)
{
    static const std::array<PlayAidTexts, 5> t{{
        {"Подсказка",
         "После подсказки время решения этой головоломки не засчитывается: результат не попадёт "
         "в таблицу лучших. Показать подсказку?",
         "Случайная головоломка...", "Случайная головоломка", "Размер", "Строк:", "Столбцов:", "Цвета",
         "Чёрно-белая", "Цветная, красок:", "Сложность", "Только логика строк и столбцов",
         "Нужны более глубокие рассуждения", "Номер случая:", "OK", "Отмена", "Случайная %1×%2",
         "Головоломка создаётся...",
         "Не удалось создать такую головоломку. Попробуйте другой номер случая или размер."},
        {"Підказка",
         "Після підказки час розв'язання цієї головоломки не зараховується: результат не "
         "потрапить до таблиці найкращих. Показати підказку?",
         "Випадкова головоломка...", "Випадкова головоломка", "Розмір", "Рядків:", "Стовпців:", "Кольори",
         "Чорно-біла", "Кольорова, фарб:", "Складність", "Лише логіка рядків і стовпців",
         "Потрібні глибші міркування", "Номер випадку:", "OK", "Скасувати", "Випадкова %1×%2",
         "Головоломка створюється...",
         "Не вдалося створити таку головоломку. Спробуйте інший номер випадку або розмір."},
        {"Hint",
         "After a hint this puzzle is no longer timed: solving it will not enter the TOP 10. Show a "
         "hint?",
         "Random puzzle...", "Random puzzle", "Size", "Rows:", "Columns:", "Colours", "Black and white",
         "Colour, inks:", "Difficulty", "Line logic only", "Needs deeper reasoning", "Seed:", "OK", "Cancel",
         "Random %1×%2", "Making the puzzle...", "No such puzzle could be made. Try another seed or size."},
        {"Indice",
         "Après un indice, ce casse-tête n'est plus chronométré : sa solution n'entrera pas dans la "
         "meilleure dizaine. Afficher un indice ?",
         "Casse-tête aléatoire...", "Casse-tête aléatoire", "Taille", "Lignes :", "Colonnes :", "Couleurs",
         "Noir et blanc", "En couleur, encres :", "Difficulté", "Logique des lignes seule",
         "Raisonnement plus profond", "Graine :", "OK", "Annuler", "Aléatoire %1×%2",
         "Création du casse-tête...",
         "Impossible de créer un tel casse-tête. Essayez une autre graine ou une autre taille."},
        {"Hinweis",
         "Nach einem Hinweis läuft dieses Rätsel ohne Zeitwertung: die Lösung kommt nicht in die "
         "beste Zehn. Hinweis zeigen?",
         "Zufallsrätsel...", "Zufallsrätsel", "Größe", "Zeilen:", "Spalten:", "Farben", "Schwarzweiß",
         "Farbig, Farben:", "Schwierigkeit", "Nur Zeilen- und Spaltenlogik", "Tieferes Nachdenken nötig",
         "Startwert:", "OK", "Abbrechen", "Zufall %1×%2", "Das Rätsel wird erstellt...",
         "Ein solches Rätsel ließ sich nicht erstellen. Versuchen Sie einen anderen Startwert oder eine "
         "andere Größe."},
    }};
    return t[size_t(isLanguage(language) ? language - 1 : 2)];
}

QString randomPuzzleCaption(int language, int rows, int cols)
{
    return playAidTexts(language).randomTitle.arg(rows).arg(cols);
}

QString savePdfCaption(int language)
{
    switch (language) {
    case 1:
        return "Сохранить страницу в PDF...";
    case 2:
        return "Зберегти сторінку в PDF...";
    case 4:
        return "Enregistrer la page en PDF...";
    case 5:
        return "Seite als PDF speichern...";
    default:
        return "Save page as PDF...";
    }
}

QString pdfFilter(int language)
{
    switch (language) {
    case 1:
        return "Документ PDF|*.pdf";
    case 2:
        return "Документ PDF|*.pdf";
    case 4:
        return "Document PDF|*.pdf";
    case 5:
        return "PDF-Dokument|*.pdf";
    default:
        return "PDF document|*.pdf";
    }
}

QString menuHelpFile(int language)
{
    switch (language) {
    case 2:
        return "vemora-ukr.hlp";
    case 3:
        return "vemora-engl.hlp";
    case 4:
        return "vemora-Fran.hlp";
    case 5:
        return "vemora-Germ.hlp";
    default:
        return "vemora-rus.hlp";
    }
}

QString languageItemCaption(int language)
{
    switch (language) {
    case 1:
        return "Русский";
    case 2:
        return "Український";
    case 3:
        return "English";
    case 4:
        return "Français ";
    case 5:
        return "Deutsch";
    default:
        return {};
    }
}

QString saveTitle(int language)
{
    switch (language) {
    case 1:
    case 2:
    case 3:
        return " Vemora ";
    case 4:
    case 5:
        return "Vemora";
    default:
        return {};
    }
}

// The credit on puzzle 1 names the team that makes the game.
const CreditTexts* creditTexts(int language)
{
    static const std::array<CreditTexts, 5> t{{
        {"Производство", "команды", "Вемора"},
        {"Виробництво", "команди", "Вемора"},
        {"Production", "Vemora", "team"},
        {"Production", "équipe", "Vemora"},
        {" Produktion", "Vemora", "Team"},
    }};
    return pick(t, language);
}

// Puzzle 2 advertises a computer magazine that exists only in this game. The words are short
// enough that the whole advertisement stands inside puzzle 2's grid in every language.
const MagazineTexts* magazineTexts(int language)
{
    static const std::array<MagazineTexts, 5> t{{
        {"Читайте", "журнал"},
        {"Читайте", "журнал"},
        {"Read", ""},
        {"Lisez", "le"},
        {"Lesen", "Sie das"},
    }};
    return pick(t, language);
}

QString magazineName()
{
    return "Bit";
}

const AdvertTexts* advertTexts(int language)
{
    static const std::array<AdvertTexts, 5> t{{
        {"Здесь могла бы", "быть", "ВАША реклама"},
        {"Тут повинна ", "бути", "ВАША реклама"},
        {"Here there could", "be YOUR", "Advertising"},
        {"Ici il pouvait", " y avoir", "VOTRE Publicité"},
        {"Hier könnte", ") Ihre", " Werbung sein"},
    }};
    return pick(t, language);
}

// The credits name the team that makes the game, in the words of puzzle 1's credit.
const AboutTexts* aboutTexts(int language)
{
    static const QString ruLine2 = " а ключ - в цифрах' - КОМАНДА ВЕМОРА";
    static const std::array<AboutTexts, 3> t{{
        {"О программе Vemora", "Vemora", "Версия ",
         "'Мы спрятали в клетках картинку,\r\n" + ruLine2 +
             "\r\n'Считай дважды' - КОМАНДА ВЕМОРА\r\n"
             "'Время идёт, картинка ждёт' - КОМАНДА ВЕМОРА\r\n"
             "'Пусто?' 'Крестик!' - КОМАНДА ВЕМОРА\r\n"
             "        Все головоломки проверены и решены !!!",
         "Текущую головоломку придумала команда Вемора", "Текущую головоломку придумал НЕИЗВЕСТНІЙ"},
        {"Про програму Vemora", "Vemora", "Версия ",
         "'Ми сховали в клітинках малюнок,\r\n" + ruLine2 +
             "\r\n'Рахуй двічі' - КОМАНДА ВЕМОРА\r\n"
             "'Час іде, малюнок чекає' - КОМАНДА ВЕМОРА\r\n"
             "'Порожньо?' 'Хрестик!' - КОМАНДА ВЕМОРА\r\n"
             "        Всі головоломки перевірені!!!",
         "Цю головоломку вигадала команда Вемора", "Цю головоломку вигадав НЕВІДОМИЙ"},
        {"About Vemora", "Vemora", "Version ", "Production of the Vemora team",
         "This crossword puzzle has thought up - Vemora team",
         "This crossword puzzle has thought up - Unknown"},
    }};
    return language >= 1 && language <= 3 ? &t[size_t(language - 1)] : nullptr;
}

QString missingHelpText(int language, const QString& path)
{
    switch (language) {
    case 1:
        return QString("Не найден файл справки '%1'.").arg(path);
    case 2:
        return QString("Не знайдено файл довідки '%1'.").arg(path);
    case 4:
        return QString("Le fichier d'aide '%1' est introuvable.").arg(path);
    case 5:
        return QString("Die Hilfedatei '%1' wurde nicht gefunden.").arg(path);
    default:
        return QString("The help file '%1' cannot be found.").arg(path);
    }
}

QString makerWebAddress()
{
    return QStringLiteral(VEMORA_WEB_ADDRESS);
}

} // namespace vemora
