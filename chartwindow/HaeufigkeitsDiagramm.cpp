/*
 * Shows how often characters and n-grams occur in the code text beside the figures of the chosen
 * language, in a window with two tabs. The constructor builds the widgets once, and each tab is a
 * stack of a hint and the real content. Every call of showStatistics empties the chart, then
 * either falls back to the hints or draws bars pairing equal ranks of both sides and has fillTable
 * write the bigrams and trigrams. Chart, series and axes live as long as the window; bar sets and
 * table items are made anew on each filling.
 */
#include "HaeufigkeitsDiagramm.h"

#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLocale>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Blue beside the code text's green: apart from the code-text row's orange,
// which marks unsure cells.
const QColor languageColour(40, 100, 200);

// "4,67 %", as German writes it.
QString germanPercent(double percent)
{
    // The value is already a percentage, not a fraction: 4.666 becomes "4,67 %". The fixed locale
    // keeps the decimal comma whatever the system's settings are.
    return QLocale(QLocale::German, QLocale::Germany).toString(percent, 'f', 2)
           + QStringLiteral(" %");
}


const QString hint = QStringLiteral(
    "Noch ist nichts gezählt.\nWähle „Zählen“, dann erscheinen hier die Häufigkeiten.");

// A blank is counted under Erweitert; show it as a visible sign.
QString shown(const Text &label)
{
    QString text = toQString(label);
    text.replace(QLatin1Char(' '), QChar(0x2423));
    return text;
}

// Each stack needs a label of its own, since a widget can sit in only one parent; that parent also
// deletes it.
QLabel *hintLabel(QWidget *parent)
{
    auto *label = new QLabel(hint, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(sansFont(13));
    return label;
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent, which still owns it.
THaeufigkeitsDiagramm::THaeufigkeitsDiagramm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HaeufigkeitsDiagramm"));
    setWindowTitle(QStringLiteral("Häufigkeitsdiagramm"));
    resize(860, 520);

    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Seiten);

    ZeichenSeite = new QStackedWidget(Seiten);
    Hinweis = hintLabel(ZeichenSeite);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    // Created without a parent because the chart view below takes ownership of it.
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(sansFont(12, false));
    m_series = new QBarSeries(m_chart);
    m_chart->addSeries(m_series);
    // Code characters below the bars, the language's letters of the same rank above.
    m_categories = new QBarCategoryAxis(m_chart);
    m_categories->setLabelsFont(sansFont(13));
    m_categories->setTitleText(QStringLiteral("Codezeichen, nach Häufigkeit"));
    m_categories->setTitleFont(sansFont(11, false));
    m_letters = new QBarCategoryAxis(m_chart);
    m_letters->setLabelsFont(sansFont(13));
    m_letters->setLabelsColor(languageColour.darker(130));
    m_letters->setTitleFont(sansFont(11, false));
    m_percent = new QValueAxis(m_chart);
    m_percent->setLabelFormat(QStringLiteral("%.0f %%"));
    m_percent->setLabelsFont(sansFont(11, false));
    m_percent->setTitleText(QStringLiteral("Anteil"));
    m_percent->setTitleFont(sansFont(11, false));
    // An axis can be attached to the series only once both belong to the chart, so the series and
    // the three axes are added first. Both category axes serve the same series, which is how one
    // group of bars gets a label below and another above.
    m_chart->addAxis(m_categories, Qt::AlignBottom);
    m_chart->addAxis(m_letters, Qt::AlignTop);
    m_chart->addAxis(m_percent, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_letters);
    m_series->attachAxis(m_percent);
    Diagramm = new QChartView(m_chart, ZeichenSeite);
    Diagramm->setObjectName(QStringLiteral("Diagramm"));
    Diagramm->setRenderHint(QPainter::Antialiasing);
    // The hint goes in first: a stack shows its first widget, so the window starts with the hint
    // until statistics arrive.
    ZeichenSeite->addWidget(Hinweis);
    ZeichenSeite->addWidget(Diagramm);
    Seiten->addTab(ZeichenSeite, QStringLiteral("Zeichen"));

    NgrammSeite = new QStackedWidget(Seiten);
    NgrammHinweis = hintLabel(NgrammSeite);
    Ngramme = new QTableWidget(NgrammSeite);
    Ngramme->setObjectName(QStringLiteral("Ngramme"));
    Ngramme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ngramme->verticalHeader()->hide();
    Ngramme->setFont(monoFont(12));
    NgrammSeite->addWidget(NgrammHinweis);
    NgrammSeite->addWidget(Ngramme);
    Seiten->addTab(NgrammSeite, QStringLiteral("Bigramme und Trigramme"));
}

