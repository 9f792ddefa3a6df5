// The rules of the registered tags and texts, without windows: close tags,
// registration, editing, the stored-array form and the sort orders.
#include "lists/ListEntries.h"
#include "TestRegistry.h"
#include "resources/StringTable.h"

#include <QTest>

using namespace mirevo;

// Checks the list rules as plain functions, with no window: close tags, registration checks and
// messages, new and edited entries, the stored-array form and the two sort orders.
class ListEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // The expected values follow one pattern. The name after "<" runs to the first blank; a blank
    // ends it and ">" is added, so "<FONT COLOR=red>" gives "</FONT>". With no blank, the rest of
    // the tag is copied after "</", so "<B>" gives "</B>". A name found in the no-close table
    // returns the tag itself.
    void makeCloseTag_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("close");
        QTest::newRow("FONT COLOR=red") << "<FONT COLOR=red>"
                                        << "</FONT>";
        QTest::newRow("B") << "<B>"
                           << "</B>";
        // The table is matched without regard to case, so "br" finds BR.
        QTest::newRow("br") << "<br>"
                            << "<br>";
        QTest::newRow("BR with attribute") << "<BR CLEAR=all>"
                                           << "<BR CLEAR=all>";
        QTest::newRow("IMG SRC=a.gif") << "<IMG SRC=a.gif>"
                                       << "<IMG SRC=a.gif>";
        QTest::newRow("comment") << "<!-- x>"
                                 << "<!-- x>";
        // With no blank, the name is "!--x", which is not "!--", so a close tag is made.
        QTest::newRow("comment without space") << "<!--x>"
                                               << "</!--x>";
        QTest::newRow("doctype") << "<!doctype html>"
                                 << "<!doctype html>";
        QTest::newRow("BASEFONT after BASE") << "<BASEFONT SIZE=3>"
                                             << "<BASEFONT SIZE=3>";
        // Names are matched whole: BRx and METAL are not in the table even though BR and META are.
        QTest::newRow("BR is not BRx") << "<BRx>"
                                       << "</BRx>";
        QTest::newRow("METAL is no META") << "<METAL>"
                                          << "</METAL>";
        QTest::newRow("A HREF") << "<A HREF=\"x.html\" TARGET=top>"
                                << "</A>";
        QTest::newRow("TABLE BORDER") << "<TABLE BORDER=1>"
                                      << "</TABLE>";
        QTest::newRow("spaces in a row") << "<P  ALIGN=center>"
                                         << "</P>";
        // The blank right after "<" gives an empty name, so the close tag is "</>".
        QTest::newRow("space first") << "< FONT>"
                                     << "</>";
        QTest::newRow("full-width name") << "<ＦＯＮＴ 色>"
                                         << "</ＦＯＮＴ>";
        // An empty tag has nothing after "</" to copy and no blank to add ">", so the result is
        // just "</".
        QTest::newRow("empty") << ""
                               << "</";
    }
    void makeCloseTag() {
        QFETCH(QString, tag);
        QFETCH(QString, close);
        QCOMPARE(MakeCloseTag(tag), close);
    }

    void stringTable_namesElementsWithoutClosingTag() {
        const QStringList expected{"!DOCTYPE", "META",  "LINK",   "BASE",    "!--",
                                   "BASEFONT", "BR",    "HR",     "IMG",     "AREA",
                                   "INPUT",    "FRAME", "SPACER", "BGSOUND", "ISINDEX"};
        QStringList names;
        // The no-close names come from the string table, in id order from FirstNoCloseTagId to
        // LastNoCloseTagId.
        for (int id = FirstNoCloseTagId; id <= LastNoCloseTagId; ++id)
            names << loadResString(id);
        QCOMPARE(names, expected);
        QCOMPARE(loadResString(101), QStringLiteral("<HTML>"));
        QCOMPARE(loadResString(108), QString());
    }

    void registration_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tag");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        // The enum values go into the table as int, since the data columns here are declared as
        // int.
        const int ok = int(RegisterCheck::Ok);
        const int dup = int(RegisterCheck::AlreadyRegistered);
        // full holds MaxListLines entries, t0 up to the last index, which is a list with no room
        // left.
        QStringList full;
        for (int i = 0; i < MaxListLines; ++i)
            full << QStringLiteral("t%1").arg(i);
        // A list whose only entry is empty counts as empty, just as a list with no entries does.
        QTest::newRow("into an empty list") << QStringList{""} << "B" << true << ok << "";
        QTest::newRow("into no array") << QStringList{} << "B" << true << ok << "";
        QTest::newRow("empty input")
            << QStringList{""} << "" << false << int(RegisterCheck::EmptyInput)
            << "登録するテキストを入力してください";
        QTest::newRow("tag again")
            << QStringList{"<B>"} << "B" << true << dup << "「B」はすでに登録されています";
        // Duplicates are matched with case: "b" becomes "<b>", which differs from "<B>".
        QTest::newRow("b after B") << QStringList{"<B>"} << "b" << true << ok << "";
        // A typed tag is compared in its bracketed form, "<B>", so a stored plain "B" is no
        // duplicate.
        QTest::newRow("compared with brackets") << QStringList{"B"} << "B" << true << ok << "";
        QTest::newRow("text again")
            << QStringList{"abc", "x"} << "x" << false << dup << "「x」はすでに登録されています";
        // full.mid(1) drops one entry, leaving room for exactly one more line.
        QTest::newRow("50 lines take one more") << full.mid(1) << "new" << false << ok << "";
        QTest::newRow("51 lines are full")
            << full << "new" << false << int(RegisterCheck::ListFull)
            << "これ以上リストに追加できません\r\nリストを削除してから追加してください";
        // "t0" is already in the list, but the full check is made first, so ListFull is reported,
        // not AlreadyRegistered.
        QTest::newRow("full beats duplicate")
            << full << "t0" << false << int(RegisterCheck::ListFull)
            << "これ以上リストに追加できません\r\n"
               "リストを削除してから追加してください";
    }
    void registration() {
        QFETCH(QStringList, entries);
        QFETCH(QString, typed);
        QFETCH(bool, tag);
        QFETCH(int, check);
        QFETCH(QString, message);
        const RegisterCheck result = checkRegistration(entries, typed, tag);
        QCOMPARE(int(result), check);
        // Ok gives an empty message. The duplicate message quotes the typed text, not the
        // bracketed entry.
        QCOMPARE(registerMessage(result, typed), message);
    }

    void newAndEditedEntries_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tag");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("edited");
        QTest::newRow("tag") << "B" << true << "<B>"
                             << "<B>";
        // Registering always adds both brackets, so "<B>" becomes "<<B>>". Editing adds only the
        // brackets that are missing, so "<B" becomes "<B>".
        QTest::newRow("tag with brackets") << "<B>" << true << "<<B>>"
                                           << "<B>";
        QTest::newRow("open bracket only") << "<B" << true << "<<B>"
                                           << "<B>";
        QTest::newRow("lone bracket") << "<" << true << "<<>"
                                      << "<>";
        // Text entries are taken as typed, blanks included, in both forms.
        QTest::newRow("text") << " two  blanks " << false << " two  blanks "
                              << " two  blanks ";
    }
    void newAndEditedEntries() {
        QFETCH(QString, typed);
        QFETCH(bool, tag);
        QFETCH(QString, registered);
        QFETCH(QString, edited);
        QCOMPARE(newEntry(typed, tag), registered);
        QCOMPARE(editedEntry(typed, tag), edited);
    }

    void storedForm_emptyEntryMeansEmptyList() {
        // The empty stored form is one empty entry, which lineCount reports as 0 lines.
        QStringList list = emptyList();
        QCOMPARE(lineCount(list), 0);
        appendEntry(list, QStringLiteral("a"));
        QCOMPARE(list, QStringList{"a"});
        appendEntry(list, QStringLiteral("b"));
        QCOMPARE(list, (QStringList{"a", "b"}));
        removeEntry(list, 0);
        QCOMPARE(list, QStringList{"b"});
        // An index past the end leaves the list as it is.
        removeEntry(list, 5);
        QCOMPARE(list, QStringList{"b"});
        removeEntry(list, 0);
        // Removing the last real entry leaves the single empty entry, not an empty array.
        // Appending then fills that entry instead of adding a second one.
        QCOMPARE(list, QStringList{""});
        QCOMPARE(lineCount(list), 0);
        appendEntry(list, QStringLiteral("c"));
        QCOMPARE(list, QStringList{"c"});
    }

    void normalise_alignsCloseTexts() {
        QStringList tags{"<B>", "<FONT SIZE=2>", "<BR>"};
        QStringList closes{"</B>"};
        // A close array shorter than the tag array is filled with close tags made from the tags.
        // "<BR>" gets itself, since BR takes no close tag.
        normaliseTagLists(tags, closes);
        QCOMPARE(closes, (QStringList{"</B>", "</FONT>", "<BR>"}));
        // A stored close text is kept as it is.
        closes = QStringList{"</X>", "", ""};
        normaliseTagLists(tags, closes);
        QCOMPARE(closes.first(), QStringLiteral("</X>"));
        // Entries behind an empty entry 0 cannot be shown, so they go.
        tags = QStringList{"", "<I>"};
        closes = QStringList{"", "</I>", "</U>"};
        normaliseTagLists(tags, closes);
        QCOMPARE(tags, QStringList{""});
        QCOMPARE(closes, QStringList{""});
        QStringList texts;
        normaliseTextList(texts);
        QCOMPARE(texts, QStringList{""});
    }

    void sort_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("tag");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        // The keys are compared by character code without case, so "<a>" comes before "<B>".
        QTest::newRow("U a B") << QStringList{"<U>", "<a>", "<B>"} << true
                               << QStringList{"<a>", "<B>", "<U>"}
                               << QStringList{"<U>", "<B>", "<a>"};
        // "<B>" comes before "<BR>" because ">" has a lower code than "r".
        QTest::newRow("B before BR") << QStringList{"<BR>", "<B>"} << true
                                     << QStringList{"<B>", "<BR>"} << QStringList{"<BR>", "<B>"};
        QTest::newRow("texts ab a")
            << QStringList{"ab", "a"} << false << QStringList{"a", "ab"} << QStringList{"ab", "a"};
        // Equal keys keep their order ascending and swap it descending.
        QTest::newRow("B then b") << QStringList{"<B>", "<b>", "<A>"} << true
                                  << QStringList{"<A>", "<B>", "<b>"}
                                  << QStringList{"<b>", "<B>", "<A>"};
        // Text keys start at the first character, and "<" has a lower code than "a", so "<a" comes
        // first.
        QTest::newRow("text keys count the first character")
            << QStringList{"b", "<a", "a"} << false << QStringList{"<a", "a", "b"}
            << QStringList{"b", "a", "<a"};
        // Tag keys skip the first character: "xa>" is keyed "a>" and "<b>" is keyed "b>", so "xa>"
        // comes first.
        QTest::newRow("tag keys skip the first character")
            << QStringList{"<b>", "xa>"} << true << QStringList{"xa>", "<b>"}
            << QStringList{"<b>", "xa>"};
        // Compared as lower-case codes, "_" (0x5F) falls between "1" and "z" (0x7A), and "あ" comes
        // last.
        QTest::newRow("character codes, not dictionary")
            << QStringList{"あ", "Z", "_", "1"} << false << QStringList{"1", "_", "Z", "あ"}
            << QStringList{"あ", "Z", "_", "1"};
        QTest::newRow("one") << QStringList{"x"} << false << QStringList{"x"} << QStringList{"x"};
    }
    void sort() {
        QFETCH(QStringList, entries);
        QFETCH(bool, tag);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        QCOMPARE(sortedEntries(entries, tag, SortOrder::Ascending), ascending);
        QCOMPARE(sortedEntries(entries, tag, SortOrder::Descending), descending);
    }
};

MIREVO_TEST(ListEntriesTest)
#include "ListEntriesTest.moc"
