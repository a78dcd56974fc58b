#pragma once

#include "data/UnitLogon.h"
#include "ui/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zelmar {

class Dialogs;
class Settings;

// The first start of an installation that has no database yet: the operator creates an empty database or a
// sample shop at the installation's path, or joins a database on a server, all without a terminal; then the
// login follows.
class TFormNovaBase : public Window {
    Q_OBJECT
public:
    TFormNovaBase(const Settings& settings, Dialogs& dialogs, const QString& databasePath, QWidget* parent = nullptr);

    // What the operator chose; Closed until a database is made or a server's database joined.
    ConnectionPrompts::FirstStart outcome() const { return outcome_; }

private:
    void emptyDatabaseClicked();
    void sampleDatabaseClicked();
    void serverDatabaseClicked();
    // Creates the database and then fills it with work, with the buttons off meanwhile; false when it failed
    // (said in an error box, and the half-made file removed).
    bool makeDatabase(const std::function<void()>& fill);

    const Settings& settings_;
    Dialogs& dialogs_;
    QString databasePath_;
    QList<QPushButton*> buttons_;
    QLabel* progressLabel_;
    QProgressBar* progressBar_;
    ConnectionPrompts::FirstStart outcome_ = ConnectionPrompts::FirstStart::Closed;
};

} // namespace zelmar
