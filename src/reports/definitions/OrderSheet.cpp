/*
 * Draws the blocks that order sheets share onto a band the caller passes in. The pair blocks start
 * at a given y and return the height they used, so a caller can add it to its own position and go
 * on below. The signature lines take a y as well but return nothing.
 */
#include "reports/definitions/OrderSheet.h"

namespace zelmar::reports {

namespace {
constexpr double kLineStep = 4.5;
constexpr double kValueOffset = 30;
constexpr double kSecondColumn = 100;
constexpr double kInset = 1; // clear of a frame around the band
} // namespace

FontSpec sheetLabelFont() { return FontSpec::pixels(QStringLiteral("Arial"), 11, true); }
FontSpec sheetValueFont() { return FontSpec::pixels(QStringLiteral("Arial"), 11); }

double addLabelledPairs(Band& band, const std::vector<std::pair<QString, QString>>& pairs, double top)
{
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Even indexes go left and odd ones right, while i / 2 drops the remainder: pair 3 lands
        // in the right column, one line (4.5 mm) below `top`.
        const double x = kInset + (i % 2 == 0 ? 0 : kSecondColumn);
        const double y = top + double(i / 2) * kLineStep;
        band.text({x, y}, pairs[i].first, sheetLabelFont())
            .text({x + kValueOffset, y, kSecondColumn - kValueOffset - 2}, pairs[i].second, sheetValueFont());
    }
    // Rounds up so that a lone last pair still takes a full line: 5 pairs give 3 lines, 13.5 mm,
    // the same as 6.
    return double((pairs.size() + 1) / 2) * kLineStep;
}

double addCompanyPairs(Band& band, const PartyAddress& company, double top)
{
    return addLabelledPairs(band,
                            {{QStringLiteral("EMPRESA"), company.name},
                             {QStringLiteral("ENDEREÇO"), company.address},
                             {QStringLiteral("CIDADE"), company.city},
                             {QStringLiteral("ESTADO"), company.state},
                             {QStringLiteral("CNPJ"), company.cnpj},
                             {QStringLiteral("INSC ESTADUAL"), company.stateRegistration}},
                            top);
}

void addSignatureLines(Band& band, double width, double y, const std::vector<QString>& captions)
{
    // With a width of 190 and two captions the step is 95, and the lines run from 5 to 90 and from
    // 100 to 185.
    const double step = width / double(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const double x = double(i) * step;
        band.hLine(x + 5, x + step - 5, y);
        if (!captions[i].isEmpty())
            band.text({x + 5, y + 1, step - 10, Align::Centre}, captions[i], sheetValueFont());
    }
}

} // namespace zelmar::reports
