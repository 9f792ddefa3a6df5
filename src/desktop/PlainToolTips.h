#pragma once
// Tooltips shown as written. Qt reads a tooltip that starts like markup
// ("<BR>貼り付け", a comment's text, a folder name) as formatting; these
// widgets show theirs literally.
class QWidget;

namespace mirevo {

// From now on the widget's tooltip is shown as plain text. For the viewport
// of an item view, the tooltip of the item under the mouse comes first.
void showToolTipsAsWritten(QWidget* widget);

} // namespace mirevo
