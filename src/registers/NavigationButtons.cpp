/*
 * Builds four icon buttons into a layout and leaves the moving to the caller: a click hands
 * navigate a pointer to a Dataset member function, which still needs an object to be called on, as
 * in (dataset->*step)().
 */
#include "registers/NavigationButtons.h"

#include "app/Dataset.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace zelmar {

void addNavigationButtons(QBoxLayout* layout, QWidget* parent, const std::function<void(DatasetStep)>& navigate)
{
    struct Step {
        const char* objectName;
        QStyle::StandardPixmap picture;
        DatasetStep step;
    };
    static const Step steps[] = {
        {"BitBtnPrimeiro", QStyle::SP_MediaSkipBackward, &Dataset::first},
        {"BitBtnAnterior", QStyle::SP_MediaSeekBackward, &Dataset::prior},
        {"BitBtnProximo", QStyle::SP_MediaSeekForward, &Dataset::next},
        {"BitBtnUltimo", QStyle::SP_MediaSkipForward, &Dataset::last},
    };
    for (const Step& step : steps) {
        auto* button = new QPushButton(parent);
        button->setObjectName(QLatin1String(step.objectName));
        button->setIcon(parent->style()->standardIcon(step.picture));
        // The lambda keeps its own copy of navigate, since the reference parameter may be gone
        // when a button is clicked.
        QObject::connect(button, &QPushButton::clicked, parent, [navigate, dataStep = step.step] { navigate(dataStep); });
        layout->addWidget(button);
    }
}

} // namespace zelmar
