/*
 * Fills an empty shop database with generated data, drawn from one seeded random generator and
 * written in one transaction. generateSampleShop checks the request and the database, pauses
 * forced writes and indexes, and runs ShopWriter inside the transaction. ShopWriter writes groups,
 * cost centres, suppliers and clients, then holds the products in memory while the ledger rows
 * move their stock, cost and average. Product rows go in after the ledger, carrying those final
 * figures, and kits after the products they look up. The order of random draws shapes the result:
 * moving, adding or dropping one changes what follows for the same seed.
 */
#include "sample/SampleShop.h"

#include "core/ZelmarError.h"
#include "data/CompanyDetails.h"
#include "data/Connection.h"
#include "data/ForcedWrites.h"
#include "ledger/PostingRules.h"
#include "sample/BlockInsert.h"
#include "sample/IndexPause.h"
#include "sample/SampleShopNames.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cmath>
#include <vector>

namespace zelmar {

using namespace sample;

namespace {

// Supplier and client codes run from 1 to these counts, and the ledger and product rows draw codes
// from the same ranges, so each code they hold has its row.
const int kSuppliers = 24;
const int kClients = 60;
const int kYears = 4;

QString text(const char* latin) { return QString::fromLatin1(latin); }

// Uses up one random draw. The table must not be empty, since there would be no element to refer
// to; the result refers into the table itself.
template <typename T>
const T& pick(QRandomGenerator& random, std::span<const T> from)
{
    return from[random.bounded(int(from.size()))];
}

// Rounds to two decimals, halves away from zero: 10.006 gives 10.01.
double cents(double value) { return std::round(value * 100.0) / 100.0; }

// A product as the ledger leaves it.
struct ProductState {
    // Built from the product's position by sampleProductCode; ledger, product, link and kit rows
    // all refer to the product by it.
    QString code;
    // Position in goodsGroups(), from 0; the group's CODIGO in TIPOS is one more.
    int group = 0;
    // The supplier's CODIGO, from 1, so its name sits at supplier - 1 in supplierNames_.
    int supplier = 1;
    // Stays fixed once chosen; purchase costs vary around it, and the sale price is a margin on
    // it.
    double baseCost = 0;
    double cost = 0;    // CUSTO: the last entry's unit cost
    double average = 0; // MEDIO
    double stock = 0;   // ESTGERAL, kept by the posting rules
    // False until the product's first ledger row, which has to be the opening stock.
    bool started = false;
};

// The first of `count` identifiers drawn at once from a generator (they follow one another).
int drawIds(Connection& connection, const char* generator, int count)
{
    // Nothing to number, as with a ledger of no rows: the generator is left untouched and the 0 is
    // not used as an identifier.
    if (count <= 0)
        return 0;
    // GEN_ID adds the count and returns the new value, so one call reserves the whole run. The
    // generator's name goes in as text because SQL takes no parameter there. Generators stand
    // outside transactions: a rollback leaves a gap in the numbers.
    const QVariant last = connection.scalar(
        QStringLiteral("SELECT GEN_ID(%1, %2) FROM GERAID").arg(text(generator)).arg(count));
    // From the last number back to the first: a generator at 100 asked for 5 returns 105, and the
    // run is 101 to 105.
    return last.toInt() - count + 1;
}

// A null that still carries the type double, for ENTRADA and SAIDA, of which a ledger row fills
// just one.
QVariant none() { return QVariant(QMetaType::fromType<double>()); }

// writeLedger fills its values by position (3 is HISTORICO, 4 ENTRADA, 5 SAIDA), so a column moved
// here must move there too. BlockInsert keeps a span over the array, which therefore has to
// outlive it.
const InsertColumn kLedgerColumns[] = {
    {"ID", "INTEGER"},         {"CODIGO", "VARCHAR(14)"},      {"DATA", "DATE"},
    {"HISTORICO", "VARCHAR(30)"}, {"ENTRADA", "DOUBLE PRECISION"}, {"SAIDA", "DOUBLE PRECISION"},
    {"PEDIDO", "INTEGER"},     {"VALOR", "DOUBLE PRECISION"},  {"CLIENTE", "INTEGER"},
    {"CCUSTO", "INTEGER"},
};
// In the order a product's values are drawn, so that the same seed gives the same shop; the text blob COMPL
// takes its text as a parameter.
const InsertColumn kProductColumns[] = {
    {"ID", "INTEGER"},          {"CODIGO", "VARCHAR(14)"},     {"NOME", "VARCHAR(40)"},
    {"PESO", "DOUBLE PRECISION"}, {"CUBAGEM", "DOUBLE PRECISION"}, {"MEMO", "VARCHAR(60)"},
    {"COR", "VARCHAR(12)"},     {"NUMERO", "VARCHAR(5)"},      {"VALIDADE", "DATE"},
    {"COMPL", "VARCHAR(120)"},  {"IPI", "DOUBLE PRECISION"},   {"VALOR", "DOUBLE PRECISION"},
    {"UNIDADE", "VARCHAR(2)"},  {"CUSTO", "DOUBLE PRECISION"}, {"MEDIO", "DOUBLE PRECISION"},
    {"FORNECEDOR", "INTEGER"},  {"MINIMO", "DOUBLE PRECISION"}, {"MAXIMO", "DOUBLE PRECISION"},
    {"LOCACAO", "VARCHAR(10)"}, {"ESTGERAL", "DOUBLE PRECISION"}, {"CLASSE", "VARCHAR(6)"},
    {"REFERENCIA", "VARCHAR(15)"}, {"NCM", "VARCHAR(10)"},     {"GARANTIA", "VARCHAR(15)"},
    {"EXTENDIDA", "VARCHAR(80)"}, {"CLAS", "VARCHAR(4)"},      {"COMPOSICAO", "VARCHAR(1)"},
    {"IMPFISCAL", "VARCHAR(4)"}, {"TIPO", "VARCHAR(1)"},
};
// NOME is as wide as the 30 characters to which writeSuppliers cuts the names it keeps.
const InsertColumn kLinkColumns[] = {
    {"ID", "INTEGER"}, {"FORNE", "INTEGER"}, {"PROD", "VARCHAR(14)"}, {"NOME", "VARCHAR(30)"}, {"DATA", "DATE"},
};
// Rows per statement: larger blocks wrote no faster, and a block of products stays well inside what one
// statement's parameters may hold.
const int kLedgerRowsPerBlock = 25;
// With 29 columns a full block carries 290 values, near the 250 of a ledger block of 25 rows by 10
// columns.
const int kProductsPerBlock = 10;

// Writes one shop and is then done with: the steps of write() hand their results on through
// products_ and supplierNames_, so they work only in that order and only once per object.
class ShopWriter {
public:
    // Connection, size and progress are kept as references and must outlive the writer. The first
    // day is four years back plus one day: a last day of 30 June 2024 gives 1 July 2020.
    ShopWriter(Connection& connection, const SampleShopSize& size, const SampleShopProgress& progress)
        : connection_(connection), size_(size), progress_(progress), random_(size.seed),
          firstDay_(size.lastDay.addYears(-kYears).addDays(1))
    {
    }

