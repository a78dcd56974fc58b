// Times the product export with its ledger balances against its floor: every code's balance into a hash by the
// fastest of three raw means (a grouped pass under Firebird's own plan, one over a natural scan, the rows summed
// here), the products read in ID order, each joined in memory, and the same cells written straight to
// libxlsxwriter. The window is timed too, with its
// progress bar (run with QT_QPA_PLATFORM=offscreen). Usage: spreadsheet_export_bench [products] [ledger rows]

#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "reports/UnitExpExcel.h"
#include "reports/definitions/RegisterSheet.h"
#include "ui/AppContext.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;

namespace {

using Balances = QHash<QString, double>;
using BalanceReading = std::function<Balances(const QSqlDatabase&)>;

// Every code's ledger balance by one grouped statement under `plan`.
Balances groupedBalances(const QSqlDatabase& db, const QString& plan)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC GROUP BY CODIGO") + plan);
    check(query.exec(), query);
    Balances balances;
    while (query.next())
        balances.insert(query.value(0).toString(), query.value(1).toDouble() - query.value(2).toDouble());
    query.finish();
    return balances;
}

// The same summed here from the ledger rows read as they lie.
Balances summedBalances(const QSqlDatabase& db)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT CODIGO, ENTRADA, SAIDA FROM ESTFIC"));
    query.setForwardOnly(true);
    check(query.exec(), query);
    Balances balances;
    while (query.next())
        balances[query.value(0).toString()] += query.value(1).toDouble() - query.value(2).toDouble();
    query.finish();
    return balances;
}

// The fastest way to the balances on this shop, each tried some rounds.
BalanceReading fastestBalances(const QSqlDatabase& db)
{
    const std::vector<std::pair<const char*, BalanceReading>> ways{
        {"grouped, Firebird's own plan", [](const QSqlDatabase& on) { return groupedBalances(on, QString()); }},
        {"grouped, natural scan sorted",
         [](const QSqlDatabase& on) { return groupedBalances(on, QStringLiteral(" PLAN SORT (ESTFIC NATURAL)")); }},
        {"rows summed in a hash", summedBalances}};
    BalanceReading fastest;
    double fastestSeconds = 1e300;
    for (const auto& [label, way] : ways) {
        const double seconds = best(3, [&] { way(db); });
        std::printf("balances of every code, %-30s %7.3f s\n", label, seconds);
        if (seconds < fastestSeconds) {
            fastestSeconds = seconds;
            fastest = way;
        }
    }
    return fastest;
}

// The export's cells written with no layer between the driver and the writer; the number of products written.
std::size_t rawExport(const QSqlDatabase& db, const BalanceReading& readBalances, const reports::RegisterExport& exported,
                      const QString& path)
{
    const Balances balances = readBalances(db);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new_opt(fileName.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Planilha1");
    const auto columns = lxw_col_t(exported.columns.size());
    for (lxw_col_t column = 0; column < columns; ++column)
        worksheet_write_string(sheet, 0, column, exported.columns[column].heading.toUtf8().constData(), nullptr);
    QSqlQuery query = prepared(db, QStringLiteral("SELECT ID, CODIGO, NOME, COR, VALOR, UNIDADE, CUSTO, MINIMO, IMPFISCAL, "
                                                  "LOCACAO, REFERENCIA FROM PRODUTOS ORDER BY ID"));
    check(query.exec(), query);
    const lxw_col_t balanceColumn = columns - 1;
    lxw_row_t row = 0;
    while (query.next()) {
        ++row;
        for (lxw_col_t column = 0; column < balanceColumn; ++column) {
            const QVariant value = query.value(int(column));
            if (value.isNull())
                continue;
            switch (exported.columns[column].cell) {
            case reports::ExportCell::Number: worksheet_write_number(sheet, row, column, value.toDouble(), nullptr); break;
            case reports::ExportCell::ProductId:
                worksheet_write_string(sheet, row, column, ("Cod:" + value.toString()).toUtf8().constData(), nullptr);
                break;
            case reports::ExportCell::TrimmedText:
                worksheet_write_string(sheet, row, column, value.toString().trimmed().toUtf8().constData(), nullptr);
                break;
            case reports::ExportCell::Text:
                worksheet_write_string(sheet, row, column, value.toString().toUtf8().constData(), nullptr);
                break;
            }
        }
        worksheet_write_number(sheet, row, balanceColumn, balances.value(query.value(1).toString(), 0.0), nullptr);
    }
    query.finish();
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("the raw workbook was not written");
    return row;
}

// The export window's seam: the file name given, nothing launched.
class ExportDialogs : public Dialogs {
public:
    explicit ExportDialogs(QString path) : path_(std::move(path)) {}
    void message(QWidget*, const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    void error(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool question(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override { return path_; }
    void beep() override {}
    int exec(QDialog& dialog) override { return dialog.exec(); }
    bool openDocument(const QString&) override { return true; }

private:
    QString path_;
};

} // namespace

int main(int argc, char** argv)
{
    // The window remembers where it saved in the user's settings: keep the bench's folder out of them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Application app(argc, argv);
    return runOnLargeShop(argc, argv, 20000, [](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        const QDir& folder = shop.home;
        const reports::RegisterExport exported = reports::productsExport();

        std::size_t rows = 0;
        double floor = 1e300;
        double path = 1e300;
        double window = 1e300;
        Settings settings;
        ExportDialogs dialogs(folder.filePath(QStringLiteral("janela.xlsx")));
        TTabela tables(connection);
        AppContext context{settings, dialogs, shop.logon, tables, Session{}};
        TFormExpExcel form(context);
        form.show();
        auto* exportProducts = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        const BalanceReading balances = fastestBalances(connection.database());
        for (int round = 0; round < 3; ++round) {
            floor = std::min(floor, best(1, [&] {
                rows = rawExport(connection.database(), balances, exported, folder.filePath(QStringLiteral("raw.xlsx")));
            }));
            path = std::min(path, best(1, [&] {
                reports::writeRegisterSheet(connection, exported, folder.filePath(QStringLiteral("export.xlsx")), [](int, int) {});
            }));
            window = std::min(window, best(1, [&] { exportProducts->click(); }));
        }
        std::printf("%d products, %d ledger rows; export file %lld bytes\n", shop.products, shop.ledgerRows,
                    QFile(folder.filePath(QStringLiteral("export.xlsx"))).size());
        report("product export with ledger balances", path, floor, rows);
        report("  the same from the window, with progress", window, floor, rows);
    });
}
