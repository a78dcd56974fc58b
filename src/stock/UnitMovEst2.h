#pragma once

#include "ui/Window.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zelmar {

struct AppContext;
class DateEdit;
struct MovementInputs;
struct PostingRequest;
struct PostingResult;

// Posts one movement of one product, or of every component of a kit ("/" + kit code): the ledger rows through
// the posting service, a log line for each posted row, and on entries the supplier link. A kit is posted whole,
// its log lines with it, or not at all. A movement the database refuses is said and logged nowhere; what was
// typed stays for another confirmation.
class TFormMovEst2 : public Window {
    Q_OBJECT
public:
    explicit TFormMovEst2(AppContext& context, QWidget* parent = nullptr);

private:
    void Edit1Enter();
    bool Edit1Exit(); // true when the code names a product or a kit
    void MaskEdit2Exit();
    void Edit3EnterKey();
    void Edit6Exit();
    // "Fornecedor não Localizado": the product's usual supplier is put back and the box gets the focus.
    void refuseSupplier();
    void Edit7Exit();
    void Edit5Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    void confirmProduct(const MovementInputs& inputs);
    void confirmKit(const MovementInputs& inputs);
    // Posts one row; false, after saying why, when the database refused it.
    std::optional<PostingResult> post(const PostingRequest& request, const QString& what);
    void writeLog(const QString& text);
    void linkSupplier(const MovementInputs& inputs);
    // Reads the boxes for a confirmation; nullopt, after saying why, when the date, the quantity, the cost or the
    // supplier cannot be stored as typed.
    std::optional<MovementInputs> readInputs(const QString& code);
    void readyForNext();
    void showSupplierBox(bool shown);
    void showCostCentre(bool shown);

    AppContext& context_;
    QLineEdit* edit1_;
    QToolButton* speedButton1_;
    QLabel* label2_;
    DateEdit* maskEdit1_;
    QLineEdit* edit2_;
    QLineEdit* maskEdit2_;
    QLabel* label11_;
    QLineEdit* edit3_;
    QLineEdit* edit4_;
    QLabel* label13_;
    QLabel* label5_;
    QLineEdit* edit6_;
    QLabel* edit6Label_;
    QToolButton* speedButton2_;
    QComboBox* comboBox2_;
    QLineEdit* edit7_;
    QLabel* edit7Label_;
    QComboBox* comboBox1_;
    QLabel* label16_;
    QLineEdit* edit5_;
    QToolButton* speedButton3_;
    QLabel* label15_;
    QPushButton* bitBtn1_;
    QPushButton* bitBtn2_;

    int productSupplier_ = 0; // the product's usual supplier, put back for an unknown one
};

} // namespace zelmar