    void write()
    {
        // The report headers print the company row.
        storeCompanyDetails(connection_, {QStringLiteral("FERRAGENS BOA VISTA LTDA"), QStringLiteral("RUA DAS FLORES, 120"),
                                          QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
                                          QStringLiteral("11.222.333/0001-81")});
        // The order is binding. Product rows quote the supplier names, the ledger moves the
        // products already chosen, the product rows hold what the ledger left, and the kits read
        // names from the product rows.
        writeGroupsAndCostCentres();
        writeSuppliers();
        writeClients();
        chooseProducts();
        writeLedger();
        writeProducts();
        writeKits();
    }

private:
    // For the inserts of few rows. Values travel as parameters and the SQL text stays the same
    // from row to row, which lets the statement be reused.
    QSqlQuery& run(const QString& sql, const QVariantMap& params) { return connection_.executeReused(sql, params); }

    // Codes are the table position plus one, which is how the products' group and the ledger's
    // CCUSTO find them; the IDs come from the generators and are separate numbers.
    void writeGroupsAndCostCentres()
    {
        const auto groups = goodsGroups();
        const int firstGroup = drawIds(connection_, "TIPO", int(groups.size()));
        for (int i = 0; i < int(groups.size()); ++i)
            run(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :CODIGO, :NOME)"),
                {{QStringLiteral("ID"), firstGroup + i}, {QStringLiteral("CODIGO"), i + 1},
                 {QStringLiteral("NOME"), text(groups[i].name)}});
        const auto centres = costCentres();
        const int firstCentre = drawIds(connection_, "GENERO", int(centres.size()));
        for (int i = 0; i < int(centres.size()); ++i)
            run(QStringLiteral("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (:ID, :CODIGO, :GENERO)"),
                {{QStringLiteral("ID"), firstCentre + i}, {QStringLiteral("CODIGO"), i + 1},
                 {QStringLiteral("GENERO"), text(centres[i])}});
    }

