#pragma once

#include "analysis/LanguageDescription.h"

#include "analysis/ChartData.h"

#include <QWidget>

class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QValueAxis;

// The frequency chart beside the main window: the code text's characters
// by rank, in percent, next to the letters of the language at the same rank,
// and a table of the most frequent bigrams and trigrams of both. Not modal.
class THaeufigkeitsDiagramm : public QWidget
{
public:
    explicit THaeufigkeitsDiagramm(QWidget *parent = nullptr);

    // Without code statistics the window shows a hint in place of the chart.
    void showStatistics(const CodeTextStatistics *code, const LanguageStatistics &language,
                        const LanguageDescription &chosen);

    QTabWidget *Seiten;
    QStackedWidget *ZeichenSeite;
    QLabel *Hinweis;
    QChartView *Diagramm;
    QStackedWidget *NgrammSeite;
    QLabel *NgrammHinweis;
    QTableWidget *Ngramme;

    QBarSeries *series() const { return m_series; }
    QBarCategoryAxis *categories() const { return m_categories; }
    QBarCategoryAxis *letters() const { return m_letters; }

private:
    void fillTable(const CodeTextStatistics &code, const LanguageStatistics &language,
                   const QString &languageName);

    QChart *m_chart;
    QBarSeries *m_series;
    QBarCategoryAxis *m_categories;
    QBarCategoryAxis *m_letters;
    QValueAxis *m_percent;
};
