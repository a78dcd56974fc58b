#pragma once

#include "core/NfeInvoice.h"

#include <QString>

namespace zelmar::test {

// The small invoices of tests/fixtures/nfe, written from the public layout 4.00.
inline QString nfeFixture(const QString& name) { return QStringLiteral(ZELMAR_FIXTURES_DIR "/nfe/") + name; }
inline NfeInvoice nfeFixtureInvoice(const QString& name) { return readNfeInvoiceFile(nfeFixture(name)); }

} // namespace zelmar::test
