/*
 * Checks the frequency chart against the window's actions. The tests set a code text, trigger a
 * count or Loesen, and read the chart's series, axes and n-gram table back. The chart window is
 * created once and then kept, so later steps of a test see the same object change: another
 * language, another count, a count that stops, and Neu. The order of the steps matters, as each
 * expectation builds on the state the one before it left.
 */
#include "WindowFixture.h"

#include <QRegularExpression>

#include "chartwindow/HaeufigkeitsDiagramm.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>

#include <numeric>

namespace {

using Diagramm = WindowFixture;

// A copy of what the chart shows at one moment, so that a state can still be compared after the
// chart has moved on.
struct Bars
{
    QStringList labels;
    QStringList letters;
    QList<double> code;
    QList<double> language;
    QString languageName;
};

Bars bars(THaeufigkeitsDiagramm &chart)
{
    Bars b;
    b.labels = chart.categories()->categories();
    b.letters = chart.letters()->categories();
    const QList<QBarSet *> sets = chart.series()->barSets();
    // Without exactly two bar sets the values stay empty, and a check on their size fails before
    // one is indexed.
    if (sets.size() != 2)
        return b;
    // Set 0 holds the code text's percentages and set 1 the language's, bar for bar.
    for (int i = 0; i < sets[0]->count(); ++i) {
        b.code << sets[0]->at(i);
        b.language << sets[1]->at(i);
    }
    b.languageName = sets[1]->label();
    return b;
}

TEST_F(Diagramm, OpensWithAHintUntilSomethingIsCounted)
{
    ui().Diagramm->trigger();
    THaeufigkeitsDiagramm *chart = w().diagramm();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(chart->isModal());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Häufigkeitsdiagramm"));
    EXPECT_FALSE(chart->windowIcon().isNull());
    EXPECT_EQ(chart->ZeichenSeite->currentWidget(), static_cast<QWidget *>(chart->Hinweis));

    ui().Diagramm->trigger(); // the same window again
    EXPECT_EQ(w().diagramm(), chart);
    // Searching by object name shows that the second trigger made no further window.
    EXPECT_EQ(w().findChildren<QWidget *>(QStringLiteral("HaeufigkeitsDiagramm")).size(), 1);
}

TEST_F(Diagramm, ShowsTheCountBesideTheLanguageAndFollowsIt)
{
    // Q 4 times, X 3, Z 2 and A once, in ten counted characters.
    ui().CodeBox->setPlainText(QStringLiteral("QXQZ QXA\nZQX"));
    ui().Zaehlen->trigger(); // counted before the window opens
    ui().Diagramm->trigger();
    THaeufigkeitsDiagramm &chart = *w().diagramm();
    ASSERT_EQ(chart.ZeichenSeite->currentWidget(), static_cast<QWidget *>(chart.Diagramm));

    Bars german = bars(chart);
    ASSERT_EQ(german.code.size(), 26);
    // Q is 4 of 10 characters, so 40 percent. The fifth bar has no letter, so its value is 0 and
    // its label is its number.
    EXPECT_EQ(german.code.mid(0, 5), (QList<double>{40.0, 30.0, 20.0, 10.0, 0.0}));
    EXPECT_EQ(german.languageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(german.labels.mid(0, 5), (QStringList{"Q", "X", "Z", "A", "5"}));
    EXPECT_EQ(german.letters.mid(0, 2), (QStringList{"e", "n"}));
    // Sorted when read backwards means falling from left to right.
    EXPECT_TRUE(std::is_sorted(german.language.rbegin(), german.language.rend()));
    EXPECT_NEAR(std::accumulate(german.language.begin(), german.language.end(), 0.0), 100.0,
                1e-6);
    EXPECT_GT(german.language[0], 14.0); // e is about a sixth of German letters
    // The code text's bigrams beside the language's.
    EXPECT_EQ(chart.Ngramme->item(0, 0)->text(), QStringLiteral("QX"));
    EXPECT_EQ(chart.Ngramme->item(0, 1)->text(), QStringLiteral("3"));
    // Inside the words each trigram occurs once. Read across the blank, ZQX would occur twice and
    // QXQ would not lead.
    EXPECT_EQ(chart.Ngramme->item(0, 4)->text(), QStringLiteral("QXQ"));
    EXPECT_EQ(chart.Ngramme->horizontalHeaderItem(2)->text(), QStringLiteral("Deutsch"));

    ui().Englisch->trigger();
    const Bars english = bars(chart);
    EXPECT_EQ(english.languageName, QStringLiteral("Englisch"));
    // A change of language replaces the second set only; the counted values and their labels stay.
    EXPECT_EQ(english.code, german.code);
    EXPECT_NE(english.language, german.language);
    EXPECT_EQ(english.labels, german.labels);
    EXPECT_EQ(english.letters.mid(0, 2), (QStringList{"e", "t"})); // t is second in English
    EXPECT_EQ(chart.Ngramme->item(0, 2)->text(), QStringLiteral("th"));
    // Percentages the German way: "2,68 %".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d %$"))
                    .match(chart.Ngramme->item(0, 3)->text())
                    .hasMatch())
        << chart.Ngramme->item(0, 3)->text().toStdString();
    EXPECT_EQ(chart.Ngramme->item(0, 6)->text(), QStringLiteral("the"));

    ui().CodeBox->setPlainText(QStringLiteral("AB"));
    ui().Zaehlen->trigger();
    EXPECT_EQ(bars(chart).code.mid(0, 3), (QList<double>{50.0, 50.0, 0.0}));

    // A count that stops at a missing letter leaves the chart as it was.
    ui().CodeBox->setPlainText(QStringLiteral("CCCD"));
    // E stands at both ends, so the row still has 26 letters although one is missing.
    ui().EditH->setText(QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYQE")); // X missing
    ui().Zaehlen->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Had the chart followed the stopped count, CCCD would show 75 and 25.
    EXPECT_EQ(bars(chart).code.mid(0, 3), (QList<double>{50.0, 50.0, 0.0}));
    EXPECT_EQ(bars(chart).labels.mid(0, 2), (QStringList{"A", "B"}));

    ui().Neu->trigger();
    EXPECT_EQ(chart.ZeichenSeite->currentWidget(), static_cast<QWidget *>(chart.Hinweis));
}

// Loesen has to fill an open chart by itself, as no count is triggered here. X is 2 of 5 letters,
// so 40 percent.
TEST_F(Diagramm, FollowsLoesen)
{
    ui().Diagramm->trigger();
    ui().CodeBox->setPlainText(QStringLiteral("XYZ XY"));
    ui().Loesen->trigger();
    const Bars after = bars(*w().diagramm());
    EXPECT_EQ(after.code.mid(0, 3).size(), 3);
    EXPECT_NEAR(after.code[0], 40.0, 1e-9);
    EXPECT_EQ(after.labels[0], QStringLiteral("X"));
}

} // namespace
