#include "app/UnitAjuda.h"

#include "ui/AppContext.h"
#include "ui/DatasetGrid.h"
#include "core/MakerInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace zelmar {

TFormAjuda::TFormAjuda(AppContext& context, QWidget* parent)
    : QDialog(parent), tabAjuda_(context.connection(), QStringLiteral("AJUDA"))
{
    setObjectName(QStringLiteral("FormAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Sistema"));

    auto* heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("Panel1"));
    heading->setAutoFillBackground(true);
    QPalette white = heading->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    heading->setPalette(white);
    const MakerInfo maker = makerInfo(context.settings);
    auto* makerName = new QLabel(maker.company, heading);
    QFont bold = makerName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    makerName->setFont(bold);
    auto* productLine = new QLabel(maker.productLine, heading);
    auto* picture = new QLabel(heading);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(48, 48));
    auto* headingLayout = new QGridLayout(heading);
    headingLayout->addWidget(makerName, 0, 0);
    headingLayout->addWidget(productLine, 1, 0);
    headingLayout->addWidget(picture, 0, 1, 2, 1, Qt::AlignRight);

    tabAjuda_.setSql(QStringLiteral("SELECT * FROM AJUDA WHERE PRODUTO = :PRODUTO"));
    tabAjuda_.setParam(QStringLiteral("PRODUTO"), QStringLiteral("ZELMAR"));
    tabAjuda_.setReadOnly(true);
    tabAjuda_.open();

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, tabAjuda_, {{QStringLiteral("TOPICO"), QStringLiteral("Topico"), 200, {}}});

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("DBMemo1"));
    memo1_->setReadOnly(true);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(grid, 1, 0);
    layout->addWidget(memo1_, 1, 1);
    layout->addWidget(close, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    resize(760, 520);

    connect(&tabAjuda_, &Dataset::afterScroll, this, &TFormAjuda::showTopic);
    connect(this, &QDialog::finished, this, [this] { tabAjuda_.close(); });
    showTopic();
}

void TFormAjuda::showTopic()
{
    memo1_->setPlainText(tabAjuda_.isOpen() && !tabAjuda_.isEmpty() ? tabAjuda_.text(QStringLiteral("HISTORICO"))
                                                                     : QString());
}

} // namespace zelmar
