#pragma once

#include "reports/engine/ReportLayout.h"

#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace zelmar::reports {

// The running sums of a layout: the same named sums for each group level (outermost first, as the layout's
// groups) and for the whole report. The detail band's before-print hook adds each row's amounts.
class GroupTotals {
public:
    GroupTotals(QStringList names, std::size_t levels);

    // Adds to the sum of that name at every group level and for the report.
    void add(QStringView name, double amount);
    double group(std::size_t level, QStringView name) const;
    double report(QStringView name) const;

    void resetGroup(std::size_t level);
    void resetAll();

    std::size_t levels() const { return sums_.size() - 1; }

private:
    std::size_t indexOf(QStringView name) const;
    void requireLevel(std::size_t level) const;

    QStringList names_;
    std::vector<std::vector<double>> sums_; // one row per group level, the report's last
};

// Zeroes the totals where the sums of a layout start again: a group level when its header prints and once its
// footer has printed, and everything once the summary has printed, so that rendering the same layout a second
// time (printing from the preview) gives the same totals. The bands' own hooks still run, seeing the sums
// before they are zeroed. The totals must have one level per group of the layout.
void keepTotals(ReportLayout& layout, const std::shared_ptr<GroupTotals>& totals);

} // namespace zelmar::reports
