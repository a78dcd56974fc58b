#pragma once

#include "ui/Window.h"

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

    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton1Click(); // new, typed code
    void SpeedButton6Click(); // new, automatic number
    void BitBtn5Click();      // clone
    void SpeedButton3Click(); // delete
    void BitBtn1Click();      // confirm
    void SpeedButton4Click(); // search by name
    void SpeedButton9Click(); // supplier picker
    void DBGrid2Exit();
    void BitBtn7Click();      // photo capture
    void SpeedButton5Click(); // photo help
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
    bool newProduct_ = false;
    bool closing_ = false; // boxes left while the window goes away are not left by the operator
    // Reads already said to have failed for this product: the focus coming back after the error box must not
    // bring the same box again.
    QString readFailuresOf_;
    QStringList toldReadFailures_;

    QLineEdit* edit1_ = nullptr;
    QLineEdit* referenceBox_ = nullptr; // DBEdit15
    QLineEdit* nameBox_ = nullptr;      // DBEdit2
    QLineEdit* unitBox_ = nullptr;      // DBEdit4
    QLineEdit* notesBox_ = nullptr;     // DBEdit3
    QComboBox* dbComboBox1_ = nullptr;
    QComboBox* comboBox2_ = nullptr;
    QLabel* labelMedio_ = nullptr;
    QLabel* labelMargem_ = nullptr;
    QLabel* labelEstoque_ = nullptr;
    QLabel* labelCount_ = nullptr;
    DatasetGridView* dbGrid1_ = nullptr;
    DatasetGridView* dbGrid2_ = nullptr;
    PictureArea* imagemProduto_ = nullptr;
    QPushButton* bitBtn5_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
};

} // namespace zelmar
