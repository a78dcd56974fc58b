// Times the data paths of a large shop against their raw floors, measured in the same run, and prints
// path / floor for each, on a generated shop (LargeShop.h). The product register and the product search are
// measured as real windows (run with QT_QPA_PLATFORM=offscreen).
// Usage: scale_bench [products] [ledger rows] [xlsx cells] [windows]: with "windows", only the windows' paths.

#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/Dataset.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitProd.h"
#include "reports/engine/XlsxExport.h"
#include "sample/SampleShop.h"
#include "ui/AppContext.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;

namespace {

const QString searchColumns = QStringLiteral("SELECT ID, CODIGO, NOME, VALOR, ESTGERAL FROM PRODUTOS");
const QString everyColumn = QStringLiteral("SELECT * FROM PRODUTOS");

// Every value of every row, held row after row in one vector of `columns` values a row.
struct RawRows {
    int columns = 0;
    std::vector<QVariant> values;
    const QVariant& at(std::size_t row, int column) const { return values[row * std::size_t(columns) + std::size_t(column)]; }
    std::size_t count() const { return columns ? values.size() / std::size_t(columns) : 0; }
};

RawRows readRaw(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query = prepared(db, sql);
    check(query.exec(), query);
    RawRows rows{query.record().count(), {}};
    while (query.next())
        for (int i = 0; i < rows.columns; ++i)
            rows.values.push_back(query.value(i));
    query.finish();
    return rows;
}

void benchOpen(Connection& connection, const char* name, const QString& sql, int rounds)
{
    double floor = 1e300;
    double path = 1e300;
    for (int round = 0; round < rounds; ++round) {
        floor = std::min(floor, best(1, [&] { readRaw(connection.database(), sql); }));
        path = std::min(path, best(1, [&] {
            Dataset dataset(connection, QStringLiteral("PRODUTOS"));
            dataset.setSql(sql);
            dataset.open();
        }));
    }
    report(name, path, floor);
}

// Products with a name that holds the typed text, as the search lists them.
std::function<bool(const DatasetRow&)> nameFilter(const QString& typed)
{
    return [typed](const DatasetRow& row) {
        return !row.isNull(QStringLiteral("NOME")) && row.text(QStringLiteral("NOME")).contains(typed, Qt::CaseSensitive);
    };
}

// The same through a copy of each value.
std::function<bool(const DatasetRow&)> copyingNameFilter(const QString& typed)
{
    return [typed](const DatasetRow& row) {
        const QVariant name = row.value(QStringLiteral("NOME"));
        return !name.isNull() && name.toString().contains(typed, Qt::CaseSensitive);
    };
}

// The names as a plain filtered list holds them: in view order, their characters in one buffer.
struct NameColumn {
    std::vector<QChar> characters;
    std::vector<std::pair<qsizetype, qsizetype>> spans; // offset and length; a length of -1 for no name
    std::vector<int> shown;                             // the rows a filter let through, the buffer kept
};

NameColumn nameColumn(const std::vector<QString>& names)
{
    NameColumn column;
    column.spans.reserve(names.size());
    column.shown.reserve(names.size());
    for (const QString& name : names) {
        column.spans.emplace_back(qsizetype(column.characters.size()), name.isNull() ? -1 : name.size());
        column.characters.insert(column.characters.end(), name.begin(), name.end());
    }
    return column;
}

void filterNames(NameColumn& column, const QString& typed)
{
    column.shown.clear();
    const QChar* characters = column.characters.data();
    for (int i = 0; i < int(column.spans.size()); ++i) {
        const auto [offset, length] = column.spans[std::size_t(i)];
        if (length >= 0 && QStringView(characters + offset, length).contains(typed, Qt::CaseSensitive))
            column.shown.push_back(i);
    }
}

// Every row shown again, as clearing the filter does.
void showAllNames(NameColumn& column)
{
    column.shown.resize(column.spans.size());
    std::iota(column.shown.begin(), column.shown.end(), 0);
}

void benchSortAndFilter(Connection& connection)
{
    Dataset search(connection, QStringLiteral("PRODUTOS"));
    search.setSql(searchColumns);
    search.open();
    std::vector<QString> names;
    for (int i = 0; i < search.count(); ++i)
        names.push_back(search.valueAt(i, QStringLiteral("NOME")).toString());

    double floor = 1e300;
    double path = 1e300;
    for (int round = 0; round < 5; ++round) {
        std::vector<QString> copy = names;
        floor = std::min(floor, best(1, [&] { std::sort(copy.begin(), copy.end()); }));
        search.setSort({});
        path = std::min(path, best(1, [&] { search.setSort({QStringLiteral("NOME")}); }));
    }
    report("sort on the name", path, floor);

    std::sort(names.begin(), names.end());
    NameColumn shownNames = nameColumn(names);
    for (const QString& typed : {QStringLiteral("MESA CABO"), QString()}) {
        const double filterFloor = best(5, [&] { filterNames(shownNames, typed); });
        const double filterPath = best(5, [&] { search.setFilter(nameFilter(typed)); });
        const QByteArray label = "filter on the name, typed '" + typed.toUtf8() + "' (" + QByteArray::number(search.count()) + " shown)";
        report(label.constData(), filterPath, filterFloor);
        const double copyingPath = best(5, [&] { search.setFilter(copyingNameFilter(typed)); });
        report("  the same, each value copied", copyingPath, filterFloor);
    }
    search.clearFilter();
    const double clearFloor = best(5, [&] { showAllNames(shownNames); });
    report("filter cleared", best(5, [&] { search.clearFilter(); }), clearFloor);
}

void benchInsertAndDelete(Connection& connection, int products)
{
    constexpr int count = 50;
    Dataset productsSet(connection, QStringLiteral("PRODUTOS"));
    productsSet.setGenerator(QStringLiteral("PRODUTO"));
    productsSet.setSort({QStringLiteral("CODIGO")});
    productsSet.open();
    QSqlDatabase db = connection.database();
    int next = products + 1000;
    std::vector<int> rawIds;
    const double insertFloor = best(1, [&] {
        for (int i = 0; i < count; ++i) {
            QSqlQuery draw = prepared(db, QStringLiteral("SELECT GEN_ID(PRODUTO,1) AS teste FROM GeraID"));
            check(draw.exec(), draw);
            draw.next();
            const int id = draw.value(0).toInt();
            draw.finish();
            QSqlQuery insert = prepared(db, QStringLiteral("INSERT INTO PRODUTOS (ID,CODIGO,NOME,VALOR) VALUES (:P0,:P1,:P2,:P6)"));
            insert.bindValue(QStringLiteral(":P0"), id);
            insert.bindValue(QStringLiteral(":P1"), productCode(next++));
            insert.bindValue(QStringLiteral(":P2"), QStringLiteral("PRODUTO NOVO"));
            insert.bindValue(QStringLiteral(":P6"), 9.9);
            check(insert.exec(), insert);
            rawIds.push_back(id);
        }
    });
    std::vector<QString> codes;
    const double insertPath = best(1, [&] {
        for (int i = 0; i < count; ++i) {
            productsSet.append();
            codes.push_back(productCode(next++));
            productsSet.setValue(QStringLiteral("CODIGO"), codes.back());
            productsSet.setValue(QStringLiteral("NOME"), QStringLiteral("PRODUTO NOVO"));
            productsSet.setValue(QStringLiteral("VALOR"), 9.9);
            productsSet.post();
        }
    });
    report("insert a product (x50), register of all rows", insertPath, insertFloor);

    const double deleteFloor = best(1, [&] {
        for (int id : rawIds) {
            QSqlQuery remove = prepared(db, QStringLiteral("DELETE FROM PRODUTOS WHERE ID = :ID"));
            remove.bindValue(QStringLiteral(":ID"), id);
            check(remove.exec(), remove);
        }
    });
    double locating = 0;
    const double deletePath = best(1, [&] {
        for (const QString& code : codes) {
            QElapsedTimer timer;
            timer.start();
            if (!productsSet.locate(QStringLiteral("CODIGO"), code))
                throw std::runtime_error("inserted product not found");
            locating += timer.nsecsElapsed() / 1e9;
            productsSet.remove();
        }
    });
    report("delete a product (x50), register of all rows", deletePath - locating, deleteFloor);
    std::printf("%-44s %9.1f us a call (index made on the first)\n", "locate by code", locating / count * 1e6);

    QRandomGenerator random(7);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20000; ++i)
        productsSet.locate(QStringLiteral("CODIGO"), productCode(int(random.bounded(products))));
    std::printf("%-44s %9.1f us a call\n", "locate by code x20,000", timer.nsecsElapsed() / 1e3 / 20000);
}

