#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace zelmar {

class Connection;

// The size and shape of a generated shop.
struct SampleShopSize {
    int products = 300;
    int ledgerRows = 6000;
    // Each product's rows spread through the whole ledger, mixed with the others', as years of daily work
    // leave them; otherwise each product's rows follow one another.
    bool scatter = false;
    QDate lastDay = QDate::currentDate(); // the ledger covers the four years up to this day
    unsigned seed = 42;                    // the same seed gives the same shop
};

// How far the generation has got, for a progress line; `done` of `total` rows written.
using SampleShopProgress = std::function<void(qint64 done, qint64 total)>;

// The code of the i-th generated product ("000001" for 0).
QString sampleProductCode(int i);

// Fills a new, empty database with a plausible Brazilian shop: groups, cost centres, suppliers, clients,
// products with codes, prices, costs and minimums, supplier links, kits, and a ledger whose entries and
// exits change each product's counters by the posting rules, so that every product's ESTGERAL equals its
// ledger balance. Everything is written in one transaction, the statements prepared once; identifiers come
// from the generators, which go on after them. Throws when the database already holds products or ledger rows.
void generateSampleShop(Connection& connection, const SampleShopSize& size, const SampleShopProgress& progress = {});

} // namespace zelmar
