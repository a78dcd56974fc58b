#pragma once

#include "data/OperatorRights.h"

#include <QString>
#include <QStyle>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace zelmar {

struct AppContext;
class TForm1;

// Who may run a command of the main window.
enum class Gate {
    None,       // runs at once
    Right,      // the operator's own right, or one authorisation by an operator who has it
    Master,     // always an authorisation, by a master operator
    Authoriser, // always an authorisation, by an operator who has the right
};

using WindowFactory = std::function<std::unique_ptr<QDialog>(AppContext&, QWidget* parent)>;

// A command of the main window. Its window is created when the command runs, shown modally and destroyed.
struct MainCommand {
    QString name = {};         // the class of the window it opens, or what it does
    Gate gate = Gate::None;
    std::optional<Right> right = {}; // what Gate::Right and Gate::Authoriser test
    WindowFactory window = {}; // the window it opens, for every command without an action
    std::function<void(TForm1&, QDialog&)> afterClose = {};
    std::function<void(TForm1&)> action = {}; // the commands that open no window of their own
};

const std::vector<MainCommand>& mainCommands();
const MainCommand& mainCommand(const QString& name);

// A menu item runs a command; an item without a command is a separator.
struct MenuItem {
    QString caption;
    QString command;
};
struct MainMenu {
    QString title;
    std::vector<MenuItem> items;
};
const std::vector<MainMenu>& mainMenus();

struct PictureButton {
    QString caption;
    QString hint;
    QString command;
    QString themeIcon;                // the glyph from the desktop's icon theme
    QStyle::StandardPixmap styleIcon; // the glyph where the theme has none
};
const std::vector<PictureButton>& pictureButtons();

} // namespace zelmar
