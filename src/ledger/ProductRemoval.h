#pragma once

namespace zelmar {

class Connection;

// Removes the product row with that ID and every ledger row of its code, both or neither; a ledger code
// with blanks around it is the same code. Supplier links, photos and kits naming the code stay.
// Call it outside any open transaction of the connection.
void removeProductWithLedger(Connection& connection, int productId);

// Removes the product rows that have no code; the register tidies them away when it opens.
void removeProductsWithoutCode(Connection& connection);

} // namespace zelmar
