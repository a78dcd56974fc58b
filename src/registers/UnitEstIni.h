#pragma once

#include "ui/Window.h"

#include <QDate>
#include <QString>

class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;

// Records the opening quantity of a product on the date it proposes or the one confirmed: it sets the
// product's general stock and adds the opening ledger row, however the window is closed. A posting the database
// refuses on confirm leaves the window open with what was typed; the close box always closes it.
class TFormEstIni : public Window {
    Q_OBJECT
public:
    TFormEstIni(AppContext& context, const QString& productCode, const QDate& proposedDate, QWidget* parent = nullptr);

    // The window offered again, for another product: a register keeps one for the products it adds.
    void offerFor(const QString& productCode, const QDate& proposedDate);

    void done(int result) override;
    // The date the stock is recorded on: the proposed one until a date is confirmed.
    QDate openingDate() const { return openingDate_; }

private:
    enum class Posting { Done, NotANumber, Refused };
    void confirmClicked();
    // Posts the quantity once; what went wrong was said.
    Posting postQuantity();

    AppContext& context_;
    QString productCode_;
    QDate openingDate_;
    DateEdit* dateBox_;      // MaskEdit1
    QLineEdit* quantityBox_; // Edit1
    bool posted_ = false;
};

} // namespace zelmar
