#pragma once

#include <QString>
#include <QStringView>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace zelmar::reports {

// A workbook of one sheet, written to a file aside and put in place by commit() with the permissions of a
// file the user creates (a replaced file keeps its own), so that a failed export leaves any earlier file as
// it was. Rows go to disk as they are finished, so a long export does not pile up in memory: write them in
// order. Failures throw ZelmarError naming the file.
class XlsxSheet {
public:
    XlsxSheet(const QString& path, const char* sheetName);
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    lxw_workbook* workbook() const { return workbook_; }
    lxw_worksheet* worksheet() const { return worksheet_; }

    // A text cell; an empty text leaves the cell empty.
    void text(lxw_row_t row, lxw_col_t column, QStringView text, lxw_format* format = nullptr);
    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format = nullptr);
    // The result of any other call on the workbook: the first failure is what commit() reports.
    void keep(lxw_error error);

    void commit();

private:
    const char* utf8(QStringView text);

    QString path_;
    QTemporaryFile part_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* worksheet_ = nullptr;
    lxw_error error_ = LXW_NO_ERROR;
    QByteArray utf8_;
};

} // namespace zelmar::reports
