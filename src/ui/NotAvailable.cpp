/*
 * Returns one fixed Portuguese sentence for display to the operator.
 */
#include "ui/NotAvailable.h"

namespace zelmar {

QString notAvailableText() { return QStringLiteral("Esta função ainda não está disponível nesta versão."); }

} // namespace zelmar
