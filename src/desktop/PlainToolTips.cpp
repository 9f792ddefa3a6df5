/*
 * Shows tooltips of chosen widgets as literal text through one event filter shared by them all.
 * The filter takes each ToolTip event, finds the text and shows it HTML-escaped inside a
 * pre-formatted paragraph.
 */
#include "desktop/PlainToolTips.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace mirevo {

namespace {

QString toolTipAt(QWidget* widget, const QPoint& pos) {
    // For an item view's viewport, the ToolTipRole text of the item under the mouse comes first;
    // an item without one falls back to the viewport's own tooltip.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        view && view->viewport() == widget) {
        const QString item = view->indexAt(pos).data(Qt::ToolTipRole).toString();
        if (!item.isEmpty())
            return item;
    }
    return widget->toolTip();
}

class PlainToolTipFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(widget, help->pos());
        // With nothing to show, any tooltip is hidden and the event ignored.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Escaped inside rich text, the text reads as written; its own
            // lines are kept and not broken further.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>") +
                                   text.toHtmlEscaped() + QStringLiteral("</p>"),
                               widget);
        }
        // Every ToolTip event is consumed, so Qt never also shows the raw text.
        return true;
    }
};

PlainToolTipFilter* filter() {
    // Made once on first call and parented to the application instance, which must already exist;
    // it lives as long as the application.
    static PlainToolTipFilter* shared = new PlainToolTipFilter(QCoreApplication::instance());
    return shared;
}

} // namespace

void showToolTipsAsWritten(QWidget* widget) {
    // A null widget is ignored.
    if (widget)
        widget->installEventFilter(filter());
}

} // namespace mirevo
