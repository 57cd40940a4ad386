/*
 * Drives the main window through its menus to check that a chosen language reaches the captions,
 * the frequency order, the chart, the solver and saved sessions. One parameterised test encodes a
 * sentence, clears the window, feeds the code back and expects solving to restore the text.
 * Another writes a session record from one window and opens it in a second. The last hands the
 * window a set of three languages that logs the calls it gets, so the test can see which language
 * was prepared and which was asked for.
 */
#include "WindowFixture.h"

#include "Corpus.h"
#include "Outputs.h"
#include "analysis/language/LanguageList.h"
#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "session/SessionFile.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace {

// What decoding shows for a plain text: letters a–z in lower case, the rest
// (marked letters too, which encoding leaves alone) in the program's capitals.
QString asDecoded(const QString &plain)
{
    QString out = plain;
    // Works on the copy in place. "D" becomes "d", while "É" lowers to "é", which lies outside a
    // to z and so goes through toUpperChar.
    for (QChar &c : out) {
        const QChar lower = c.toLower();
        c = lower >= QLatin1Char('a') && lower <= QLatin1Char('z') ? lower
                                                                   : QChar(toUpperChar(c.unicode()));
    }
    return out;
}

// One language and a text in it. The id serves three times: to look up the description, to find
// the menu entry and to name the test case.
struct HeldOut
{
    const char *id;
    const char16_t *text; // from the language's held-out sentences (dev part)
};

// Only the parameter interface is mixed in, because testing::TestWithParam would bring a second
// testing::Test base beside the one from WindowFixture.
class EveryLanguage : public WindowFixture, public testing::WithParamInterface<HeldOut>
{
};

// Chosen in the menu, a language gives the caption, the frequency order and
// the chart its own, and Lösen solves a text of it the model never saw,
// its marked letters left as encoding left them.
TEST_P(EveryLanguage, SolvesAHeldOutTextAndShowsItsFigures)
{
    const auto language = languageById(linkedLanguageList(), GetParam().id);
    // The test ends here for an unknown id, as the description is fetched through the dereferenced
    // value.
    ASSERT_TRUE(language);
    const LanguageDescription &description = linkedLanguage(*language);
    // The menu entry's object name is the prefix plus the id, so "fr" is found as Sprache_fr.
    QAction *item = w().findChild<QAction *>(QStringLiteral("Sprache_") + GetParam().id);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(ui().Deutsch->isChecked());
    EXPECT_EQ(ui().LabelS->text(), "Häufigkeit im " + toQString(description.dative));
    EXPECT_EQ(ui().EditH->text().toStdString(), description.frequencyOrder);

    const QString plain = QString::fromUtf16(GetParam().text);
    encode(plain, QStringLiteral("2026"));
    // After encoding, the coded text stands in Original. It has to be read before Neu is
    // triggered, since it is the input for the solving below.
    const QString coded = ui().Original->toPlainText();
    ui().Neu->trigger();
    item->trigger(); // Neu keeps the language; chosen again, its order is back
    ui().CodeBox->setPlainText(coded);
    ui().Decodieren->trigger();
    ui().Zaehlen->trigger();
    ui().Loesen->trigger();
    // A message shown during any step so far fails the test, even if the text comes out right.
    EXPECT_TRUE(dialogs.messages.empty());
    // Original now holds the solved text instead of the coded one, so both ends of the round trip
    // are read from the same box.
    EXPECT_EQ(ui().Original->toPlainText().toStdString(), asDecoded(plain).toStdString());

    ui().Diagramm->trigger();
    THaeufigkeitsDiagramm &chart = *w().diagramm();
    const QList<QBarSet *> sets = chart.series()->barSets();
    // Must hold before sets[1] is read; the second set is the one labelled with the language.
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[1]->label(), toQString(description.name));
    EXPECT_EQ(chart.letters()->titleText(),
              "Buchstaben im " + toQString(description.dative) + ", nach Häufigkeit");
    // The chart's letters follow the language's own order, most frequent first.
    EXPECT_EQ(chart.letters()->categories().mid(0, 2).join(QString()),
              QString::fromLatin1(description.frequencyOrder.data(), 2).toLower());
    EXPECT_EQ(chart.Ngramme->horizontalHeaderItem(2)->text(), toQString(description.name));
}

