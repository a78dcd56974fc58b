/*
 * Builds a workbook in a temporary file beside the target and moves it into place when everything
 * has succeeded. Cell writes do not throw: their errors are gathered, and the first one is thrown
 * at commit, before the target is touched. Until the final rename the temporary file removes
 * itself, so an abandoned export needs no cleaning up by the caller.
 */
#include "reports/engine/XlsxSheet.h"

#include "reports/engine/ExportFile.h"

#include <QFile>
#include <QFileInfo>

namespace zelmar::reports {

// The part lies in the target's own folder, so the rename in commit() stays within one file
// system.
XlsxSheet::XlsxSheet(const QString& path, const char* sheetName)
    : path_(path), part_(QFileInfo(path).absolutePath() + QStringLiteral("/.XXXXXX.xlsx"))
{
    if (!part_.open())
        throwSaveError(path, part_.errorString());
    // Closed so that the library can open the file by name; the QTemporaryFile still owns the name
    // and removes the file when destroyed.
    part_.close();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(part_.fileName());
    workbook_ = workbook_new_opt(fileName.constData(), &options);
    if (!workbook_)
        throwSaveError(path, QStringLiteral("a planilha não pôde ser criada"));
    worksheet_ = workbook_add_worksheet(workbook_, sheetName);
}

XlsxSheet::~XlsxSheet()
{
    // Not committed: the part is closed and removed with its temporary file.
    if (workbook_)
        workbook_close(workbook_);
}

void XlsxSheet::keep(lxw_error error)
{
    if (error_ == LXW_NO_ERROR)
        error_ = error;
}

void XlsxSheet::text(lxw_row_t row, lxw_col_t column, QStringView text, lxw_format* format)
{
    keep(worksheet_write_string(worksheet_, row, column, utf8(text), format));
}

void XlsxSheet::number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format)
{
    keep(worksheet_write_number(worksheet_, row, column, value, format));
}

// The text as UTF-8 in a buffer reused from cell to cell; plain ASCII is copied without a conversion.
const char* XlsxSheet::utf8(QStringView text)
{
    utf8_.resize(text.size() + 1);
    char* out = utf8_.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            utf8_ = text.toUtf8();
            return utf8_.constData();
        }
        *out++ = char(c.unicode());
    }
    *out = '\0';
    return utf8_.constData();
}

void XlsxSheet::commit()
{
    const lxw_error closed = workbook_close(workbook_);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before
    // anything can throw; otherwise the destructor would close it a second time.
    workbook_ = nullptr;
    keep(closed);
    if (error_ != LXW_NO_ERROR)
        throwSaveError(path_, QString::fromUtf8(lxw_strerror(error_)));

    const bool replaces = QFile::exists(path_);
    // Read before the old file is removed, as its permissions go with it.
    const QFileDevice::Permissions permissions = replaces ? QFile::permissions(path_) : usualNewFilePermissions();
    if (replaces && !QFile::remove(path_))
        throwSaveError(path_, QStringLiteral("o arquivo existente não pôde ser substituído"));
    if (!part_.rename(path_))
        throwSaveError(path_, part_.errorString());
    // After the rename the QTemporaryFile stands for the target itself and would delete it on
    // destruction.
    part_.setAutoRemove(false);
    QFile::setPermissions(path_, permissions);
}

} // namespace zelmar::reports
