/*
 * Shows how to log in for the first time, as one block of text in a fixed-size window. The lines
 * are gathered in a list, joined into a single label and never refreshed afterwards.
 */
#include "app/UnitAjuAcesso.h"

#include "core/MakerInfo.h"
#include "core/Settings.h"
#include "ui/AppContext.h"
#include "ui/WindowParts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormAjuAcesso::TFormAjuAcesso(AppContext& context, QWidget* parent) : Window(parent)
{
    setObjectName(QStringLiteral("FormAjuAcesso"));
    setWindowTitle(QStringLiteral("Ajuda ao Primeiro acesso."));

    const MakerInfo maker = makerInfo(context.settings);
    // The password line follows the settings, while the operator name is fixed text and has to be
    // changed here if the delivered operator's name changes.
    QStringList lines{QStringLiteral("Senha padrão"), QStringLiteral("Nome  TESSINA"),
                      QStringLiteral("Senha ") + context.settings.defaultOperatorPassword(),
                      QStringLiteral("Apos o primeiro acesso,  essa senha pode ser"),
                      QStringLiteral("trocada por outra, utilizando no memu, "), QStringLiteral("Manutenção de Senha")};
    // Empty addresses are skipped so that they leave no blank line: the text has six lines without
    // them and eight with both.
    for (const QString& address : {maker.web, maker.email})
        if (!address.isEmpty())
            lines << address;

    QLabel* text = makeLabel(this, lines.join(QLatin1Char('\n')), QStringLiteral("Label1"));
    text->setFrameShape(QFrame::Panel);
    text->setFrameShadow(QFrame::Sunken);
    text->setMargin(12);
    // Lets the operator mark the password with the mouse and copy it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QPushButton* close = makeButton(this, {.objectName = QStringLiteral("BitBtn1"),
                                           .caption = QStringLiteral("Fechar"),
                                           .onClick = [this] { accept(); }});
    setEscapeButton(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zelmar
