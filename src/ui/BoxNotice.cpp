#include "ui/BoxNotice.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace zelmar {

namespace {
// Long enough to read two lines; typing does not close it.
constexpr int kShownMs = 8000;
constexpr int kWidthPixels = 420;
} // namespace

void showBoxNotice(QWidget* box, const QString& text)
{
    QWidget* window = box->window();
    auto* notice = window->findChild<QLabel*>(QStringLiteral("BoxNotice"), Qt::FindDirectChildrenOnly);
    if (!notice) {
        // A tool tip window: on top of its window, never active, never focused.
        notice = new QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint);
        notice->setObjectName(QStringLiteral("BoxNotice"));
        notice->setAttribute(Qt::WA_ShowWithoutActivating);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setWordWrap(true);
        notice->setMargin(6);
        notice->setFrameStyle(QFrame::Box | QFrame::Plain);
        notice->setForegroundRole(QPalette::ToolTipText);
        notice->setBackgroundRole(QPalette::ToolTipBase);
        notice->setAutoFillBackground(true);
    }
    notice->setText(text);
    notice->setFixedWidth(kWidthPixels);
    notice->adjustSize();
    notice->move(box->mapToGlobal(QPoint(0, box->height() + 2)));
    notice->show();
    notice->raise();
    QTimer::singleShot(kShownMs, notice, [shown = QPointer<QLabel>(notice), text] {
        if (shown && shown->text() == text)
            shown->hide();
    });
}

} // namespace zelmar