    QString phone(const Place& place)
    {
        // The first part lies between 3000 and 8999, so it has four digits; the second is padded,
        // 42 becoming 0042.
        return QStringLiteral("(%1) %2-%3").arg(text(place.areaCode)).arg(3000 + random_.bounded(6000))
            .arg(random_.bounded(10000), 4, 10, QLatin1Char('0'));
    }
    QString address()
    {
        return QStringLiteral("%1, %2").arg(text(pick(random_, streets()))).arg(10 + random_.bounded(2000));
    }
    QString cep(const Place& place)
    {
        // Pads to three digits: prefix 01310 and a draw of 7 give 01310-007.
        return QStringLiteral("%1-%2").arg(text(place.cepPrefix)).arg(random_.bounded(1000), 3, 10, QLatin1Char('0'));
    }
    QString personName()
    {
        // The two surnames are drawn independently and may be the same.
        return QStringLiteral("%1 %2 %3").arg(text(pick(random_, firstNames())), text(pick(random_, surnames())),
                                              text(pick(random_, surnames())));
    }

    void writeSuppliers()
    {
        const int first = drawIds(connection_, "FORNE", kSuppliers);
        for (int i = 0; i < kSuppliers; ++i) {
            // Suppliers take the places in turn without a draw: with 12 places and 24 suppliers
            // each place gets two.
            const Place& place = places()[i % places().size()];
            const QString name = QStringLiteral("%1 %2 LTDA").arg(text(pick(random_, supplierKinds())),
                                                                  text(pick(random_, brands())));
            // Pushed in code order, so that code n is found at n - 1. Cut to 30 for the NOME of
            // the supplier links; the supplier's own row keeps the full name.
            supplierNames_.push_back(name.left(30));
            // The braces are evaluated from left to right, so the order of these entries is the
            // order of the draws, although the map itself sorts by key. The CNPJ root starts at
            // 10000000 and so has eight digits without padding.
            run(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, CNPJ, "
                               "ESTADUAL, EMAIL, CONTATO) VALUES (:ID, :CODIGO, :NOME, :ENDERECO, :CIDADE, :ESTADO, "
                               ":CEP, :FONE, :CNPJ, :ESTADUAL, :EMAIL, :CONTATO)"),
                {{QStringLiteral("ID"), first + i},
                 {QStringLiteral("CODIGO"), i + 1},
                 {QStringLiteral("NOME"), name},
                 {QStringLiteral("ENDERECO"), address()},
                 {QStringLiteral("CIDADE"), text(place.city)},
                 {QStringLiteral("ESTADO"), text(place.state)},
                 {QStringLiteral("CEP"), cep(place)},
                 {QStringLiteral("FONE"), phone(place)},
                 {QStringLiteral("CNPJ"), cnpjFor(10000000 + random_.bounded(89999999), 1)},
                 {QStringLiteral("ESTADUAL"), QString::number(100000000 + random_.bounded(899999999))},
                 {QStringLiteral("EMAIL"), QStringLiteral("vendas%1@fornecedor.com.br").arg(i + 1)},
                 {QStringLiteral("CONTATO"), personName()}});
        }
    }

