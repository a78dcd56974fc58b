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
    void BtnNovoKitClick();
    void BtnConfirmarClick();
    void BtnExcluirKitClick();
    void BtnNovoProdClick();
    void Edit1Exit();
    void SpeedButton1Click();
    void BtnConfirmaClick();
    void BtnExcluirProdClick();
    void VisualizarClick();
    void RelatorioKitsClick();
    void ImprimirComposicaoClick();

    // The current kit's items and cost, after any change of kit or items.
    void showKit();
    void showCost(double cost);
    void clearItemBoxes();
    QString currentKitCode() const;

    AppContext& context_;
    Dataset& kits_;
    Dataset& items_;
    QLineEdit* kitName_;
    QPushButton* btnNovoProd_;
    QLineEdit* edit1_; // item product code
    QLineEdit* edit2_; // item product name
    QLineEdit* edit3_; // item quantity
    DatasetGridView* dbGrid1_;
    QLabel* labelCusto_;
    QFrame* panelNovo_;
    QLineEdit* edit4_; // new kit code
    QLineEdit* edit5_; // new kit name
    QLineEdit* edit6_; // new kit value
};

} // namespace zelmar
