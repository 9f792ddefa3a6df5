/*
 * Builds the RGB dialog and keeps three sliders, three number boxes, the preview swatch and the
 * colour text in step. Each slider's valueChanged runs sliderUpdate, which rewrites that channel's
 * box and recomputes m_color, the preview and the text. Box edits go through boxChanged back to
 * the slider, and m_updating stops the box's own textChanged from looping. An event filter on the
 * boxes drops non-digit keys, fills an emptied box with 0 when focus moves on, and turns a mouse
 * press into a drag that a 10 ms timer follows until release, hide or destruction.
 */
#include "colors/RgbColorDialog.h"

#include "colors/ColorChoice.h"
#include "colors/ColorMath.h"
#include "colors/DialogParts.h"
#include "colors/DragCursor.h"
#include "markup/ColorSwatch.h"
#include "desktop/CursorService.h"
#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "desktop/Platform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace mirevo {

namespace {

// Keys that type a character other than a digit never reach a number box;
// Backspace, the movement keys and shortcuts such as Ctrl+V do.
bool typesNonDigit(const QKeyEvent* key) {
    // A chord with Ctrl, Alt or Meta is let through whatever its text, so shortcuts keep working.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Keys with no text or with a control character, such as Backspace, arrows or Tab, pass; only
    // printable text is judged.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // True, so the filter swallows the key, when any character of its text lies outside '0'..'9';
    // "a" or "-" is blocked, "7" passes.
    return !std::all_of(text.begin(), text.end(),
                        [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

} // namespace

RgbColorDialog::RgbColorDialog(EditorHost& host, CursorService& cursor, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_cursor(cursor) {
    setObjectName(QStringLiteral("RgbColorDialog"));
    makeFixedDialog(this, QStringLiteral("RgbColorDialog"));

    m_preview = new ColorSwatch(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // 735 twips at 96 dpi is lround(735 * 96 / 1440) = 49 pixels square.
    m_preview->setFixedSize(twipsToPixels(735), twipsToPixels(735));
    m_preview->setColor(Qt::black);
    m_colorText = colorTextLabel(QStringLiteral("colorText"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_preview);
    top->addWidget(m_colorText, 1);

    auto* rows = new QGridLayout;
    const QString names[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    // One row per channel, 0 red, 1 green, 2 blue; the i captured in the lambdas picks the slider
    // and box each handler works on.
    for (int i = 0; i < 3; ++i) {
        m_channelLabels[std::size_t(i)] = new QLabel(names[i], this);
        m_channelLabels[std::size_t(i)]->setObjectName(QStringLiteral("channelLabel(%1)").arg(i));
        auto* slider = new QScrollBar(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("slider(%1)").arg(i));
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        // 4000 twips at 96 dpi is lround(266.67) = 267 pixels.
        slider->setMinimumWidth(twipsToPixels(4000));
        slider->setFocusPolicy(Qt::StrongFocus);
        connect(slider, &QScrollBar::valueChanged, this, [this, i] { sliderUpdate(i); });
        m_sliders[std::size_t(i)] = slider;
        auto* box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QStringLiteral("valueBox(%1)").arg(i));
        box->setFixedWidth(twipsToPixels(600));
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        // Input-method text arrives as input-method events, not key presses, so the key filter
        // would never see it; turning input methods off keeps all typing under that filter.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->installEventFilter(this);
        // textChanged fires for programmatic setText too, which is why boxChanged checks
        // m_updating.
        connect(box, &QLineEdit::textChanged, this, [this, i] { boxChanged(i); });
        m_valueBoxes[std::size_t(i)] = box;
        rows->addWidget(m_channelLabels[std::size_t(i)], i, 0);
        rows->addWidget(slider, i, 1);
        rows->addWidget(box, i, 2);
    }

    m_addToListCheck = new QCheckBox(QStringLiteral("色追加リストに追加する（10色まで）"), this);
    m_addToListCheck->setObjectName(QStringLiteral("addToListCheck"));
    const OkCancelRow buttons = okCancelRow(this);
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    // Only OK is connected here; ok() decides whether the dialog closes.
    connect(m_okButton, &QPushButton::clicked, this, &RgbColorDialog::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(rows);
    layout->addWidget(m_addToListCheck);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_dragTimer = new QTimer(this);
    m_dragTimer->setObjectName(QStringLiteral("dragTimer"));
    // The drag is followed by polling the cursor every 10 ms, not by mouse-move events.
    m_dragTimer->setInterval(10);
    connect(m_dragTimer, &QTimer::timeout, this, &RgbColorDialog::dragTick);

    m_dragCursor = dragCursor(devicePixelRatioF());
    // Sliders that change run their update; a component of 0 changes nothing,
    // so black leaves the colour text empty.
    const Rgb start = splitColor(chosenColorValue(host.state()));
    m_sliders[0]->setValue(start.red);
    m_sliders[1]->setValue(start.green);
    m_sliders[2]->setValue(start.blue);
}

RgbColorDialog::~RgbColorDialog() {
    // A drag still running at destruction would leave the drag cursor shown; endDrag restores it.
    endDrag();
}

void RgbColorDialog::sliderUpdate(int i) {
    // While set, the setText below re-enters boxChanged, which returns at once.
    m_updating = true;
    // The colour is built from all three sliders, not just channel i.
    const Rgb c{m_sliders[0]->value(), m_sliders[1]->value(), m_sliders[2]->value()};
    const QString value = QString::number(m_sliders[std::size_t(i)]->value());
    if (m_valueBoxes[std::size_t(i)]->text() != value)
        m_valueBoxes[std::size_t(i)]->setText(value);
    m_color = colorValue(c);
    m_preview->setColor(QColor(c.red, c.green, c.blue));
    m_colorText->setText(colorText(c));
    m_updating = false;
}

void RgbColorDialog::boxChanged(int i) {
    // Text written by sliderUpdate or boxLeft comes back here and is ignored.
    if (m_updating)
        return;
    QLineEdit* box = m_valueBoxes[std::size_t(i)];
    QScrollBar* slider = m_sliders[std::size_t(i)];
    const BoxReading reading = readComponentBox(box->text());
    switch (reading.kind) {
    // An empty box leaves slider and colour as they are until the box is left (boxLeft).
    case BoxReading::Empty:
        return;
    case BoxReading::Corrected:
        box->setText(reading.text); // comes back here with the corrected text
        return;
    case BoxReading::NotNumber:
        // Text that is not a number is replaced by the slider's value; that setText re-enters here
        // as a Number.
        box->setText(QString::number(slider->value()));
        return;
    case BoxReading::Number:
        // setValue emits valueChanged only when the value differs, so the explicit call refreshes
        // box, preview and text either way, e.g. typing 5 when the slider is already 5.
        slider->setValue(reading.value);
        sliderUpdate(i);
        return;
    }
}

void RgbColorDialog::boxLeft(int i) {
    QLineEdit* box = m_valueBoxes[std::size_t(i)];
    // Only an empty box needs handling; any other text has already gone through boxChanged.
    if (!box->text().isEmpty())
        return;
    // Guarded so the "0" is not re-read through boxChanged; slider and colour are set directly
    // below.
    m_updating = true;
    box->setText(QStringLiteral("0"));
    m_updating = false;
    m_sliders[std::size_t(i)]->setValue(0);
    sliderUpdate(i);
}

void RgbColorDialog::startDrag(int i) {
    // Ending an earlier drag first keeps each showCursor paired with one restoreCursor.
    endDrag();
    m_cursor.showCursor(m_dragCursor);
    m_dragging = true;
    m_dragIndex = i;
    m_dragTimer->start();
    // The start Y and start value are the reference that dragValue measures each later cursor
    // position against.
    m_dragStartY = m_cursor.position().y();
    m_dragStartValue = m_sliders[std::size_t(i)]->value();
}

void RgbColorDialog::dragTick() {
    // The position is the cursor's on the screen, so the drag does not depend on mouse events
    // reaching the box.
    const int value = dragValue(m_dragStartValue, m_dragStartY, m_cursor.position().y());
    m_sliders[std::size_t(m_dragIndex)]->setValue(value);
    sliderUpdate(m_dragIndex);
}

void RgbColorDialog::endDrag() {
    m_updating = false;
    // Calls with no drag running (hide, destruction, context menu) stop here, so restoreCursor is
    // never called twice for one showCursor.
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragTimer->stop();
    m_cursor.restoreCursor();
}

int RgbColorDialog::boxIndex(QObject* object) const {
    // Maps a watched object to its channel, or -1 for anything that is not one of the three boxes.
    for (int i = 0; i < 3; ++i) {
        if (m_valueBoxes[std::size_t(i)] == object)
            return i;
    }
    return -1;
}

bool RgbColorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int i = boxIndex(watched);
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true consumes the key, so a non-digit character never reaches the box.
        return typesNonDigit(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
        // Leaving the box for another control; not the window losing activation.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            boxLeft(i);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press or double click during a drag does not restart it and reset its start point.
        if (!m_dragging)
            startDrag(i);
        break;
    case QEvent::MouseButtonRelease:
        // buttons() on a release lists the buttons still held; the drag ends only when none is.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            endDrag();
        break;
    case QEvent::ContextMenu:
        // The menu takes the mouse; the release would never reach the box.
        endDrag();
        break;
    default:
        break;
    }
    // Apart from non-digit keys, the box still receives every event it is sent.
    return false;
}

void RgbColorDialog::hideEvent(QHideEvent* event) {
    // However the dialog is hidden, a running drag ends and the cursor is restored.
    endDrag();
    QDialog::hideEvent(event);
}

void RgbColorDialog::ok() {
    // An empty colour text (black, per the constructor) closes without taking a colour.
    if (!m_colorText->text().isEmpty()) {
        const PickOutcome outcome =
            takePickedColor(m_host, m_colorText->text(), m_color, m_addToListCheck->isChecked());
        // With the added list full the dialog stays open and the box is unchecked, so the next OK
        // passes false for adding.
        if (outcome == PickOutcome::ListFull) {
            m_host.platform().message(this, QStringLiteral("これ以上リストに追加できません"),
                                      MsgIcon::Exclamation);
            m_addToListCheck->setChecked(false);
            return;
        }
        if (outcome == PickOutcome::Added)
            emit colorAdded();
    }
    accept();
    // After accepting, the focus is handed back to the editor.
    focusEditor(m_host);
}

} // namespace mirevo