// Balances to the middle of the ledger, of products drawn at random: each sums about half of its rows.
void benchBalances(Connection& connection, int products, const QDate& closing)
{
    QStringList codes;
    QRandomGenerator random(11);
    for (int i = 0; i < 20000; ++i)
        codes << productCode(int(random.bounded(products)));
    double checksumFloor = 0;
    double checksumPath = 0;
    QSqlDatabase db = connection.database();
    double floor = 1e300;
    double path = 1e300;
    for (int round = 0; round < 3; ++round) {
        floor = std::min(floor, best(1, [&] {
            checksumFloor = 0;
            if (!db.transaction())
                throw std::runtime_error("no transaction");
            QSqlQuery query = prepared(db, ledgerSumsToDateSql());
            for (const QString& code : codes) {
                query.bindValue(QStringLiteral(":CODIGO"), code);
                query.bindValue(QStringLiteral(":INICIO"), ledgerStartDate());
                query.bindValue(QStringLiteral(":FIM"), closing);
                check(query.exec(), query);
                if (query.next())
                    checksumFloor += query.value(1).toDouble() - query.value(0).toDouble();
                query.finish();
            }
            query = QSqlQuery();
            db.commit();
        }));
        path = std::min(path, best(1, [&] {
            checksumPath = 0;
            for (const LedgerSums& sums : ledgerSumsToDate(connection, codes, closing))
                checksumPath += sums.balance();
        }));
    }
    if (checksumPath == 0)
        throw std::runtime_error("the balances to the date are all empty");
    report("20,000 balances to a date, batch", path, floor);
    const double single = best(1, [&] {
        for (const QString& code : codes)
            ledgerSumsToDate(connection, code, closing);
    });
    report("20,000 balances one by one, each committed", single, floor);
    if (checksumFloor != checksumPath)
        throw std::runtime_error("balances differ");
}

