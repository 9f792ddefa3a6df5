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

    ColorSwatch* m_picture1 = nullptr;
    std::array<QLabel*, 4> m_label1{};
    std::array<QScrollBar*, 3> m_hscroll1{};
    std::array<QLineEdit*, 3> m_editor{};
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QTimer* m_timer1 = nullptr;
};

} // namespace mirevo
