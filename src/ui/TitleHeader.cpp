/*
 * Keeps the header's size hint in measured_ until something that could change it happens. An
 * invalid size means "not measured": measureAgain() only clears it, and the next sizeHint() does
 * the work, so several changes in a row cost one measurement.
 */
#include "ui/TitleHeader.h"

#include <QEvent>

namespace zelmar {

TitleHeader::TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionCountChanged, this, &TitleHeader::measureAgain);
}

QSize TitleHeader::sizeHint() const
{
    if (!measured_.isValid())
        measured_ = QHeaderView::sizeHint();
    return measured_;
}

void TitleHeader::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    measureAgain();
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TitleHeader::measureAgain);
}

bool TitleHeader::event(QEvent* event)
{
    // Cleared before the base class handles the event, so a size asked for meanwhile is already
    // measured anew.
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::PolishRequest
        || type == QEvent::Polish)
        measureAgain();
    return QHeaderView::event(event);
}

} // namespace zelmar
