#pragma once

#include "data/WorkstationJoin.h"
#include "ui/Window.h"

class QLabel;
class QLineEdit;

namespace zelmar {

class Dialogs;
class Settings;

// Joins this installation to a database on a server, as `zelmar-admin join` does, without a terminal: the
// server's address, the database's path on it, the workstation user and its password are tried on the server
// before anything is written. A refusal is said and the window keeps what was typed.
class TFormConectaServidor : public Window {
    Q_OBJECT
public:
    TFormConectaServidor(const Settings& settings, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void joinClicked();
    // The user box follows the path while it shows the user derived from it, as `join` derives it.
    void pathChanged(const QString& path);
    // Whether every box holds what a join can be tried with; the first that does not is said and gets the focus.
    bool boxesFilled();
    // Says the text and gives the box the focus; false, for a refusal.
    bool tellRefused(const QString& text, QLineEdit* box);
    // Where the operator mends what the server refused.
    QLineEdit* boxToMend(JoinRefused::Cause cause) const;

    const Settings& settings_;
    Dialogs& dialogs_;
    QLineEdit* serverBox_;   // Edit1
    QLineEdit* pathBox_;     // Edit2, path on the server
    QLineEdit* userBox_;     // Edit3, workstation user
    QLineEdit* passwordBox_; // Edit4, its password
    QLabel* progressLabel_;
    QString derivedUser_;
};

} // namespace zelmar