void THaeufigkeitsDiagramm::showStatistics(const CodeTextStatistics *code,
                                           const LanguageStatistics &language,
                                           const LanguageDescription &chosen)
{
    const QString languageName = toQString(chosen.name);
    // Clearing comes before the check for missing counts, so no bars or labels of an earlier text
    // survive behind the hint. The series deletes its old bar sets here, which is why new ones are
    // made below.
    m_series->clear();
    m_categories->clear();
    m_letters->clear();
    // A null pointer and an empty count are treated alike: both tabs turn to their hints and the
    // language's figures are not shown alone.
    if (!code || code->characters.empty()) {
        ZeichenSeite->setCurrentWidget(Hinweis);
        NgrammSeite->setCurrentWidget(NgrammHinweis);
        return;
    }
    auto *codeSet = new QBarSet(QStringLiteral("Codetext"));
    auto *languageSet = new QBarSet(languageName);
    codeSet->setColor(QColor(0, 128, 0));
    languageSet->setColor(languageColour);
    // Category labels must differ: ranks beyond the language's 26 letters
    // show their number above.
    QStringList labels, letters;
    double highest = 0;
    // The longer list decides the number of ranks, and the shorter one is filled up with bars of
    // height zero. With 30 code characters and 26 letters, ranks 27 to 30 have no language bar and
    // read "27" to "30" above; with 20 code characters, the lower axis reads "21" to "26" at its
    // end.
    const std::size_t ranks = std::max(code->characters.size(), language.letters.size());
    for (std::size_t j = 0; j < ranks; ++j) {
        const bool coded = j < code->characters.size();
        const bool spoken = j < language.letters.size();
        const double c = coded ? code->characters[j].percent : 0.0;
        const double l = spoken ? language.letters[j].percent : 0.0;
        *codeSet << c;
        *languageSet << l;
        highest = std::max({highest, c, l});
        labels << (coded ? shown(code->characters[j].label) : QString::number(j + 1));
        letters << (spoken ? shown(language.letters[j].label) : QString::number(j + 1));
    }
    // The series takes ownership of both sets.
    m_series->append(codeSet);
    m_series->append(languageSet);
    m_categories->append(labels);
    m_letters->append(letters);
    m_letters->setTitleText(QStringLiteral("Buchstaben im %1, nach Häufigkeit")
                                .arg(toQString(chosen.dative)));
    // Leaves a tenth of headroom above the tallest bar, but never shows less than 5 %: a highest
    // share of 17 gives 18.7, while 3 would give 3.3 and is raised to 5. The rounding to even tick
    // marks works on this range, so it has to follow.
    m_percent->setRange(0, std::max(5.0, highest * 1.1));
    m_percent->applyNiceNumbers();
    ZeichenSeite->setCurrentWidget(Diagramm);
    fillTable(*code, language, languageName);
    NgrammSeite->setCurrentWidget(Ngramme);
}

// Fills two blocks of four columns, bigrams at the left and trigrams at the right. Within a row
// the code text's n-gram and the language's share only their rank; they are not claimed to
// correspond.
void THaeufigkeitsDiagramm::fillTable(const CodeTextStatistics &code,
                                      const LanguageStatistics &language,
                                      const QString &languageName)
{
    const QStringList headers = {QStringLiteral("Bigramm"), QStringLiteral("Anzahl"),
                                 languageName, QStringLiteral("%"),
                                 QStringLiteral("Trigramm"), QStringLiteral("Anzahl"),
                                 languageName, QStringLiteral("%")};
    // This drops the headers along with the items, so the headers are set again afterwards. It
    // also leaves cells blank where a new list is shorter than the last one.
    Ngramme->clear();
    Ngramme->setColumnCount(static_cast<int>(headers.size()));
    Ngramme->setHorizontalHeaderLabels(headers);
    Ngramme->setRowCount(static_cast<int>(topNgrams));
    const auto put = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item and deletes it on the next clear.
        Ngramme->setItem(row, column, item);
    };
    // Writes one block starting at column `first`: the code text's n-gram and count, then the
    // language's n-gram and percentage. Each list is checked by itself, so a short text leaves its
    // two cells empty while the language's are still filled.
    const auto column = [&](int first, const std::vector<RankedShare> &coded,
                            const std::vector<RankedShare> &spoken) {
        for (std::size_t j = 0; j < topNgrams; ++j) {
            const int row = static_cast<int>(j);
            if (j < coded.size()) {
                put(row, first, shown(coded[j].label));
                put(row, first + 1, QString::number(coded[j].count));
            }
            if (j < spoken.size()) {
                put(row, first + 2, shown(spoken[j].label));
                put(row, first + 3, germanPercent(spoken[j].percent));
            }
        }
    };
    column(0, code.bigrams, language.bigrams);
    // Starting at 4, the trigrams take columns 4 and 5 and the language's 6 and 7, matching the
    // second half of the headers.
    column(4, code.trigrams, language.trigrams);
    // Widths are measured from the cells' contents, so this comes after both blocks are filled.
    Ngramme->resizeColumnsToContents();
}
