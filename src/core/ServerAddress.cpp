/*
 * Decides which server address is in force and builds or splits "host:path" database names.
 * resolveServerAddress weighs the provider's value against the address file, reading or creating
 * that file through the two functions above it. Joining and splitting use the same colon rule, so
 * a name made by databaseNameFor from a host longer than one character splits back into its parts.
 */
#include "core/ServerAddress.h"

#include "core/StorableText.h"
#include "core/ZelmarError.h"

#include <QFile>
#include <QSaveFile>

namespace zelmar {

QString readServerAddressFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = file.readLine();
    // Strips "\n" and "\r\n" endings alike, as the writer ends its line with "\r\n".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return textFromFile(line);
}

void writeServerAddressFile(const QString& path, const QString& address)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toWindows1252(address) + "\r\n") < 0 || !file.commit())
        throw ZelmarError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

ResolvedAddress resolveServerAddress(const QString& providerValue, const QString& addressFilePath)
{
    ResolvedAddress result{providerValue, QString()};
    if (providerValue.trimmed().size() < 6)
        return result;
    if (QFile::exists(addressFilePath)) {
        const QString firstLine = readServerAddressFile(addressFilePath);
        if (!firstLine.trimmed().isEmpty())
            result.serverAddress = firstLine;
        // A file with a blank first line is not rewritten; the provider's value stands.
        return result;
    }
    try {
        writeServerAddressFile(addressFilePath, providerValue);
    } catch (const ZelmarError& e) {
        // A failed write is reported in the result instead of thrown, and the provider's address
        // remains usable.
        result.fileError = e.text();
    }
    return result;
}

QString databaseNameFor(const QString& serverAddress, const QString& localPath)
{
    const QString host = serverAddress.trimmed();
    return host.isEmpty() ? localPath : host + QLatin1Char(':') + localPath;
}

DatabaseLocation splitDatabaseName(const QString& databaseName)
{
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // A colon at index 1 follows a drive letter, so "c:/data/a.fdb" stays whole, while
    // "srv:/data/a.fdb" splits at index 3.
    if (colon < 0 || colon == 1)
        return {QString(), databaseName};
    return {databaseName.left(colon), databaseName.mid(colon + 1)};
}

bool isLocalDatabase(const QString& databaseName) { return splitDatabaseName(databaseName).host.isEmpty(); }

} // namespace zelmar
