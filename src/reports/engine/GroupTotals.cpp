/*
 * Keeps named sums in a table with one row per group level and a last row for the whole report. An
 * amount goes into every row at once, so a group's row can be zeroed without touching the others.
 * keepTotals() ties the zeroing to the layout's print hooks, which share ownership of the sums.
 */
#include "reports/engine/GroupTotals.h"

#include <algorithm>
#include <stdexcept>

namespace zelmar::reports {

// `names_` is declared before `sums_`, so it already holds the moved list when its size is read
// here.
GroupTotals::GroupTotals(QStringList names, std::size_t levels)
    : names_(std::move(names)), sums_(levels + 1, std::vector<double>(std::size_t(names_.size()), 0.0))
{
}

std::size_t GroupTotals::indexOf(QStringView name) const
{
    const qsizetype index = names_.indexOf(name);
    if (index < 0)
        throw std::invalid_argument("no sum of that name in the report totals");
    return std::size_t(index);
}

void GroupTotals::requireLevel(std::size_t level) const
{
    if (level >= levels())
        throw std::out_of_range("no such group level in the report totals");
}

void GroupTotals::add(QStringView name, double amount)
{
    // Looked up before anything is added: an unknown name throws and leaves the sums unchanged.
    const std::size_t index = indexOf(name);
    for (std::vector<double>& sums : sums_)
        sums[index] += amount;
}

double GroupTotals::group(std::size_t level, QStringView name) const
{
    requireLevel(level);
    return sums_[level][indexOf(name)];
}

double GroupTotals::report(QStringView name) const { return sums_.back()[indexOf(name)]; }

void GroupTotals::resetGroup(std::size_t level)
{
    // Also refuses the index of the report's own row, which only resetAll() clears.
    requireLevel(level);
    std::ranges::fill(sums_[level], 0.0);
}

void GroupTotals::resetAll()
{
    for (std::vector<double>& sums : sums_)
        std::ranges::fill(sums, 0.0);
}

namespace {

// Both hooks, `first` first; either may be empty.
BandHook chain(BandHook first, BandHook then)
{
    if (!first)
        return then;
    if (!then)
        return first;
    return [first = std::move(first), then = std::move(then)](const PrintContext& context) {
        first(context);
        then(context);
    };
}

} // namespace

void keepTotals(ReportLayout& layout, const std::shared_ptr<GroupTotals>& totals)
{
    if (layout.groups.size() != totals->levels())
        throw std::invalid_argument("the report totals need one level per group of the layout");
    for (std::size_t level = 0; level < layout.groups.size(); ++level) {
        GroupLevel& group = layout.groups[level];
        const BandHook reset = [totals, level](const PrintContext&) { totals->resetGroup(level); };
        // The header zeroes its level before its own hook runs, the footer after, so a footer hook
        // can still read the group's sums.
        group.header.beforePrint = chain(reset, std::move(group.header.beforePrint));
        group.footer.afterPrint = chain(std::move(group.footer.afterPrint), reset);
    }
    layout.summary.afterPrint =
        chain(std::move(layout.summary.afterPrint), [totals](const PrintContext&) { totals->resetAll(); });
}

} // namespace zelmar::reports
