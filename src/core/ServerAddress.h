#pragma once

#include <QString>

namespace zelmar {

// The first line of the server address file; empty when the file is missing or has no lines.
QString readServerAddressFile(const QString& path);
// Writes the file with exactly one line; throws on failure.
void writeServerAddressFile(const QString& path, const QString& address);

struct ResolvedAddress {
    QString serverAddress;
    QString fileError; // set when the server address file could not be created
};

// Start-up's address rule: a provider value shorter than six characters (trimmed) stands as it is;
// otherwise a non-blank first line of the file wins, and a missing file is created with the provider's value.
ResolvedAddress resolveServerAddress(const QString& providerValue, const QString& addressFilePath);

// "host:path" for a server address, the bare local path otherwise.
QString databaseNameFor(const QString& serverAddress, const QString& localPath);
// Whether a database name is a local file: "host:path" names a server; a drive letter ("c:/...") is still local.
bool isLocalDatabase(const QString& databaseName);

// The other way round: "host:path" gives the host and the path on the server; a local path (a drive letter
// "c:/..." included) gives no host.
struct DatabaseLocation {
    QString host;
    QString path;
};
DatabaseLocation splitDatabaseName(const QString& databaseName);

} // namespace zelmar
