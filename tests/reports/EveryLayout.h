/*
 * Gives tests a list of named functions, each of which turns a size into one report's layout
 * filled with sample rows. A test can walk the list, call make with the sizes it wants to try and
 * use the name to say which report failed. The company, printing time, group names and product
 * rows are shared by the entries that need them, so a change to one of these reaches several
 * reports. The address list and the log take the size but do not use it.
 */
#pragma once

// Every report layout, each made from two rows of one group: one with the quantities of the given size and a unit
// value of 1, one with a quantity of 1 and the unit value of that size (so that every column and every total
// shows a number of about that size). For the tests that hold for any report: what it prints is never cut, and
// no two texts of a band overlap.

#include "reports/definitions/AddressListLayout.h"
#include "reports/definitions/ClientExitLayout.h"
#include "reports/definitions/CostCentreExitLayout.h"
#include "reports/definitions/CountSheetLayout.h"
#include "reports/definitions/ExpiredValidityLayout.h"
#include "reports/definitions/GeneralListLayout.h"
#include "reports/definitions/InventoryLayout.h"
#include "reports/definitions/LedgerListingLayout.h"
#include "reports/definitions/LogLayout.h"
#include "reports/definitions/MinimumStockLayout.h"
#include "reports/definitions/MonthlyBalanceLayout.h"
#include "reports/definitions/MovementCardLayout.h"
#include "reports/definitions/SalePriceLayout.h"
#include "reports/definitions/StockCountReviewLayout.h"
#include "reports/definitions/StockPositionLayout.h"
#include "reports/definitions/SupplierMovementLayout.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <vector>

