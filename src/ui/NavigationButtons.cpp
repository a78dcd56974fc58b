/*
 * Builds a strip of icon buttons from a fixed table that pairs an object name and a standard
 * picture with a cursor move. A click moves the dataset first and calls the caller's function
 * second, so that function already sees the new row.
 */
#include "ui/NavigationButtons.h"

#include "data/Dataset.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace zelmar {

QList<QPushButton*> addNavigationButtons(QBoxLayout* layout, QWidget* parent, Dataset& dataset,
                                         std::function<void()> navigate)
{
    struct Step {
        const char* objectName;
        QStyle::StandardPixmap picture;
        void (*move)(Dataset&);
    };
    static const Step steps[] = {
        {"BitBtnPrimeiro", QStyle::SP_MediaSkipBackward, [](Dataset& rows) { rows.first(); }},
        {"BitBtnAnterior", QStyle::SP_MediaSeekBackward, [](Dataset& rows) { rows.prior(); }},
        {"BitBtnProximo", QStyle::SP_MediaSeekForward, [](Dataset& rows) { rows.next(); }},
        {"BitBtnUltimo", QStyle::SP_MediaSkipForward, [](Dataset& rows) { rows.last(); }},
    };
    QList<QPushButton*> buttons;
    for (const Step& step : steps) {
        auto* button = new QPushButton(parent);
        button->setObjectName(QLatin1String(step.objectName));
        button->setIcon(parent->style()->standardIcon(step.picture));
        // The dataset is held by reference and must outlive the clicks; `navigate` is copied
        // because the parameter ends with this call. `parent` as context ends the connection when
        // it is destroyed.
        QObject::connect(button, &QPushButton::clicked, parent, [&dataset, navigate, move = step.move] {
            move(dataset);
            navigate();
        });
        layout->addWidget(button);
        buttons << button;
    }
    return buttons;
}

} // namespace zelmar
