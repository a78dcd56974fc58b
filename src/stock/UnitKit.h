#pragma once

#include "ui/Window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;

// The kit window: kits (compositions) of products, their items and their cost.
// Kits and their items on the shared tables module: creates and deletes kits, adds and removes items, shows
// the composition cost (item quantity times the product's last cost) and previews the kit list and a kit's
// technical sheet.
class TFormKit : public Window {
    Q_OBJECT
public:
    explicit TFormKit(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeMenus(QVBoxLayout* layout);
    QFrame* makeNewKitPanel();
    void newKitClicked();
    void confirmNewKitClicked();
    void deleteKitClicked();
    void newItemClicked();
    void itemCodeLeft();
    void productSearchClicked();
    void confirmItemClicked();
    void deleteItemClicked();
    void viewKitsClicked();
    void kitListClicked();
    void technicalSheetClicked();

    // The current kit's items and cost, after any change of kit or items.
    void showKit();
    void showCost(double cost);
    void clearItemBoxes();
    QString currentKitCode() const;

    AppContext& context_;
    Dataset& kits_;
    Dataset& items_;
    QLineEdit* kitName_ = nullptr;         // DBEdit2
    QPushButton* newItemButton_ = nullptr; // BtnNovoProd
    QLineEdit* itemCodeBox_ = nullptr;     // Edit1: the item's product code
    QLineEdit* itemNameBox_ = nullptr;     // Edit2: the item's product name
    QLineEdit* itemQuantityBox_ = nullptr; // Edit3
    DatasetGridView* itemsGrid_ = nullptr; // DBGrid1
    QLabel* costLabel_ = nullptr;          // LabelCusto
    QFrame* newKitPanel_ = nullptr;        // PanelNovo
    QLineEdit* newKitCodeBox_ = nullptr;   // Edit4
    QLineEdit* newKitNameBox_ = nullptr;   // Edit5
    QLineEdit* newKitValueBox_ = nullptr;  // Edit6
};

} // namespace zelmar
