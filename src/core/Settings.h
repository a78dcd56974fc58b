#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace zelmar {

// The installation folder and the installation settings kept in zelmar.ini inside it.
class Settings {
public:
    // Reads <installation folder>/zelmar.ini; a missing file means defaults.
    Settings();
    explicit Settings(const QString& installationFolder);

    static QString defaultInstallationFolder();

    const QString& installationFolder() const { return folder_; }
    QString filePath(const QString& fileName) const; // a file in the installation folder

    QString databaseUser() const;     // SYSDBA unless a workstation user is set
    QString databasePassword() const;
    QString defaultOperatorPassword() const;
    QString databasePath() const;
    QString calculatorCommand() const; // empty when none is configured or found
    QString addressProviderLibrary() const;
    QString addressProviderValue() const;
    QString companyName() const;
    QString companyAddress() const;
    QString companyCity() const;
    QString companyState() const;

    // Any key of zelmar.ini ("group/key"); the named accessors above give the installation's defaults.
    QString value(const QString& key, const QString& fallback = QString()) const;

    // Writes keys into zelmar.ini (the rest is kept). The file may hold a password: it is made and kept
    // readable and writable by its owner only. Throws when the file cannot be written.
    void store(const std::vector<std::pair<QString, QString>>& values) const;

private:

    QString folder_;
};

} // namespace zelmar
