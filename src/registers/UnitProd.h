#pragma once

#include "ui/Window.h"

#include <QDate>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;
class PictureArea;
class ZelmarError;

// The product register: find, create, edit, clone and delete products, attach suppliers and a photo,
// and see the average cost, the margin over cost and the stock balance from the ledger.
class TFormProd : public Window {
    Q_OBJECT
public:
    explicit TFormProd(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildFrame();
    void buildWindow(QGroupBox* frame);
    void buildButtons(QGridLayout* frameGrid);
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
    void navigate(void (Dataset::*step)());

    void showProduct();
    void showAverage();
    void showMargin();
    void showCount();
    void showPhoto();
    void fillSuppliers();
    void fillGroups();
    void showBalance();
    void tellReadFailed(const QString& what, const ZelmarError& error);
    void normaliseCodeBox();
    // False when the product could not be saved first (the operator was told why).
    bool openInitialStock(const QString& code);
    bool postOrSayWhy();
    bool hasNoStockFigure(const QString& code);
    void showSavedProduct(const QString& code);
    QString currentCode() const;

    AppContext& context_;
    Dataset* tabProd_;
    Dataset* tabForProd_;
    Dataset* tabFoto_;
    Dataset* tabTipos_;
    Dataset* tabForne_;
    // Proposed to the initial stock; a date confirmed there is proposed to the next one while the register is open.
    QDate initialStockDate_ = QDate::currentDate();
    bool newProduct_ = false;
    bool closing_ = false; // boxes left while the window goes away are not left by the operator
    // Reads already said to have failed for this product: the focus coming back after the error box must not
    // bring the same box again.
    QString readFailuresOf_;
    QStringList toldReadFailures_;

    QLineEdit* codeBox_ = nullptr;              // Edit1
    QLineEdit* referenceBox_ = nullptr;         // DBEdit15
    QLineEdit* nameBox_ = nullptr;              // DBEdit2
    QLineEdit* unitBox_ = nullptr;              // DBEdit4
    QLineEdit* notesBox_ = nullptr;             // DBEdit3
    QComboBox* groupCombo_ = nullptr;           // DBComboBox1
    QComboBox* supplierCombo_ = nullptr;        // ComboBox2
    QLabel* averageLabel_ = nullptr;            // LabelMedio
    QLabel* marginLabel_ = nullptr;             // LabelMargem
    QLabel* balanceLabel_ = nullptr;            // LabelEstoque
    QLabel* countLabel_ = nullptr;              // LabelCount
    DatasetGridView* productGrid_ = nullptr;    // DBGrid1
    DatasetGridView* supplierPicker_ = nullptr; // DBGrid2
    PictureArea* photoArea_ = nullptr;          // Imagem_Produto
    QPushButton* cloneButton_ = nullptr;        // BitBtn5
    QPushButton* confirmButton_ = nullptr;      // BitBtn1
};

} // namespace zelmar
