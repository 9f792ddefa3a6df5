#pragma once
// TableEditor, the table editor: gathers the attributes of a table, its rows and
// its cells, and inserts the composed table into the editor.
#include "generators/TableMarkup.h"
#include "desktop/Platform.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mirevo {

class EditorHost;

class TableEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColorLists = 6;

    TableEditor(EditorHost& host, QWidget* parent);

    // The choices as the controls show them.
    TableChoices choices() const;
    // The colour that the swatch of colour list `list` shows.
    ColorValue swatchColor(int list) const { return m_swatchColor[list]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTableFrame();
    QWidget* buildRowFrame();
    QWidget* buildCellFrame();
    QWidget* colorRow(int list);
    QLineEdit* numberBox(const QString& name, const QString& text);
    QComboBox* choiceList(const QString& name, const QStringList& items);
    QWidget* sizeRow(QLineEdit*& box, QComboBox*& unit, const QString& boxName,
                     const QString& unitName);
    void fillColorLists();
    void chooseColor(int list, int item);
    void mixColor(int list);
    void accept();

    EditorHost& m_host;
    ColorDialogState m_colorDialog; // one colour dialog per opening
    std::vector<ColorValue> m_listColors;
    int m_mixedCount = 0;

    QComboBox* m_colorLists[ColorLists] = {};
    QLabel* m_swatches[ColorLists] = {};
    QPushButton* m_mixButtons[ColorLists] = {};
    ColorValue m_swatchColor[ColorLists] = {};
    QLineEdit* m_rowCountBox = nullptr;
    QLineEdit* m_cellCountBox = nullptr;
    QLineEdit* m_borderBox = nullptr;
    QLineEdit* m_cellSpacingBox = nullptr;
    QLineEdit* m_cellPaddingBox = nullptr;
    // Sizes and their units: 0 height, 1 width.
    QLineEdit* m_tableSizeBoxes[2] = {};
    QLineEdit* m_rowSizeBoxes[2] = {};
    QLineEdit* m_cellSizeBoxes[2] = {};
    QComboBox* m_tableSizeUnits[2] = {};
    QComboBox* m_rowSizeUnits[2] = {};
    QComboBox* m_cellSizeUnits[2] = {};
    QComboBox* m_tablePositionList = nullptr;
    QComboBox* m_rowAlignList = nullptr;
    QComboBox* m_cellAlignList = nullptr;
    QCheckBox* m_noWrapCheck = nullptr;
    QCheckBox* m_noIndentCheck = nullptr;
    std::vector<QLineEdit*> m_numberBoxes;
    std::vector<QComboBox*> m_lists;
};

} // namespace mirevo
