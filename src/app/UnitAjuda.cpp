/*
 * Shows the help topics in a grid on the left and the text of the current topic on the right.
 * Moving through the grid moves the dataset, whose afterScroll signal makes showTopic() refill the
 * text box. The dataset is obtained in the constructor's initialiser list and closed when the
 * dialog finishes.
 */
#include "app/UnitAjuda.h"

#include "core/MakerInfo.h"
#include "data/Dataset.h"
#include "data/HelpTopics.h"
#include "ui/AppContext.h"
#include "ui/DatasetGridView.h"
#include "ui/WindowParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace zelmar {

TFormAjuda::TFormAjuda(AppContext& context, QWidget* parent)
    : Window(parent),
      // The help table holds the topics of every product line; these are this system's.
      tabAjuda_(openHelpTopics(context.connection(), QStringLiteral("ZELMAR"), this))
{
    setObjectName(QStringLiteral("FormAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Sistema"));

    auto* heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("Panel1"));
    // Without this the frame would not paint the white Window colour set below. Its labels take
    // over the black text from the same palette.
    heading->setAutoFillBackground(true);
    QPalette white = heading->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    heading->setPalette(white);
    const MakerInfo maker = makerInfo(context.settings);
    QLabel* makerName = makeHeading(heading, maker.company);
    QFont large = makerName->font();
    large.setPointSize(large.pointSize() + 4);
    makerName->setFont(large);
    QLabel* productLine = makeLabel(heading, maker.productLine);
    QLabel* picture = makeLabel(heading, QString(), QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(48, 48));
    auto* headingLayout = new QGridLayout(heading);
    headingLayout->addWidget(makerName, 0, 0);
    headingLayout->addWidget(productLine, 1, 0);
    // Starts in row 0 and spans two rows, so the picture stands beside both the maker's name and
    // the product line.
    headingLayout->addWidget(picture, 0, 1, 2, 1, Qt::AlignRight);

    auto* grid = new DatasetGridView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // Binds the topic title as the one column; the long text stays out of the grid and is read by
    // showTopic().
    bindGrid(grid, *tabAjuda_, {{QStringLiteral("TOPICO"), QStringLiteral("Topico"), 200, {}}});

    topicText_ = new QPlainTextEdit(this);
    topicText_->setObjectName(QStringLiteral("DBMemo1"));
    topicText_->setReadOnly(true);
    topicText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QPushButton* close = makeButton(this, {.objectName = QStringLiteral("BitBtn1"),
                                           .caption = QStringLiteral("Fechar"),
                                           .onClick = [this] { accept(); }});
    setEscapeButton(close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(grid, 1, 0);
    layout->addWidget(topicText_, 1, 1);
    layout->addWidget(close, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    resize(760, 520);

    // Connected after topicText_ exists, because showTopic() writes to it without a check.
    connect(tabAjuda_, &Dataset::afterScroll, this, &TFormAjuda::showTopic);
    // The closed dataset isn't opened again here, so each showing of the help needs a new window.
    connect(this, &QDialog::finished, this, [this] { tabAjuda_->close(); });
    // Fills the text for the starting row, since a scroll that happened before the connection
    // above was not seen.
    showTopic();
}

void TFormAjuda::showTopic()
{
    // A closed or empty dataset has no current row to read, so the box is cleared instead of
    // keeping the previous topic. isOpen() is tested first, so isEmpty() is asked of an open
    // dataset.
    topicText_->setPlainText(tabAjuda_->isOpen() && !tabAjuda_->isEmpty() ? tabAjuda_->text(QStringLiteral("HISTORICO"))
                                                                          : QString());
}

} // namespace zelmar
