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
    // The colour that swatch Label2(i) shows.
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
    ColorDialogState m_DlgCol; // one colour dialog per opening
    std::vector<ColorValue> m_ListColor;
    int m_MixedCount = 0;

    QComboBox* m_Combo1[ColorLists] = {};
    QLabel* m_Label2[ColorLists] = {};
    QPushButton* m_Command3[ColorLists] = {};
    ColorValue m_swatchColor[ColorLists] = {};
    QLineEdit* m_Text1[5] = {};
    QLineEdit* m_TextT[2] = {};
    QLineEdit* m_TextS[2] = {};
    QLineEdit* m_TextC[2] = {};
    QComboBox* m_ComboT[2] = {};
    QComboBox* m_Combo2[2] = {};
    QComboBox* m_ComboC[2] = {};
    QComboBox* m_Combo3[3] = {};
    QCheckBox* m_Check1 = nullptr;
    QCheckBox* m_Check2 = nullptr;
    std::vector<QLineEdit*> m_numberBoxes;
    std::vector<QComboBox*> m_lists;
};

} // namespace mirevo
