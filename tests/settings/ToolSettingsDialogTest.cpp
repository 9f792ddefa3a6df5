// ToolSettingsDialog driven through its controls: what it shows, what OK stores, and the
// ways of leaving it that discard.
#include "TestRegistry.h"

#include "state/SharedState.h"
#include "settings/ToolSettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace mirevo;
using namespace Qt::Literals::StringLiterals;

namespace {

// The five options, in the order focus, tool box, palette, colours, links.
struct Options {
    // A plain aggregate, so rows can be brace-built in field order: Options{true, false, true,
    // false, true} turns focus on and the tool box off.
    bool focus, toolBox, palette, saveColor, saveLink;
};

// Only these five flags are set; every other SharedState member keeps whatever its default
// construction gives. The state is returned by value, so each test owns the state its dialog
// writes to.
SharedState stateWith(const Options& o) {
    SharedState s;
    s.ToolBoxFocus = o.focus;
    s.ToolBoxVisibility = o.toolBox;
    s.Palette = o.palette;
    s.SaveColor = o.saveColor;
    s.SaveLink = o.saveLink;
    return s;
}

// Reads the same five fields in the same order as stateWith, so optionsOf(stateWith(o)) gives back
// o.
Options optionsOf(const SharedState& s) {
    return {s.ToolBoxFocus, s.ToolBoxVisibility, s.Palette, s.SaveColor, s.SaveLink};
}

// One letter per option in field order, T for true and F for false: {true, false, true, false,
// true} gives "TFTFT". Tests compare these strings rather than Options, which has no equality or
// printing, so a failed QCOMPARE shows both sides.
QString describe(const Options& o) {
    QString out;
    for (bool b : {o.focus, o.toolBox, o.palette, o.saveColor, o.saveLink})
        out += b ? u'T' : u'F';
    return out;
}

// Looks a descendant up by object name and stops the whole run with the name when it is missing,
// so callers may dereference the result without checking.
template <typename T> T* control(QWidget& dialog, const char* name) {
    auto* w = dialog.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Clicks a radio button or check box on its indicator, as a user does.
void clickButton(QAbstractButton* b) {
    // The indicator rectangle is taken from the widget's own style, so the click lands on the box
    // or circle whatever the caption's width.
    QStyleOptionButton opt;
    opt.initFrom(b);
    // qobject_cast gives null for anything that is not a radio button, so check boxes and any
    // other button are measured as check boxes.
    const bool radio = qobject_cast<QRadioButton*>(b);
    const QRect r = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
}

// Clicks the tab's rectangle on the bar rather than calling setCurrentIndex, so switching goes
// through the bar's own mouse handling.
void clickTab(QWidget& dialog, int index) {
    QTabBar* bar = control<QTabWidget>(dialog, "pages")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Sets every option through the controls, page 2 first, ending on page 1.
void choose(QWidget& dialog, const Options& o) {
    // The save page comes first so the dialog ends on the display page with focus on a radio
    // button, which leavingOtherwiseDiscards checks before sending keys.
    clickTab(dialog, 1);
    for (auto [name, on] :
         {std::pair{"saveColorsCheck", o.saveColor}, std::pair{"saveLinksCheck", o.saveLink}}) {
        auto* box = control<QCheckBox>(dialog, name);
        // A check box flips on every click, so it is clicked only when it differs from the wanted
        // value.
        if (box->isChecked() != on)
            clickButton(box);
    }
    clickTab(dialog, 0);
    // Radio buttons are clicked without checking them first: clicking the already selected button
    // of a pair leaves it selected.
    clickButton(control<QRadioButton>(dialog, o.focus ? "followFocusOption" : "keepFocusOption"));
    clickButton(
        control<QRadioButton>(dialog, o.toolBox ? "showToolBoxOption" : "hideToolBoxOption"));
    clickButton(
        control<QRadioButton>(dialog, o.palette ? "standardPaletteOption" : "customPaletteOption"));
}

// What the controls show, read from both pages.
Options shown(QWidget& dialog) {
    // isChecked is read through QAbstractButton, which covers both radio buttons and check boxes.
    auto on = [&](const char* name) { return control<QAbstractButton>(dialog, name)->isChecked(); };
    // Each option is a pair of radio buttons, and exactly one may be checked; the option's value
    // is the first button's state, so followFocusOption checked means focus is true.
    auto oneOf = [&](const char* yes, const char* no) {
        if (on(yes) == on(no))
            qFatal("%s and %s are both %s", yes, no, on(yes) ? "selected" : "clear");
        return on(yes);
    };
    return {oneOf("followFocusOption", "keepFocusOption"),
            oneOf("showToolBoxOption", "hideToolBoxOption"),
            oneOf("standardPaletteOption", "customPaletteOption"), on("saveColorsCheck"),
            on("saveLinksCheck")};
}

} // namespace

// Lets Options serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Options)

class ToolSettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("focusFrame") << "focusFrame" << u"ツールボックス－フォーカス"_s;
        QTest::newRow("followFocusOption")
            << "followFocusOption" << u"マウスを乗せると自動的にフォーカスを移動する"_s;
        QTest::newRow("keepFocusOption")
            << "keepFocusOption" << u"マウスを乗せてもフォーカスを移動しない"_s;
        QTest::newRow("toolBoxFrame") << "toolBoxFrame" << u"ツールボックス－表示"_s;
        QTest::newRow("showToolBoxOption")
            << "showToolBoxOption" << u"起動時にツールボックスを表示する"_s;
        QTest::newRow("hideToolBoxOption")
            << "hideToolBoxOption" << u"起動時にツールボックスを表示しない"_s;
        QTest::newRow("paletteFrame") << "paletteFrame" << u"パレット－表示"_s;
        QTest::newRow("standardPaletteOption")
            << "standardPaletteOption" << u"標準カラーパレットを使用する"_s;
        QTest::newRow("customPaletteOption")
            << "customPaletteOption" << u"カスタム色指定パレットを使用する"_s;
        // saveFrame is expected to carry an empty title.
        QTest::newRow("saveFrame") << "saveFrame" << QString();
        QTest::newRow("saveColorsCheck") << "saveColorsCheck" << u"追加色リストを保存する"_s;
        QTest::newRow("saveLinksCheck") << "saveLinksCheck" << u"リンクファイルリストを保存する"_s;
        QTest::newRow("okButton") << "okButton" << u"OK"_s;
        QTest::newRow("cancelButton") << "cancelButton" << u"キャンセル"_s;
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        SharedState state;
        ToolSettingsDialog dialog(state);
        QWidget* w = dialog.findChild<QWidget*>(name);
        QVERIFY(w);
        // Group boxes are compared by title; every other row is read as a button's text.
        if (auto* frame = qobject_cast<QGroupBox*>(w))
            QCOMPARE(frame->title(), caption);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(w)->text(), caption);
    }

    void windowAndTabs() {
        SharedState state;
        ToolSettingsDialog dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), u"ツール設定"_s);
        const auto* tabs = control<QTabWidget>(dialog, "pages");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), u"表示"_s);
        QCOMPARE(tabs->tabText(1), u"設定保存"_s);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        auto* cancel = control<QPushButton>(dialog, "cancelButton");
        // Cancel, not OK, is the default button, which fits leavingOtherwiseDiscards expecting
        // Enter on an option to reject.
        QVERIFY(cancel->isDefault());
    }

    void tabsSwitchPages() {
        SharedState state;
        ToolSettingsDialog dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* displayPage = control<QWidget>(dialog, "displayPage");
        auto* savePage = control<QWidget>(dialog, "savePage");
        // Visibility only means something after show, which is why the dialog is exposed first.
        QVERIFY(displayPage->isVisible() && !savePage->isVisible());
        clickTab(dialog, 1);
        QVERIFY(!displayPage->isVisible() && savePage->isVisible());
        clickTab(dialog, 0);
        QVERIFY(displayPage->isVisible() && !savePage->isVisible());
    }

    // Every option appears both on and off across the rows, and the two mixed rows are each
    // other's inverse.
    void showsTheStoredOptions_data() {
        QTest::addColumn<Options>("options");
        QTest::newRow("all on") << Options{true, true, true, true, true};
        QTest::newRow("all off") << Options{false, false, false, false, false};
        QTest::newRow("mixed") << Options{true, false, true, false, true};
        QTest::newRow("mixed, other way") << Options{false, true, false, true, false};
    }
    void showsTheStoredOptions() {
        QFETCH(Options, options);
        SharedState state = stateWith(options);
        ToolSettingsDialog dialog(state);
        // The dialog is never shown, so the stored values must already be in the controls once it
        // is constructed.
        QCOMPARE(describe(shown(dialog)), describe(options));
        QCOMPARE(control<QTabWidget>(dialog, "pages")->currentIndex(), 0);
    }

    // Options changed on both pages, the first page shown again, then OK.
    void okStoresAllFive_data() { showsTheStoredOptions_data(); }
    void okStoresAllFive() {
        QFETCH(Options, options);
        // Starting from the inverse forces every control to change; for the "mixed" row TFTFT the
        // state starts as FTFTF.
        const Options opposite{!options.focus, !options.toolBox, !options.palette,
                               !options.saveColor, !options.saveLink};
        SharedState state = stateWith(opposite);
        ToolSettingsDialog dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        choose(dialog, options);
        QCOMPARE(describe(shown(dialog)), describe(options));
        // Choosing in the controls alone has not written anything to the state yet.
        QCOMPARE(describe(optionsOf(state)), describe(opposite));
        QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(describe(optionsOf(state)), describe(options));
    }

    void leavingOtherwiseDiscards_data() {
        QTest::addColumn<QString>("how");
        // Row names are labels only; the how column drives the branch below.
        QTest::newRow("キャンセル") << "cancel";
        QTest::newRow("Enter on an option") << "enter";
        QTest::newRow("keypad Enter on an option") << "keypad";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void leavingOtherwiseDiscards() {
        QFETCH(QString, how);
        const Options before{true, false, true, false, true};
        SharedState state = stateWith(before);
        ToolSettingsDialog dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        choose(dialog, {false, true, false, true, false});
        // The key rows send keys to the focus widget, so this checks that they go through an
        // option rather than a push button.
        QVERIFY(qobject_cast<QRadioButton*>(dialog.focusWidget()));

        if (how == u"cancel")
            QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        else if (how == u"enter")
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        else if (how == u"keypad")
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == u"escape")
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        else
            QVERIFY(dialog.close());

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(describe(optionsOf(state)), describe(before));
    }

    // A new opening shows what the last OK stored, on the first page, even
    // when the dialog was left on the second.
    void reopeningShowsStoredValuesOnFirstPage() {
        // The inner scope destroys the first dialog before the second is built from the same
        // state.
        SharedState state = stateWith({true, true, true, true, true});
        {
            ToolSettingsDialog dialog(state);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            clickButton(control<QRadioButton>(dialog, "hideToolBoxOption"));
            clickTab(dialog, 1);
            clickButton(control<QCheckBox>(dialog, "saveLinksCheck"));
            // OK is pressed while the save page is current.
            QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        }
        ToolSettingsDialog again(state);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(control<QTabWidget>(again, "pages")->currentIndex(), 0);
        QVERIFY(control<QWidget>(again, "displayPage")->isVisible());
        // Tool box and links were turned off, the rest stay on: TFTTF.
        QCOMPARE(describe(shown(again)), u"TFTTF"_s);
    }
};

MIREVO_TEST(ToolSettingsDialogTest)
#include "ToolSettingsDialogTest.moc"
