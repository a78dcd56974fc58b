#pragma once

#include "core/ZelmarError.h"

#include <QLocale>
#include <QMainWindow>

#include <optional>

class QLabel;

namespace zelmar {

struct AppContext;
struct MainCommand;
class TAboutBox;

// The main window. Its creation runs the operator login; when nobody logged in (loggedIn() false) the
// application ends without showing it. Closing it ends the application.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `regional` gives the system's date separator for the date-format check.
    explicit TForm1(AppContext& context, const QLocale& regional = QLocale::system(), QWidget* parent = nullptr);

    bool loggedIn() const;
    AppContext& context() { return context_; }

    // A command of the command table, after its gate.
    void runCommand(const MainCommand& command);
    void reloadLogo();
    void showAbout();
    // The exit line of the log; the database's refusal when it could not be written.
    std::optional<ZelmarError> writeExitLine();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createMenus();
    void createPictureButtons();
    QWidget* createDateWarning(QWidget* parent);
    bool passesGate(const MainCommand& command);
    void keyDown(int key);
    void openCalculator();
    void openCalendar();

    AppContext& context_;
    QLabel* logoLabel_; // Image1
    QWidget* dateWarning_;
    QLabel* statusLabel_;
    TAboutBox* aboutBox_ = nullptr;
    bool calendarOpen_ = false;
};

} // namespace zelmar
