#pragma once

#include "data/StockCounts.h"
#include "ui/Window.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;
class DateEdit;
class StockCountLists;

// The stock count: opens a count of every product or of a group, takes the counted quantities code by code (a
// barcode scanner too), reviews the differences on paper and posts them as adjustments.
class TFormContagem : public Window {
    Q_OBJECT
public:
    explicit TFormContagem(AppContext& context, QWidget* parent = nullptr);

private:
    void openClicked();
    void codeEntered();
    void quantityEntered();
    void zeroUncountedClicked();
    void reviewClicked();
    void postClicked();

    void showCount(const StockCount& count);
    void showNoCount();
    void enableCounting(bool counting);
    std::optional<StockCount> openCount();    // the count on screen, read again; nothing once it is posted
    std::optional<StockCount> currentCount(); // the same, or the window told it was posted
    void tellCountClosed();
    void refuseCode(const QString& text);

    AppContext& context_;
    std::optional<int> countNumber_; // the open count on screen
    QComboBox* groupBox_ = nullptr;
    DateEdit* dateBox_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLineEdit* codeBox_ = nullptr;
    QLineEdit* quantityBox_ = nullptr;
    QLabel* productLabel_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    StockCountLists* lists_ = nullptr;
    QPushButton* zeroButton_ = nullptr;
    QPushButton* reviewButton_ = nullptr;
    QPushButton* postButton_ = nullptr;
};

} // namespace zelmar