// A report page model of the given cells: per line a code and a name, and three right-aligned numbers.
reports::ReportDocument xlsxDocument(int cells)
{
    using namespace reports;
    ReportDocument document;
    document.margins = QMarginsF(10, 10, 10, 10);
    document.fonts = {FontSpec::pixels(QStringLiteral("Arial"), 11), FontSpec::pixels(QStringLiteral("Arial"), 11, true)};
    const int lines = cells / 5;
    const double xs[] = {12.1, 31.2, 130.2, 171.1, 197.9};
    for (int line = 0; line < lines; ++line) {
        if (line % 50 == 0)
            document.pages.emplace_back();
        Page& page = document.pages.back();
        const float y = float(20 + (line % 50) * 4.8);
        const QString texts[] = {productCode(line), QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(line),
                                 QStringLiteral("%1,0").arg(line % 50), QStringLiteral("%1,25").arg(1 + line % 100),
                                 QStringLiteral("1.%1,50").arg(line % 1000, 3, 10, QLatin1Char('0'))};
        for (int c = 0; c < 5; ++c) {
            PageItem item;
            item.x = float(xs[c]);
            item.y = y;
            item.height = 4;
            item.align = c >= 2 ? Align::Right : Align::Left;
            item.style = line % 50 == 49 ? 1 : 0;
            page.store(item, texts[c]);
            page.items.push_back(item);
        }
    }
    return document;
}

