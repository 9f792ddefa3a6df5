#pragma once
// RgbColorDialog, the RGB colour dialog: mixes a colour from red, green and blue with
// sliders, number boxes or a mouse drag on a box, and makes it the selected
// (and perhaps an added) colour.
#include "state/SharedState.h"

#include <QCursor>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace mirevo {

class ColorSwatch;
class CursorService;
class EditorHost;

class RgbColorDialog : public QDialog {
    Q_OBJECT
public:
    RgbColorDialog(EditorHost& host, CursorService& cursor, QWidget* parent = nullptr);
    ~RgbColorDialog() override;

    bool dragging() const { return m_dragging; }

signals:
    // OK added the colour to the added colours.
    void colorAdded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sliderUpdate(int i);
    void boxChanged(int i);
    void boxLeft(int i);
    void startDrag(int i);
    void dragTick();
    void endDrag();
    void ok();
    int boxIndex(QObject* object) const;

    EditorHost& m_host;
    CursorService& m_cursor;
    QCursor m_dragCursor;
    bool m_updating = false;
    bool m_dragging = false;
    int m_dragIndex = 0;
    int m_dragStartY = 0;
    int m_dragStartValue = 0;
    ColorValue m_color = 0;

    ColorSwatch* m_preview = nullptr;
    QLabel* m_colorText = nullptr;
    std::array<QLabel*, 3> m_channelLabels{};
    std::array<QScrollBar*, 3> m_sliders{};
    std::array<QLineEdit*, 3> m_valueBoxes{};
    QCheckBox* m_addToListCheck = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_dragTimer = nullptr;
};

} // namespace mirevo
