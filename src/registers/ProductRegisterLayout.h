#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelmar {

class AnchoredPopup;
class Connection;
class Dataset;
class DatasetGridView;
class PictureArea;
class ProductListModel;
class ProductListView;

// The product register's controls as its builders make them from their tables (UnitProd's window code only
// handles them): the boxes of the frame, the figures beside it, the buttons, the product grid and the supplier
// picker.
struct ProductRegisterControls {
    QLineEdit* codeBox = nullptr;              // Edit1
    QLineEdit* referenceBox = nullptr;         // DBEdit15
    QLineEdit* nameBox = nullptr;              // DBEdit2
    QLineEdit* unitBox = nullptr;              // DBEdit4
    QLineEdit* notesBox = nullptr;             // DBEdit3, the last box
    QComboBox* groupCombo = nullptr;           // DBComboBox1
    QComboBox* supplierCombo = nullptr;        // ComboBox2
    QLabel* averageLabel = nullptr;            // LabelMedio
    QLabel* marginLabel = nullptr;             // LabelMargem
    QLabel* balanceLabel = nullptr;            // LabelEstoque
    QLabel* countLabel = nullptr;              // LabelCount
    PictureArea* photoArea = nullptr;          // Imagem_Produto
    QPushButton* cloneButton = nullptr;        // BitBtn5
    QPushButton* confirmButton = nullptr;      // BitBtn1
    ProductListView* productGrid = nullptr;    // DBGrid1
    ProductListModel* products = nullptr;      // its list
    DatasetGridView* supplierPicker = nullptr; // DBGrid2
    AnchoredPopup* supplierPopup = nullptr;    // DBGrid2 dropping down from the supplier box
};

// What the register's buttons do.
struct ProductRegisterActions {
    std::function<void()> newCode;      // SpeedButton1
    std::function<void()> newNumber;    // SpeedButton6
    std::function<void()> clone;        // BitBtn5
    std::function<void()> remove;       // SpeedButton3
    std::function<void()> confirm;      // BitBtn1
    std::function<void()> search;       // SpeedButton4
    std::function<void()> close;        // SpeedButton7
    std::function<void()> first;        // SpeedButton11
    std::function<void()> prior;        // SpeedButton10
    std::function<void()> next;         // SpeedButton2
    std::function<void()> last;         // SpeedButton8
    std::function<void()> pickSupplier; // SpeedButton9
    std::function<void()> photo;        // BitBtn7
    std::function<void()> photoHelp;    // SpeedButton5
};

// The text the margin shows when it cannot be computed.
QString noMarginText();

// Builds the register into `window` (which gets its layout): the boxes bound to `product`, the grid over the
// products read through `connection`, the supplier picker over `suppliers`.
ProductRegisterControls buildProductRegister(QDialog& window, Dataset& product, Dataset& suppliers,
                                             Connection& connection, const ProductRegisterActions& actions);

} // namespace zelmar