    void writeClients()
    {
        const int first = drawIds(connection_, "CLIENTE", kClients);
        for (int i = 0; i < kClients; ++i) {
            // Unlike the suppliers' places, this one is drawn, so some places may have no client.
            const Place& place = pick(random_, places());
            // CNPJ branches run from 1 to 3, and LIMITE from 500 to 10000 in steps of 500.
            run(QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, CNPJ, "
                               "LIMITE, EMAIL) VALUES (:ID, :CODIGO, :NOME, :ENDERECO, :CIDADE, :ESTADO, :CEP, :FONE, "
                               ":CNPJ, :LIMITE, :EMAIL)"),
                {{QStringLiteral("ID"), first + i},
                 {QStringLiteral("CODIGO"), i + 1},
                 {QStringLiteral("NOME"), personName()},
                 {QStringLiteral("ENDERECO"), address()},
                 {QStringLiteral("CIDADE"), text(place.city)},
                 {QStringLiteral("ESTADO"), text(place.state)},
                 {QStringLiteral("CEP"), cep(place)},
                 {QStringLiteral("FONE"), phone(place)},
                 {QStringLiteral("CNPJ"), cnpjFor(10000000 + random_.bounded(89999999), 1 + random_.bounded(3))},
                 {QStringLiteral("LIMITE"), double(500 * (1 + random_.bounded(20)))},
                 {QStringLiteral("EMAIL"), QStringLiteral("cliente%1@email.com.br").arg(i + 1)}});
        }
    }

    // Sets only the state in memory; the rows follow in writeProducts, once the ledger has settled
    // cost, average and stock.
    void chooseProducts()
    {
        products_.resize(size_.products);
        for (int i = 0; i < size_.products; ++i) {
            ProductState& product = products_[i];
            product.code = sampleProductCode(i);
            // Groups are dealt out in turn: with ten groups, products 0 and 10 both fall in the
            // first.
            product.group = i % int(goodsGroups().size());
            product.supplier = 1 + random_.bounded(kSuppliers);
            // Between 0.50 and 200.49. Cost and average start from it, so the opening stock has a
            // value before there is a purchase.
            product.baseCost = cents(0.5 + random_.bounded(20000) / 100.0);
            product.cost = product.baseCost;
            product.average = product.baseCost;
        }
    }

    double quantity(const ProductState& product, int most)
    {
        // From 1 to most. A product of a fractional group takes a second draw, which in half the
        // cases removes 0.5, so the result is never below 0.5. The short circuit spares the other
        // groups that draw.
        const double whole = 1 + random_.bounded(most);
        return goodsGroups()[product.group].fractional && random_.bounded(2) ? whole - 0.5 : whole;
    }

    // Which product each ledger row moves and on which day; in row order, the days never go back for a product.
    std::pair<int, QDate> rowPlace(qint64 row)
    {
        // Both end days count, hence the plus one.
        const qint64 days = firstDay_.daysTo(size_.lastDay) + 1;
        // The product is drawn, but the day comes from the row's place in the whole ledger. With
        // 6000 rows over 1461 days, row 5999 falls on day 1460, the last one. A product that is
        // not drawn gets no rows.
        if (size_.scatter)
            return {random_.bounded(size_.products), firstDay_.addDays(row * days / size_.ledgerRows)};
        // Otherwise rows are dealt in runs. Seven rows for three products give 2 each and 1 extra:
        // rows 0 to 2 go to product 0, rows 3 and 4 to product 1, rows 5 and 6 to product 2.
        const qint64 perProduct = size_.ledgerRows / size_.products;
        const qint64 extra = size_.ledgerRows % size_.products; // the first products get one row more
        const qint64 longBlock = perProduct + 1;
        int product;
        qint64 index, count;
        if (row < extra * longBlock) {
            product = int(row / longBlock);
            index = row % longBlock;
            count = longBlock;
        } else {
            // With fewer rows than products perProduct is 0, but then each row lies within the
            // extra runs of one row, so this division is not reached.
            product = int(extra + (row - extra * longBlock) / perProduct);
            index = (row - extra * longBlock) % perProduct;
            count = perProduct;
        }
        // Each product's run starts on the first day and spreads over the period: with 20 rows
        // over 1461 days the second falls on day 73 and the last on day 1387.
        return {product, firstDay_.addDays(index * days / count)};
    }

    // One ledger row's columns, in the order of kLedgerColumns.
    using LedgerRowValues = std::array<QVariant, std::size(kLedgerColumns)>;

    void writeLedger()
    {
        const int firstId = drawIds(connection_, "ESTFIC", size_.ledgerRows);
        const auto centres = costCentres();
        // The texts of the exits, made once rather than row by row.
        std::vector<QString> saleHistories(kClients + 1);
        // Slot 0 stays empty, because client 0 stands for an exit without a client.
        for (int client = 1; client <= kClients; ++client)
            saleHistories[client] = QStringLiteral("VENDA CLIENTE %1").arg(client);
        std::vector<QString> centreHistories;
        for (const char* centre : centres)
            centreHistories.push_back(QStringLiteral("SAIDA %1").arg(text(centre)));
        // About a hundred progress calls for a large ledger: 6000 rows report every 60. The lower
        // bound of 1 keeps the remainder test below from dividing by zero when there are under 100
        // rows.
        const qint64 step = std::max<qint64>(1, size_.ledgerRows / 100);
        BlockInsert batch(connection_, "ESTFIC", kLedgerColumns, kLedgerRowsPerBlock);
        for (qint64 row = 0; row < size_.ledgerRows; ++row) {
            const auto [index, day] = rowPlace(row);
            // A reference, as the stock, cost and average changed here must last to the product's
            // next row.
            ProductState& product = products_[index];
            // ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, PEDIDO, VALOR, CLIENTE, CCUSTO
            LedgerRowValues values{firstId + int(row), product.code, day, QVariant(), none(), none(),
                                   QVariant(QMetaType::fromType<int>()), QVariant(), 0, 0};
            // Drawn for each row, even one that turns out an opening or an entry.
            const double exitQuantity = quantity(product, 12);
            if (!product.started) {
                // The opening quantity: initial stock sets the counter.
                const double q = 10 * quantity(product, 10);
                // From now on the product's rows are exits or entries. An exit needs enough stock
                // and then a 7 in 10 draw, so stock never falls below zero; otherwise the row is
                // an entry.
                product.started = true;
                product.stock = q;
                values[3] = initialStockHistory();
                values[4] = q;
                values[7] = product.cost;
            } else if (product.stock >= exitQuantity && random_.bounded(10) < 7) {
                // An exit: the ledger keeps the product's last cost; the counter goes down.
                const int centre = random_.bounded(int(centres.size()));
                // One exit in three, on average, goes to a client. The cost centre is stored
                // either way; the client only changes the text and CLIENTE.
                const int client = random_.bounded(3) ? 0 : 1 + random_.bounded(kClients);
                product.stock -= exitQuantity;
                values[3] = client ? saleHistories[client] : centreHistories[centre];
                values[5] = exitQuantity;
                values[7] = std::round(product.cost * 10000.0) / 10000.0;
                values[8] = client;
                values[9] = centre + 1;
            } else {
                // An entry: the average-cost rule with the stock as the movement window shows it.
                const double q = 5 * quantity(product, 12);
                // From 90% to 119% of the base cost: a base of 100.00 and a draw of 20 give
                // 110.00. Starting from the base rather than the last cost keeps prices from
                // drifting.
                const double c = cents(product.baseCost * (0.9 + random_.bounded(30) / 100.0));
                const double shownStock = roundedAsShown(QStringLiteral("0.0"), product.stock);
                // Must come before the stock is raised, since the rule takes the stock before this
                // entry. When it yields no value the old average stays.
                product.average = averageCost(product.average, shownStock, q, c).value_or(product.average);
                product.cost = c;
                product.stock += q;
                values[3] = QStringLiteral("COMPRA NF ") + QString::number(1000 + row % 90000);
                values[4] = q;
                // On entries PEDIDO holds the supplier's code; on other rows it stays null.
                values[6] = product.supplier;
                values[7] = c;
            }
            batch.add(values);
            // An empty callback is allowed and must not be called. The count includes rows still
            // waiting in the batch.
            if (progress_ && (row + 1) % step == 0)
                progress_(row + 1, size_.ledgerRows);
        }
        // Writes the remainder: of 6010 rows in blocks of 25, the last 10 would otherwise be
        // missing.
        batch.flush();
    }

    void writeProducts()
    {
        const int firstId = drawIds(connection_, "PRODUTO", size_.products);
        const int firstLink = drawIds(connection_, "FORPROD", size_.products);
        BlockInsert products(connection_, "PRODUTOS", kProductColumns, kProductsPerBlock);
        BlockInsert links(connection_, "FORNEPROD", kLinkColumns, kLedgerRowsPerBlock);
        for (int i = 0; i < size_.products; ++i) {
            const ProductState& product = products_[i];
            const GoodsGroup& group = goodsGroups()[product.group];
            const QString brand = text(pick(random_, brands()));
            // The group recurs every 10 products and has 8 goods, so the goods change at each
            // recurrence and the variant after 80. Product 0 is PARAFUSO SEXTAVADO 1/4, product 10
            // PORCA SEXTAVADA 1/4, product 80 PARAFUSO SEXTAVADO 3/8. A change in the number of
            // groups or goods has to be carried into these divisors.
            const QString name = QStringLiteral("%1 %2 %3").arg(text(group.goods[(i / 10) % group.goods.size()]),
                                                                text(group.variants[(i / 80) % group.variants.size()]),
                                                                brand).left(40);
            // The sale price is 1.30 to 1.99 times the base cost, and the minimum is 2 to 19 with
            // a maximum ten times that.
            const double margin = 1.3 + random_.bounded(70) / 100.0;
            const double minimum = 2 + random_.bounded(18);
            // In the order of kProductColumns, which is the order the random values are drawn in.
            const QVariant values[] = {
                firstId + i,
                product.code,
                name.simplified(),
                cents(0.1 + random_.bounded(500) / 100.0),
                cents(0.01 + random_.bounded(100) / 100.0),
                QStringLiteral("ESTOQUE NA PRATELEIRA %1").arg(i % 40 + 1),
                text(group.variants[i % group.variants.size()]).left(12),
                QString::number(1 + i % 44),
                size_.lastDay.addDays(group.fractional ? 30 + i % 300 : 700 + i % 1100),
                QStringLiteral("Fornecido por %1; conferir a embalagem na entrada.").arg(supplierNames_[product.supplier - 1]),
                double(random_.bounded(3) * 5),
                cents(product.baseCost * margin),
                text(group.unit),
                product.cost,
                product.average,
                product.supplier,
                minimum,
                minimum * 10,
                QStringLiteral("%1-%2").arg(QChar(u'A' + i % 8)).arg(i % 40 + 1),
                product.stock,
                QStringLiteral("%1").arg(product.group + 1, 6, 10, QLatin1Char('0')),
                QStringLiteral("REF-%1").arg(i + 1),
                QStringLiteral("%1").arg(73181500 + product.group * 1000),
                brand,
                name.simplified() + QStringLiteral(" - ") + text(group.name),
                QStringLiteral("A"),
                QStringLiteral("N"),
                QStringLiteral("T18"),
                QStringLiteral("P"),
            };
            products.add(values);
            // One link per product, in the order of kLinkColumns, dated the first day of the
            // ledger.
            const QVariant link[] = {firstLink + i, product.supplier, product.code,
                                     supplierNames_[product.supplier - 1], firstDay_};
            links.add(link);
        }
        // Besides completing the tables, this puts the last products in place for the name lookup
        // in writeKits.
        products.flush();
        links.flush();
    }

    void writeKits()
    {
        static const char* const kits[][2] = {{"CESTA01", "CESTA BASICA"},       {"PINTURA01", "KIT PINTURA QUARTO"},
                                              {"BANHO01", "KIT REPARO BANHEIRO"}, {"LUZ01", "KIT ILUMINACAO"},
                                              {"JARDIM01", "KIT HORTA EM CASA"}};
        // A shop of one or two products gets kits of that many components; the zero check also
        // guards the remainder by the product count below.
        const int components = std::min(size_.products, 3);
        if (components == 0)
            return;
        for (int k = 0; k < int(std::size(kits)); ++k) {
            double value = 0;
            for (int c = 0; c < components; ++c) {
                // Steps through the products without a draw: with 300 products the second kit
                // takes 7, 20 and 33, in quantities 1, 2 and 3.
                const int index = (k * 7 + c * 13) % size_.products;
                const double each = 1 + c;
                value += each * products_[index].cost;
                // The name is read back from PRODUTOS, which sees the rows this same transaction
                // has written.
                run(QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT, NOME) VALUES (:CODIGO, :CODPROD, "
                                   ":QUANT, (SELECT FIRST 1 SUBSTRING(NOME FROM 1 FOR 20) FROM PRODUTOS "
                                   "WHERE CODIGO = :CODPROD))"),
                    {{QStringLiteral("CODIGO"), text(kits[k][0])},
                     {QStringLiteral("CODPROD"), sampleProductCode(index)},
                     {QStringLiteral("QUANT"), each}});
            }
            // Priced at 1.4 times the components' last costs: costs 10, 20 and 5 sum to 10 + 40 +
            // 15 = 65, giving 91.00.
            run(QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (:CODIGO, :NOME, :VALOT)"),
                {{QStringLiteral("CODIGO"), text(kits[k][0])},
                 {QStringLiteral("NOME"), text(kits[k][1])},
                 {QStringLiteral("VALOT"), cents(value * 1.4)}});
        }
    }

    Connection& connection_;
    const SampleShopSize& size_;
    const SampleShopProgress& progress_;
    // The one source of chance for the whole shop, seeded from the size's seed.
    QRandomGenerator random_;
    QDate firstDay_;
    // Product i here has the code sampleProductCode(i); filled by chooseProducts and changed by
    // writeLedger.
    std::vector<ProductState> products_;
    std::vector<QString> supplierNames_;
};

} // namespace