// The id becomes the last part of the test's name. GoogleTest wants these suffixes unique and made
// of letters, digits or underscores, which the two-letter ids meet.
INSTANTIATE_TEST_SUITE_P(
    Languages, EveryLanguage,
    testing::Values(
        HeldOut{"fr", u"D'abord, il monta prendre au fond d'une armoire une veste qu'il feignait "
                      u"d'avoir oubliée. Il les prenait tous, sans une observation, tenant la "
                      u"promesse des affiches. Mais, ce jour-là, il fut contrarié, en voyant "
                      u"venir à lui un homme."},
        HeldOut{"es", u"A veces no son artículos propios Acaban de llegar Carla y Virginia. Agente "
                      u"de la ley local. Era hora que viniera. Ahora todos se han ido Al César lo "
                      u"que es del César Al final se rajaron y tuvieron que bajarse los "
                      u"pantalones Alegría, belleza cría."},
        HeldOut{"it", u"A livello locale noi tutti volontari Mozilla di Cagliari, abbiamo deciso "
                      u"di realizzare dei laboratori. A ogni modo, Letchley Appleby non poteva "
                      u"avere uccisa Sofia Scimanova. A quattro anni lui sapeva già leggere e "
                      u"scrivere."},
        HeldOut{"nl", u"Beter één vogel in de hand dan tien in de lucht. Bij aanneming daarvan had "
                      u"ik moeten tegenstemmen. Bij de notulen horen ook de aangenomen teksten. "
                      u"Bij dit alles is flexibiliteit nodig. Bij het plunderen is niet iedereen "
                      u"gelijk."},
        HeldOut{"pt", u"\"Antes disso? sempre olhei para o deserto com saudades de?\" disse Fátima. "
                      u"\"De certa forma,?, então eu sou?\" ele disse. \"Então o que você quer de "
                      u"mim?\", Perguntou o sol. \"Eu estou aqui?\" o menino disse."},
        HeldOut{"sv", u"Ack kära ni, ni har det tusen gånger bättre än Asiens kvinnor! Ah, det är "
                      u"du! Akka sträckte genast upp huvudet och svarade. Aldrig hade han träffat "
                      u"en sådan kvinna. Alla andra är så lugna."},
        HeldOut{"pl", u"\"Aby obejść tych łotrów, musieliśmy iść dokoła wzgórz i robić wielkie "
                      u"koła.\" \"Albo się mylę, albo trafiłeś w sedno.\" \"Ale ciekawi ich ta "
                      u"klatka z kanarkiem.\" \"Ale czy to nie on idzie tu przez aleję?\""}),
    [](const testing::TestParamInfo<HeldOut> &info) { return std::string(info.param.id); });

