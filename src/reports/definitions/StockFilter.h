#pragma once

namespace zelmar::reports {

// Which products a stock report keeps by their stock: all, the positive or the negative ones. Each report
// says where its border lies (the stock export keeps an empty stock among the positive ones).
enum class StockFilter { All, Positive, Negative };

} // namespace zelmar::reports