// The same cells written straight to libxlsxwriter, values prepared beforehand.
double xlsxFloor(const reports::ReportDocument& document, const QString& path)
{
    struct Cell {
        lxw_row_t row;
        lxw_col_t column;
        QByteArray text;
        double number;
        int format; // 0 text, 1 text bold, 2.. number formats
    };
    std::vector<Cell> cells;
    lxw_row_t row = 0;
    for (const reports::Page& page : document.pages) {
        for (std::size_t i = 0; i < page.items.size(); i += 5, ++row) {
            for (int c = 0; c < 5; ++c) {
                const reports::PageItem& item = page.items[i + std::size_t(c)];
                const bool bold = item.style == 1;
                if (c < 2) {
                    cells.push_back({row, lxw_col_t(c), page.text(item).toUtf8(), 0, bold ? 1 : 0});
                } else {
                    const auto number = reports::cellNumber(page.view(item));
                    cells.push_back({row, lxw_col_t(c), {}, number->value, 2 + number->decimals * 2 + (bold ? 1 : 0)});
                }
            }
        }
    }
    const QByteArray file = path.toLocal8Bit();
    return best(1, [&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
        const double widths[] = {10.1, 52.1, 21.5, 14.1, 12};
        for (int c = 0; c < 5; ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
        std::vector<lxw_format*> formats(10, nullptr);
        formats[1] = workbook_add_format(workbook);
        format_set_bold(formats[1]);
        for (int decimals = 1; decimals <= 2; ++decimals) {
            const QByteArray code = "#,##0." + QByteArray(decimals, '0');
            for (int bold = 0; bold < 2; ++bold) {
                lxw_format*& format = formats[std::size_t(2 + decimals * 2 + bold)];
                format = workbook_add_format(workbook);
                format_set_num_format(format, code.constData());
                if (bold)
                    format_set_bold(format);
            }
        }
        for (const Cell& cell : cells) {
            if (cell.format < 2)
                worksheet_write_string(sheet, cell.row, cell.column, cell.text.constData(), formats[std::size_t(cell.format)]);
            else
                worksheet_write_number(sheet, cell.row, cell.column, cell.number, formats[std::size_t(cell.format)]);
        }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            throw std::runtime_error("xlsx floor failed");
    });
}

void benchXlsx(const QDir& folder, int cells)
{
    const reports::ReportDocument document = xlsxDocument(cells);
    double floor = 1e300;
    double path = 1e300;
    for (int round = 0; round < 3; ++round) {
        floor = std::min(floor, xlsxFloor(document, folder.filePath(QStringLiteral("floor.xlsx"))));
        path = std::min(path, best(1, [&] { reports::exportXlsx(document, folder.filePath(QStringLiteral("path.xlsx"))); }));
    }
    const QByteArray label = "xlsx export of " + QByteArray::number(cells) + " cells";
    report(label.constData(), path, floor);
}

// Every question answered Yes; a child window (the initial stock) shown and closed at once, as its close
// box would, so it does what closing does.
class YesDialogs : public Dialogs {
public:
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool question(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override { return {}; }
    void beep() override {}
    int exec(QDialog& dialog) override
    {
        dialog.show();
        dialog.reject();
        return dialog.result();
    }
};

template <typename Control>
Control* control(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

// Shown as the main window opens it: active, the focus in its first box.
void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

void sendFocus(QWidget* widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

const QString registerColumns = QStringLiteral(
    "SELECT ID, CODIGO, NOME, REFERENCIA, CLASSE, EXTENDIDA, COR, NCM, UNIDADE, MINIMO, MAXIMO, IMPFISCAL, IPI, "
    "LOCACAO, GARANTIA, VALIDADE, NUMERO, CUSTO, VALOR, MEMO, MEDIO, ESTGERAL, FORNECEDOR FROM PRODUTOS");
const QString searchWindowColumns = QStringLiteral("SELECT ID, CODIGO, NOME, REFERENCIA, COR FROM PRODUTOS");

// The first `count` rows of a statement over products, its condition and order to follow.
QString firstRows(const QString& columns, int count)
{
    return QString(columns).replace(QStringLiteral("SELECT "), QStringLiteral("SELECT FIRST %1 ").arg(count));
}

// A window's first screen of products: the rows it shows first, in its order, through the column's index.
QString firstScreen(const QString& columns, const char* order)
{
    return firstRows(columns, 40) + QStringLiteral(" ORDER BY ") + QLatin1String(order);
}

// What the register reads to show one product besides the product row: its suppliers, its photo, its balance.
void readShownProduct(const QSqlDatabase& db, const QString& code)
{
    for (const QString& sql : {QStringLiteral("SELECT ID, FORNE, NOME FROM FORNEPROD WHERE PROD = ?"),
                               QStringLiteral("SELECT * FROM FOTOS WHERE CODIGO = ?")}) {
        QSqlQuery query = prepared(db, sql);
        query.addBindValue(code);
        check(query.exec(), query);
        while (query.next()) {
        }
    }
    QSqlQuery sums = prepared(db, ledgerSumsToDateSql());
    sums.bindValue(QStringLiteral(":CODIGO"), code);
    sums.bindValue(QStringLiteral(":INICIO"), ledgerStartDate());
    sums.bindValue(QStringLiteral(":FIM"), QDate::currentDate());
    check(sums.exec(), sums);
    sums.next();
}

// The seconds `open` takes; what the returned window does on closing is not counted.
template <typename Window>
double timeToShow(AppContext& context, void (*show)(QWidget&))
{
    QElapsedTimer timer;
    timer.start();
    Window window(context);
    show(window);
    return timer.nsecsElapsed() / 1e9;
}

void showOnly(QWidget& window) { showActive(window); }

// The resident memory of the process, in kB (Linux).
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void execRaw(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query = prepared(db, sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    check(query.exec(), query);
    if (query.isSelect())
        while (query.next()) {
        }
}

constexpr int savedProducts = 20;

// The grid's screen from a product on, in code order, by the code's index.
const QString screenFrom =
    QStringLiteral("SELECT FIRST 40 ID, CODIGO, NOME, VALOR, CLASSE FROM PRODUTOS WHERE CODIGO >= ? ORDER BY CODIGO");

// The statements the register runs to save a new product and to delete it, for savedProducts products
// coded from `next` on (after the shop's last code, so that the register shows `shownAfterDelete`, the product
// before them, once one is deleted); the seconds each part took.
std::pair<double, double> saveAndDeleteRaw(Connection& connection, int& next, const QString& shownAfterDelete)
{
    QSqlDatabase db = connection.database();
    double save = 0;
    double remove = 0;
    for (int i = 0; i < savedProducts; ++i) {
        const QString code = productCode(next++);
        QElapsedTimer timer;
        timer.start();
        execRaw(db, QStringLiteral("SELECT ID FROM PRODUTOS WHERE CODIGO = ?"), {code}); // the code is looked up
        const int id = connection.drawId(QStringLiteral("PRODUTO"));
        execRaw(db, QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (?, ?)"), {id, code});
        readShownProduct(db, code);
        execRaw(db, QStringLiteral("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (GEN_ID(LOGS, 1), '01/01/2024', ?, '')"),
                {QStringLiteral("Alt/Cad Produto PRODUTO NOVO")});
        execRaw(db, QStringLiteral("UPDATE PRODUTOS SET NOME = ? WHERE ID = ?"), {QStringLiteral("PRODUTO NOVO"), id});
        // The initial-stock window closed as it opened: a stock of 0 and its ledger row, in one transaction.
        const int ledgerId = connection.drawId(QStringLiteral("EstFic"));
        if (!db.transaction())
            throw std::runtime_error("no transaction");
        execRaw(db, lockProductSql().replace(QStringLiteral(":CODIGO"), QStringLiteral("?")), {code});
        execRaw(db, QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, ?, ?, ?, ?)"),
                {ledgerId, code, QDate::currentDate(), QStringLiteral("Estoque Inicial"), 0.0});
        execRaw(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ? WHERE ID = ?"), {0.0, id});
        db.commit();
        execRaw(db, registerColumns + QStringLiteral(" WHERE ID = ?"), {id});
        readRaw(db, QStringLiteral("SELECT ID, CODIGO, NOME FROM TIPOS"));
        readShownProduct(db, code);
        execRaw(db, screenFrom, {code});
        save += timer.nsecsElapsed() / 1e9;
        timer.restart();
        if (!db.transaction())
            throw std::runtime_error("no transaction");
        execRaw(db, QStringLiteral("DELETE FROM ESTFIC WHERE TRIM(CODIGO) = (SELECT TRIM(CODIGO) FROM PRODUTOS WHERE ID = ?)"), {id});
        execRaw(db, QStringLiteral("DELETE FROM PRODUTOS WHERE ID = ?"), {id});
        db.commit();
        readShownProduct(db, shownAfterDelete);
        execRaw(db, registerColumns + QStringLiteral(" WHERE CODIGO = ?"), {shownAfterDelete});
        // The rows that follow the deleted one, where the grid reads them (and meets what the delete left).
        execRaw(db, screenFrom, {code});
        remove += timer.nsecsElapsed() / 1e9;
    }
    return {save, remove};
}

// The same through the register window, as the operator does it.
std::pair<double, double> saveAndDeleteInRegister(TFormProd& window, int& next)
{
    auto* codeBox = control<QLineEdit>(window, "Edit1");
    auto* nameEdit = control<QLineEdit>(window, "DBEdit2");
    auto* confirm = control<QPushButton>(window, "BitBtn1");
    auto* remove = control<QPushButton>(window, "SpeedButton3");
    double save = 0;
    double removal = 0;
    // The code box is left once per product, as by the operator's Enter: with the focus already elsewhere, the
    // window moving it on does not leave the code box a second time.
    nameEdit->setFocus();
    for (int i = 0; i < savedProducts; ++i) {
        QElapsedTimer timer;
        timer.start();
        codeBox->setText(productCode(next++));
        sendFocus(codeBox, QEvent::FocusOut); // "Cadastra?" Yes
        nameEdit->setText(QStringLiteral("PRODUTO NOVO"));
        confirm->click();
        save += timer.nsecsElapsed() / 1e9;
        timer.restart();
        remove->click(); // "Excluir?" Yes
        removal += timer.nsecsElapsed() / 1e9;
    }
    return {save, removal};
}

// A small shop beside the large one, its products fewer than a window shows: a window opened on it does all the
// work it does at any size (its widgets, its attachment, its statements, the rows and the product it shows), so
// what it costs more on the large shop is what the table's size costs.
struct SmallShop {
    static constexpr int products = 8;
    TLOGON logon;
    Settings settings;
    YesDialogs dialogs;
    Connection keeper;
    std::unique_ptr<TTabela> tables;
    std::unique_ptr<AppContext> context;

    explicit SmallShop(const QDir& folder)
    {
        const QString path = folder.filePath(QStringLiteral("small.fdb"));
        createDatabase(path, settings);
        Connection& connection = logon.Logon();
        connection.setDatabaseName(path);
        connection.setPassword(settings.databasePassword());
        connection.open();
        generateSampleShop(connection, {.products = products, .ledgerRows = 10 * products, .scatter = true});
        // Forced writes off, as on the large shop (the generation switches them on again when it ends).
        connection.close();
        switchForcedWritesOff(path);
        connection.open();
        // A second attachment keeps the database open while the window closes and opens its own, as the large
        // shop's other attachments do.
        keeper.setDatabaseName(path);
        keeper.setPassword(settings.databasePassword());
        keeper.open();
        tables = std::make_unique<TTabela>(connection);
        context = std::make_unique<AppContext>(AppContext{settings, dialogs, logon, *tables, Session{}});
    }
};

// What a path costs against its floor: the same work on the small shop plus what the bare statements of that
// work cost more on the large shop than on the small one. `work` runs the path on a shop's context and
// `statements` the bare statements on its database; each returns its seconds.
void reportAgainstSmallShop(const char* name, AppContext& context, AppContext& small,
                            const std::function<double(AppContext&)>& work,
                            const std::function<double(QSqlDatabase&)>& statements, int rounds = 5)
{
    QSqlDatabase db = context.connection().database();
    QSqlDatabase smallDb = small.connection().database();
    double path = 1e300;
    double bare = 1e300;
    double bareSmall = 1e300;
    double onSmall = 1e300;
    for (int round = 0; round < rounds; ++round) {
        bare = std::min(bare, statements(db));
        bareSmall = std::min(bareSmall, statements(smallDb));
        onSmall = std::min(onSmall, work(small));
        path = std::min(path, work(context));
    }
    report(name, path, onSmall + std::max(0.0, bare - bareSmall));
    std::printf("  %-42s %9.4f s; bare statements %.4f s here, %.4f s on it\n", "the same on the small shop", onSmall,
                bare, bareSmall);
}

// A window's first screen against its floor.
template <typename Window>
void benchOpening(const char* name, AppContext& context, AppContext& small, const std::function<void(QSqlDatabase&)>& statements)
{
    reportAgainstSmallShop(
        name, context, small, [](AppContext& shop) { return timeToShow<Window>(shop, showOnly); },
        [&](QSqlDatabase& shop) { return best(1, [&] { statements(shop); }); });
}

void benchWindows(AppContext& context, AppContext& small)
{
    Connection& connection = context.connection();
    QSqlDatabase db = connection.database();
    // Before any other window: what the heap grows by is the register's.
    {
        const long before = residentKilobytes();
        TFormProd window(context);
        showActive(window);
        std::printf("%-44s %9ld kB\n", "memory an open register holds", residentKilobytes() - before);
    }
    // The register starts on a fresh attachment: that is the window's own cost, taken on the small shop.
    benchOpening<TFormProd>("open the product register window", context, small, [](QSqlDatabase& shop) {
        execRaw(shop, QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO IS NULL"));
        readRaw(shop, firstScreen(registerColumns, "CODIGO"));
        readRaw(shop, QStringLiteral("SELECT ID, CODIGO, NOME FROM TIPOS"));
        readShownProduct(shop, productCode(0));
    });
    // The search opens in name order, its name box having the focus from the start, on the first product in
    // code order: the first by the code's index, then the screen from its name on.
    benchOpening<TFormLcPro>("open the product search window", context, small, [](QSqlDatabase& shop) {
        QSqlQuery first = prepared(shop, firstRows(searchWindowColumns, 1) + QStringLiteral(" ORDER BY CODIGO"));
        check(first.exec(), first);
        first.next();
        const QVariantList from{first.value(QStringLiteral("NOME"))};
        first.finish();
        execRaw(shop, firstRows(searchWindowColumns, 40) + QStringLiteral(" WHERE NOME >= ? ORDER BY NOME"), from);
    });
    const int products = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt();
    double floor = 1e300;
    double path = 1e300;

    // Filtering as the search does it on "Filtrar": the first screen of the names that hold the text, in name
    // order, after the list of the names holding "A" (a long list, still being counted). The bare statements are
    // the faster of two plain plans: along the name's index, and the table read and sorted.
    struct OpenSearch {
        std::unique_ptr<TFormLcPro> window;
        QLineEdit* nameBox = nullptr;
        QPushButton* filter = nullptr;
    };
    std::map<const AppContext*, OpenSearch> searches;
    for (AppContext* shop : {&context, &small}) {
        OpenSearch& search = searches[shop];
        search.window = std::make_unique<TFormLcPro>(*shop);
        showActive(*search.window);
        search.nameBox = control<QLineEdit>(*search.window, "Edit1");
        search.filter = control<QPushButton>(*search.window, "BitBtn1");
    }
    for (const QString& typed : {QStringLiteral("MESA CABO"), QStringLiteral(" ")}) {
        const QString trimmed = typed.trimmed();
        const QString condition = trimmed.isEmpty() ? QStringLiteral("NOME IS NOT NULL")
                                                    : QStringLiteral("POSITION(CAST(? AS VARCHAR(40)) IN NOME) > 0");
        const QVariantList values = trimmed.isEmpty() ? QVariantList{} : QVariantList{trimmed};
        const QString screen = firstRows(searchWindowColumns, 40) + QStringLiteral(" WHERE ") + condition;
        const QByteArray label = "product search window: filter '" + typed.toUtf8() + "'";
        reportAgainstSmallShop(
            label.constData(), context, small,
            [&](AppContext& shop) {
                const OpenSearch& search = searches.at(&shop);
                search.nameBox->setText(QStringLiteral("A")); // another list in between
                search.filter->click();
                return best(1, [&] {
                    search.nameBox->setText(typed);
                    search.filter->click();
                });
            },
            [&](QSqlDatabase& shop) {
                double fastest = 1e300;
                for (const char* order : {" ORDER BY NOME", " ORDER BY NOME || ''"})
                    fastest = std::min(fastest, best(1, [&] { execRaw(shop, screen + QLatin1String(order), values); }));
                return fastest;
            },
            10);
    }
    searches.clear();

    // Saving a new product and deleting it through the register, against the statements they run. Each
    // round runs both, in turns first: what goes second also clears the first one's garbage in the database.
    TFormProd window(context);
    showActive(window);

    // To the last product and back to the first with the picture buttons: the screen at that end and the shown
    // product's details.
    auto* toFirst = control<QPushButton>(window, "SpeedButton11");
    auto* toLast = control<QPushButton>(window, "SpeedButton8");
    const QString lastCode = connection.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM PRODUTOS")).toString();
    floor = path = 1e300;
    for (int round = 0; round < 5; ++round) {
        floor = std::min(floor, best(1, [&] {
            readRaw(db, firstScreen(registerColumns, "CODIGO DESC"));
            readShownProduct(db, lastCode);
        }));
        path = std::min(path, best(1, [&] { toLast->click(); }));
        toFirst->click();
    }
    report("register: to the last product", path, floor);

    int next = products + 5000;
    double saveFloor = 1e300;
    double deleteFloor = 1e300;
    double savePath = 1e300;
    double deletePath = 1e300;
    for (int round = 0; round < 4; ++round) {
        const auto floorRound = [&] {
            const auto [save, remove] = saveAndDeleteRaw(connection, next, lastCode);
            saveFloor = std::min(saveFloor, save);
            deleteFloor = std::min(deleteFloor, remove);
        };
        const auto pathRound = [&] {
            const auto [save, remove] = saveAndDeleteInRegister(window, next);
            savePath = std::min(savePath, save);
            deletePath = std::min(deletePath, remove);
        };
        if (round % 2 == 0) {
            floorRound();
            pathRound();
        } else {
            pathRound();
            floorRound();
        }
    }
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt() != products
        || control<QLineEdit>(window, "Edit1")->text().trimmed() != lastCode.trimmed())
        throw std::runtime_error("the register did not save and delete as expected");
    report("save a new product in the register (x20)", savePath, saveFloor);
    report("delete a product in the register (x20)", deletePath, deleteFloor);
    window.close();
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    const int xlsxCells = argc > 3 ? std::max(5, std::atoi(argv[3])) : 500000;
    const bool onlyWindows = argc > 4 && QByteArray(argv[4]) == "windows";
    return runOnLargeShop(argc, argv, 100000, [xlsxCells, onlyWindows](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        const auto windows = [&] {
            Settings settings;
            YesDialogs dialogs;
            TTabela tables(connection);
            AppContext context{settings, dialogs, shop.logon, tables, Session{}};
            // As on the small shop: the register's reconnect does not close the database.
            Connection keeper;
            keeper.setDatabaseName(connection.databaseName());
            keeper.setPassword(connection.password());
            keeper.open();
            SmallShop small(shop.home);
            benchWindows(context, *small.context);
        };
        if (onlyWindows) {
            windows();
            return;
        }
        benchOpen(connection, "open, the few columns a search grid shows", searchColumns, 3);
        benchOpen(connection, "open, every product column", everyColumn, 2);
        benchSortAndFilter(connection);
        benchInsertAndDelete(connection, shop.products);
        windows();
        benchBalances(connection, shop.products, ledgerSpan(connection).middle());
        benchXlsx(shop.home, xlsxCells);
    });
}
