/*
 * Adds the title and the company's details to a report's header band as fixed texts, at positions
 * in millimetres from the band's corner.
 */
#include "reports/engine/CompanyBlock.h"

namespace zelmar::reports {

namespace {
const FontSpec kLabelFont = FontSpec::pixels(QStringLiteral("Arial"), 11, true);
const FontSpec kValueFont = FontSpec::pixels(QStringLiteral("Arial"), 11);
constexpr double kLineStep = 4.0;
constexpr double kValueX = 19.1;
} // namespace

void addReportTitle(Band& header, const QString& subject, double x)
{
    header.text({x, 0}, QStringLiteral("Controle de Zelmar - ") + subject,
                FontSpec::pixels(QStringLiteral("Arial"), 17, true));
}

void addCompanyBlock(Band& header, const CompanyRow& company, double top)
{
    const struct {
        const char* label;
        QString value;
    } lines[] = {{"EMPRESA", company.name}, {"ENDEREÇO", company.address}, {"CIDADE", company.city}, {"CNPJ", company.cnpj}};
    double y = top;
    for (const auto& line : lines) {
        // The labels are UTF-8 bytes, and the conversion keeps the Ç of ENDEREÇO.
        header.text({0, y}, QString::fromUtf8(line.label), kLabelFont).text({kValueX, y}, line.value, kValueFont);
        y += kLineStep;
    }
    // CIDADE is the third entry above, hence two steps down: 15 mm for a top of 7. Reordering the
    // entries means changing this too.
    const double cityLine = top + 2 * kLineStep;
    header.text({69.8, cityLine}, QStringLiteral("ESTADO"), kLabelFont)
        .text({83.5, cityLine}, company.state, kValueFont);
}

} // namespace zelmar::reports
