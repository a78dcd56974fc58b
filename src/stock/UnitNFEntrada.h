#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;
class PendingListPanel;

// The goods receipt window: a supplier's delivery of many products, posted as ledger entries.
// The goods receipt: a supplier's delivery of many products at once. Lines are collected in the pending list,
// typed or imported from a purchase order, and processed into ledger entries. Each line is posted on its own
// and leaves the list once posted; a line the database refuses is said and stays in the list with the lines
// after it. A line imported from an order receives its order item as it is posted, so an order imported again
// brings only the items still waiting (the window says how many were received), and the order is deleted with
// its last item. A supplier's electronic invoice (NF-e) is imported the same way: each of its lines is recorded as
// received when it is posted, so an invoice imported again brings only the lines not yet received. Closing the
// window posts nothing.
class TFormNFEntrada : public Window {
    Q_OBJECT
public:
    explicit TFormNFEntrada(AppContext& context, QWidget* parent = nullptr);

private:
    void supplierLeft();
    void supplierSearchClicked();
    void showOrdersClicked();
    void importOrderClicked();
    void importInvoiceClicked();
    void printClicked();
    void processClicked();
    void clearHeader();

    AppContext& context_;
    PendingListPanel* panel_;
    QLineEdit* documentBox_ = nullptr;    // Edit7
    DateEdit* dateBox_ = nullptr;         // MaskEdit1
    QLineEdit* orderNoteBox_ = nullptr;   // Edit2
    QLineEdit* supplierBox_ = nullptr;    // Edit6
    QLineEdit* orderNumberBox_ = nullptr; // Edit8
};

} // namespace zelmar
