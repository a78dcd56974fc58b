#pragma once

#include "registers/ProductRegisterLayout.h"
#include "ui/Window.h"

#include <QDate>
#include <QStringList>

namespace zelmar {

struct AppContext;
class Dataset;
class TFormEstIni;
class ZelmarError;

// The product register: find, create, edit, clone and delete products, attach suppliers and a photo,
// and see the average cost, the margin over cost and the stock balance from the ledger. The window holds the
// product it shows; its grid reads the products a screenful at a time.
class TFormProd : public Window {
    Q_OBJECT
public:
    explicit TFormProd(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductRegisterActions actions();
    void connectBoxes();

    void codeEntered();
    void codeLeft();
    void newClicked();
    void newNumberedClicked();
    void cloneClicked();
    void deleteClicked();
    void confirmClicked();
    void searchByNameClicked();
    void supplierPickerClicked();
    void supplierPickerLeft();
    void photoCaptureClicked();
    void photoHelpClicked();
    void navigate(void (ProductListModel::*step)());

    // The product under the grid's cursor becomes the one the boxes show.
    void openListedProduct();
    void showProduct();
    void showAverage();
    void showMargin();
    void showCount();
    void showPhoto();
    void fillSuppliers();
    void fillGroups();
    void showBalance();
    void tellReadFailed(const QString& what, const QString& databaseText);
    void normaliseCodeBox();
    bool openInitialStock(const QString& code);
    bool postOrSayWhy();
    bool hasNoStockFigure(const QString& code);
    void showSavedProduct(const QString& code);
    QString currentCode() const;

    AppContext& context_;
    Dataset* tabProd_; // the product shown
    Dataset* tabForProd_;
    Dataset* tabFoto_;
    Dataset* tabTipos_;
    Dataset* tabForne_;
    ProductRegisterControls controls_;
    // Proposed to the initial stock; a date confirmed there is proposed to the next one while the register is open.
    QDate initialStockDate_ = QDate::currentDate();
    TFormEstIni* initialStock_ = nullptr; // made once, a child of the window: offered for each new product
    bool newProduct_ = false;
    bool closing_ = false; // boxes left while the window goes away are not left by the operator
    // Reads already said to have failed for this product: the focus coming back after the error box must not
    // bring the same box again.
    QString readFailuresOf_;
    QStringList toldReadFailures_;
};

} // namespace zelmar
