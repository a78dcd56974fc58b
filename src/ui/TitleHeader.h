#pragma once

#include <QHeaderView>

namespace zelmar {

// A grid's column titles, measured once: a record list's rows change on every move while its titles do not,
// and a plain header measures every title again each time the grid lays out its rows.
class TitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TitleHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    bool event(QEvent* event) override;

private:
    void measureAgain() { measured_ = QSize(); }

    mutable QSize measured_;
};

} // namespace zelmar