namespace zelmar::test {

// Holds a way to build the layout and not the layout itself, so one entry can be used again with
// another size.
struct NamedLayout {
    QString name;
    std::function<reports::ReportLayout(double value)> make;
};

// Inline because the body stands in a header: without it, two source files of one program that
// include it would define the function twice.
inline std::vector<NamedLayout> everyReportLayout()
{
    using namespace reports;
    const CompanyRow company{"MERCEARIA E EMPORIO SAO JORGE LTDA",
                             "RUA DAS FLORES, 1234",
                             "SAO JOSE DOS CAMPOS",
                             "SP",
                             "12.345.678/0001-90",
                             {}};
    // A fixed time instead of the clock keeps the printed header the same from run to run.
    const ListingHeader header{company, QDateTime(QDate(2026, 3, 31), QTime(17, 45, 12))};
    // The name is keyed by the number 1, while the sample rows carry their group as the text
    // "000001".
    const GroupNames groups({{1, QStringLiteral("FERRAGENS E UTILIDADES DOMESTICAS")}});
    const QString group = QStringLiteral("000001");
    const QDate day(2026, 3, 5);
    // Makes the rows for the layouts that take ListedProduct. Unlike the rows written out below,
    // both products carry the size in all their numbers: listed(5000) gives two rows with 5000 for
    // price, cost, minimum and both stocks.
    const auto listed = [group, day](double value) {
        std::vector<ListedProduct> rows;
        for (const QString& code : {QStringLiteral("000123"), QStringLiteral("000124")}) {
            ListedProduct p;
            p.code = code;
            p.reference = QStringLiteral("REF-99887766");
            p.name = QStringLiteral("PARAFUSO SEXTAVADO ACO INOX 3/8");
            p.unit = QStringLiteral("UN");
            p.location = QStringLiteral("PRAT 12");
            p.colour = QStringLiteral("CINZA");
            p.group = group;
            p.supplier = QStringLiteral("00004");
            // One size for all five fields, so whichever of them a layout prints, the number has
            // the width under test.
            p.sale = p.cost = p.minimum = p.generalStock = p.stock = value;
            p.validity = day;
            rows.push_back(p);
        }
        return rows;
    };
    // The functions below capture by copy, and must: they run after this function has returned,
    // when references to company, header, groups or listed would point to objects that are gone.
    return {
        {"monthly balance",
         [=](double v) {
             // For 5000 the first row ends in 5000, 5000, 5000, 1 and the second in 1, 0, 0, 5000.
             // Putting the size on one side at a time keeps quantity times unit value at 5000 and
             // not at its square, 25000000.
             return monthlyBalanceLayout(
                 {{"000123", "PARAFUSO SEXTAVADO ACO INOX 3/8", group, "73181500", "UN", v, v, v, 1},
                  {"000124", "PORCA SEXTAVADA ACO INOX 3/8", group, "73181600", "KG", 1, 0, 0, v}},
                 company, "01/03/26 a 31/03/26", "Custo");
         }},
        {"stock position",
         [=](double v) {
             return stockPositionLayout({{"000123", "REF-9988776655", "PARAFUSO SEXTAVADO ACO INOX 3/8", group,
                                          "FERRAGENS E UTILIDADES", "18", "73181500", "UN", v, 1},
                                         {"000124", "REF-9988776656", "PORCA SEXTAVADA ACO INOX 3/8", group,
                                          "FERRAGENS E UTILIDADES", "18", "73181600", "KG", 1, v}},
                                        company, "31/03/26", "CUSTO");
         }},
        {"inventory",
         [=](double v) {
             return inventoryLayout({{"000123", "PARAFUSO SEXTAVADO ACO INOX 3/8", "UN", group, v, 1},
                                     {"000124", "PORCA SEXTAVADA ACO INOX 3/8", "KG", group, 1, v}},
                                    company, "31/03/26", "C.Medio");
         }},
        {"cost centre exits",
         [=](double v) {
             // The 1 and the size change places between the rows, so each of the two number
             // columns gets the wide number once and the narrow one once.
             return costCentreExitLayout({{"000123", "PARAFUSO SEXTAVADO ACO INOX 3/", 1, v, group},
                                          {"000124", "PORCA SEXTAVADA ACO INOX 3/8", v, 1, group}},
                                         {"Periodo de 01/03/26 a 31/03/26", "000001 - LOJA", "CUSTO"}, groups, header);
         }},
        {"client exits",
         [=](double v) {
             return clientExitLayout(
                 {{day, "000123", "PARAFUSO SEXTAVADO ACO INOX 3/8", "UN", "PRATE", "VENDA BALCAO", v, 1, group},
                  {day, "000124", "PORCA SEXTAVADA ACO INOX 3/8", "KG", "PRATE", "VENDA BALCAO", 1, v, group}},
                 {"Periodo de 01/03/26 a 31/03/26", "000007 - JOSE DA SILVA", "CUSTO"}, header);
         }},
        {"supplier movement",
         [=](double v) {
             // Three numbers to a row here: the first two take the size together and the third is
             // 1, then the other way round.
             return supplierMovementLayout({{"000123", "PARAFUSO SEXTAVADO ACO INOX 3/", "UN", v, v, 1, group},
                                            {"000124", "PORCA SEXTAVADA ACO INOX 3/8", "KG", 1, 1, v, group}},
                                           {"00004 - ATACADO DE FERRAGENS", "CUSTO"}, header);
         }},
        {"entry listing",
         [=](double v) {
             return entryListingLayout({{"000123", day, "PARAFUSO SEXTAVADO ACO INOX 3/", "PRATELEIRA 12", v, 1},
                                        {"000124", day, "PORCA SEXTAVADA ACO INOX 3/8", "PRATELEIRA 13", 1, v}},
                                       company, "01/03/26 a 31/03/26");
         }},
        {"exit listing",
         [=](double v) {
             // Same rows as the entry listing, but the period is a single date and not a span from
             // one day to another.
             return exitListingLayout({{"000123", day, "PARAFUSO SEXTAVADO ACO INOX 3/", "PRATELEIRA 12", v, 1},
                                       {"000124", day, "PORCA SEXTAVADA ACO INOX 3/8", "PRATELEIRA 13", 1, v}},
                                      company, "01/03/26");
         }},
        {"movement card",
         [=](double v) {
             // The size is cut to 99999 before it becomes an int, as converting a double too large
             // for int is undefined. With 1000000 the amounts still carry 1000000 while the three
             // whole numbers show 99999. Each row fills one of its two optional amounts and leaves
             // the other empty, so both columns get the wide number.
             const int number = int(std::min(v, 99999.0));
             return movementCardLayout(
                 {{day, "COMPRA DE MERCADORIA PARA REVENDA", v, std::nullopt, number, number, number},
                  {day, "VENDA BALCAO", std::nullopt, v, number, number, number}},
                 company, "PRODUTO  : PARAFUSO SEXTAVADO ACO INOX 3/8", header.printedAt);
         }},
        {"general list", [=](double v) { return generalListLayout(listed(v), groups, header); }},
        {"sale price table", [=](double v) { return salePriceLayout(listed(v), groups, header); }},
        {"minimum stock", [=](double v) { return minimumStockLayout(listed(v), header); }},
        {"count sheet", [=](double v) { return countSheetLayout(listed(v), header); }},
        {"stock count review",
         [=](double v) {
             // The two amounts lie far apart in the first row and 1 apart in the second: for 5000
             // they are 0 and 5000, then 5000 and 4999. Of the last two fields each row sets one,
             // the first to 1 and the second to the size, and leaves the other at its default.
             const StockCount count{{7, day, group, true, 3},
                                    {{"000123", "PARAFUSO SEXTAVADO ACO INOX 3/8", group, 0, v, 1.0, {}},
                                     {"000124", "PARAFUSO SEXTAVADO ACO INOX 1/2", group, v, v - 1, {}, v}}};
             return stockCountReviewLayout(count, {{1, QStringLiteral("FERRAGENS E UTILIDADES DOMESTICAS")}}, company,
                                           header.printedAt);
         }},
        {"expired validity", [=](double v) { return expiredValidityLayout(listed(v), header); }},
        {"client addresses",
         [=](double) {
             // The parameter has no name because an address carries no quantity or value; this
             // layout is the same for every size and has one row with long texts.
             return addressListLayout(
                 {{"000007", "JOSE DA SILVA MATERIAIS DE CONSTRUCAO", "AV BRASIL, 1500", "SAO JOSE DOS CAMPOS", "SP",
                   "12245-000", "12.345.678/0001-90", "123.456.789.110", "(12) 3456-7890", "(12) 3456-7891"}},
                 AddressBook::Clients, header);
         }},
        {"log",
         [=](double) {
             // Also the same for every size: one log line, with the company's name passed alone
             // and not the whole company row.
             return logReportLayout({{1, "31/03/26 17:45:12", "TESSINA", "Entrou no sistema nessa data e hora "}},
                                    company.name, header.printedAt);
         }},
    };
}

} // namespace zelmar::test
