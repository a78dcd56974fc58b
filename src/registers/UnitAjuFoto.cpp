/*
 * Shows a fixed page of advice on product photos, with one button that closes the window.
 */
#include "registers/UnitAjuFoto.h"

#include "ui/WindowParts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormAjuFoto::TFormAjuFoto(AppContext&, QWidget* parent) : Window(parent)
{
    setObjectName(QStringLiteral("FormAjuFoto"));
    setWindowTitle(QStringLiteral(".: Auxiliar com a imagem :."));

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    // Read-only text can still be selected and copied.
    memo->setReadOnly(true);
    // The empty strings become blank lines once joined. Some sentences run over two entries, so
    // they break there whatever the width of the window.
    memo->setPlainText(QStringList{
        QStringLiteral("A foto do produto poderá ser capturada, utilizando uma WebCam, "),
        QStringLiteral("um Scanner ou uma maquina digital."),
        QString(),
        QStringLiteral("O tipo da Imagem JPG (JPEG)"),
        QString(),
        QStringLiteral("Tente fazer a foto a menor possivel, para que não ocupe muita "),
        QStringLiteral("memoria"),
        QString(),
        QStringLiteral("apos a captura delete a foto do seu computador para liberar mais "),
        QStringLiteral("espaço, pois a mesma ja foi gravada em um arquivo de dados"),
    }.join(QLatin1Char('\n')));

    QPushButton* back = makeButton(this, {.objectName = QStringLiteral("BitBtn1"),
                                          .caption = QStringLiteral("Retornar"),
                                          .onClick = [this] { accept(); }});
    // Makes Escape act through the same button, so both ways out end in accept.
    setEscapeButton(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    // Aligned to the right, the button keeps its own width instead of filling the row.
    layout->addWidget(back, 0, Qt::AlignRight);
    resize(460, 260);
}

} // namespace zelmar