// Six digits is a minimum width: 41 gives 000042, while 999999 gives the seven digits of 1000000.
QString sampleProductCode(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

void generateSampleShop(Connection& connection, const SampleShopSize& size, const SampleShopProgress& progress)
{
    // Checked before anything is changed. A ledger of no rows is allowed and leaves every product
    // with zero stock.
    if (size.products < 1 || size.ledgerRows < 0)
        throw ZelmarError(QStringLiteral("A loja de exemplo precisa de pelo menos um produto"));
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt() > 0
        || connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt() > 0)
        throw ZelmarError(QStringLiteral("O banco de dados já tem produtos ou movimentos; a loja de exemplo vai "
                                         "num banco novo (zelmar-admin create)."));
    // Declared before the index pause, so that when an error leaves this function the indexes are
    // switched on again first.
    ForcedWritesPause writes(connection);
    IndexPause pause(connection, {QStringLiteral("ESTFIC"), QStringLiteral("PRODUTOS"), QStringLiteral("FORNEPROD")});
    connection.inTransaction([&] { ShopWriter(connection, size, progress).write(); });
    // Called here rather than left to the destructor, which swallows a ZelmarError: a failed
    // rebuild has to reach the caller. It comes after the transaction, so the indexes are built
    // once over all the rows.
    pause.resume();
    writes.resume();
}

} // namespace zelmar