// A session remembers a further language by its code and opens in it.
TEST(LanguageSessions, ASessionOpensInItsLanguage)
{
    // Declared outside the inner block so that the session file outlives the first window; the
    // folder is deleted when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("polnisch.glyphomat"));
    {
        // The first window lives only in this block. Its end also closes the file and flushes what
        // was written, so the second window reads a complete session and can know the language
        // from the file alone.
        FakeDialogs dialogs;
        Windows windows(dialogs, testsupport::linkedLanguages());
        windows.Monosub.findChild<QAction *>(QStringLiteral("Sprache_pl"))->trigger();
        const SessionRecord record = windows.Monosub.session().record();
        // The record keeps the id from the language list, not a position in it.
        EXPECT_EQ(record.language, QStringLiteral("pl"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(session::write(record));
    }
    FakeDialogs dialogs;
    Windows windows(dialogs, testsupport::linkedLanguages());
    MonosubForm ui(windows.Monosub);
    windows.Monosub.openSession(file);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_TRUE(windows.Monosub.findChild<QAction *>(QStringLiteral("Sprache_pl"))->isChecked());
    EXPECT_FALSE(ui.Deutsch->isChecked());
    EXPECT_EQ(ui.LabelS->text(), QStringLiteral("Häufigkeit im Polnischen"));
}

// The program's two languages and a small one of a few lines: what a window
// is handed is what it offers.
class SmallSet : public Languages
{
public:
    // Builds the third language in memory: one line is counted, the three tables are written to
    // string streams, and fromFiles reads them back. m_list is already filled here, because
    // default member initialisers run before the constructor's body.
    SmallSet()
    {
        auto training = std::make_unique<languagetables::Training>();
        languagetables::countText(
            "der mond ist aufgegangen, die goldnen sternlein prangen am himmel hell und klar.\n",
            *training);
        std::ostringstream tables, words, model;
        languagetables::writeNgramTables(tables, *training);
        languagetables::writePatternWords(words, *training);
        languagetables::writeWordModel(model, *training);
        m_small = LanguageResources::fromFiles(Language{2}, m_list[2], tables.str(), words.str(),
                                               model.str(), {});
    }
    // The span points into this object, so the set must outlive whoever holds the list.
    std::span<const LanguageDescription> list() const override { return m_list; }
    // Only logs the index; the small language is already built by the constructor.
    void prepare(Language language) override { prepared.push_back(language.index); }
    bool ready(Language) override { return true; }
    const LanguageResources &get(Language language) override
    {
        asked.push_back(language.index);
        // Index 2 is answered by the small language, other indices by the linked languages that
        // the test program shares.
        return language.index == 2 ? *m_small : testsupport::language(language);
    }

    // Indices in the order of the calls, so back() is the latest one.
    std::vector<int> prepared, asked;

private:
    // The position counts: the small language stands at 2, the index that the constructor, get and
    // the test below use. Its reversed alphabet is easy to tell apart when it shows up in EditH.
    const LanguageDescription m_list[3] = {
        linkedLanguage(Language::Deutsch), linkedLanguage(Language::Englisch),
        {"xx", u"Testisch", u"Testischen", "ZYXWVUTSRQPONMLKJIHGFEDCBA", "", false}};
    std::unique_ptr<LanguageResources> m_small;
};

TEST(SmallLanguageSet, TheWindowOffersWhatItIsHanded)
{
    // Declared before the windows and therefore destroyed after them, as they are handed a
    // reference to it.
    SmallSet languages;
    FakeDialogs dialogs;
    Windows windows(dialogs, languages);
    MonosubForm ui(windows.Monosub);
    // Object name and caption are joined to check both at once, along with the order of the menu.
    // The ampersand is Qt's mark for the shortcut letter.
    QStringList items;
    for (QAction *item : ui.Landessprache->actions())
        items << item->objectName() + ':' + item->text();
    EXPECT_EQ(items, (QStringList{"Deutsch:&Deutsch", "Englisch:&Englisch", "Sprache_xx:&Testisch"}));

    QAction *small = windows.Monosub.findChild<QAction *>(QStringLiteral("Sprache_xx"));
    small->trigger();
    EXPECT_EQ(ui.LabelS->text(), QStringLiteral("Häufigkeit im Testischen"));
    EXPECT_EQ(ui.EditH->text(), QStringLiteral("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
    // Choosing the entry must have called prepare with the small language's index.
    EXPECT_EQ(languages.prepared.back(), 2);
    ui.CodeBox->setPlainText(QStringLiteral("XYZ"));
    ui.Zaehlen->trigger();
    ui.Loesen->trigger(); // the search asks the language it is handed
    EXPECT_EQ(languages.asked.back(), 2);
    // Switching back shows that the caption follows the choice both ways.
    ui.Deutsch->trigger();
    EXPECT_EQ(ui.LabelS->text(), QStringLiteral("Häufigkeit im Deutschen"));
}

} // namespace
