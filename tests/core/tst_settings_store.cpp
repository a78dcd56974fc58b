// Settings the installation tool writes: a file that may hold a password is its owner's alone.
#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace zelmar;

namespace {
// Read and write for the owner, nothing for group or others, and no execute bit.
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// Every row works in its own temporary directory, which is deleted when the test function ends, so
// no settings carry over from one row to the next.
class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void storedFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("existedReadable");
        QTest::newRow("new file") << false;
        QTest::newRow("file others could read") << true;
    }

    void storedFileIsTheOwnersAlone()
    {
        QFETCH(bool, existedReadable);
        QTemporaryDir home;
        const QString path = home.filePath("zelmar.ini");
        if (existedReadable) {
            {
                // The inner block matters: QSettings writes its pending values when it is
                // destroyed, so the file exists on disk before its permissions are changed.
                QSettings ini(path, QSettings::IniFormat);
                ini.setValue("tools/calculator", "xcalc");
            }
            // Opens the file to group and others, so the check below fails if store() merely keeps
            // the permissions it finds.
            QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        const Settings settings(home.path());
        settings.store({{"database/user", "ZELMAR"}, {"database/password", "s3gr3d0"}});
        // Qt also reports what the current user may do, through the User flags. They are masked
        // out because only the owner, group and other bits are compared.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
        QCOMPARE(settings.databaseUser(), QString("ZELMAR"));
        QCOMPARE(settings.databasePassword(), QString("s3gr3d0"));
        // store() must merge into an existing file: the calculator entry written earlier survives.
        // With a new file the key is absent and reads as an empty string.
        QCOMPARE(settings.value("tools/calculator"), existedReadable ? QString("xcalc") : QString());
    }

    void workstationUserDefaultsToTheAdministrator()
    {
        QTemporaryDir home;
        // The directory is empty, so the name can only come from the built-in default.
        QCOMPARE(Settings(home.path()).databaseUser(), QString("SYSDBA"));
    }

    // Without a provider library or setting, the built-in provider answers what the network set-up stored.
    void builtInProviderAnswersTheStoredAddress_data()
    {
        QTest::addColumn<QString>("setting");
        // A marker is needed because an empty string is a case of its own: the address file exists
        // but holds no address.
        QTest::addColumn<QString>("stored"); // "<none>": no file
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing set: local") << "" << "<none>" << "";
        QTest::newRow("stored address") << "" << "192.168.0.10" << "192.168.0.10";
        QTest::newRow("stored empty: local") << "" << "" << "";
        QTest::newRow("setting wins") << "servidor1" << "192.168.0.10" << "servidor1";
    }

    void builtInProviderAnswersTheStoredAddress()
    {
        QFETCH(QString, setting);
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QTemporaryDir home;
        // An empty setting writes no zelmar.ini at all, so those rows test an absent key, not an
        // empty value.
        if (!setting.isEmpty()) {
            QSettings ini(home.filePath("zelmar.ini"), QSettings::IniFormat);
            ini.setValue("network/provider", setting);
        }
        if (stored != "<none>")
            writeServerAddressFile(home.filePath("SetupRede.Ini"), stored);
        QCOMPARE(addressProviderValue(Settings(home.path())), answer);
    }

    void databaseNameSplitsIntoHostAndPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::newRow("local") << "/srv/z.fdb" << "" << "/srv/z.fdb";
        // The colon after a single drive letter does not end a host name, so the whole text stays
        // in the path.
        QTest::newRow("drive letter") << "c:/tessina/z.fdb" << "" << "c:/tessina/z.fdb";
        QTest::newRow("server") << "servidor:/var/lib/z.fdb" << "servidor" << "/var/lib/z.fdb";
        // The port follows the host after a slash and stays in the host part; the text is split at
        // the colon.
        QTest::newRow("server and port") << "127.0.0.1/3051:/tmp/z.fdb" << "127.0.0.1/3051" << "/tmp/z.fdb";
    }

    void databaseNameSplitsIntoHostAndPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, host);
        QFETCH(QString, path);
        const DatabaseLocation location = splitDatabaseName(name);
        QCOMPARE(location.host, host);
        QCOMPARE(location.path, path);
        // Joining the parts must give back the exact input, so a change to the splitting rule
        // needs the matching change in databaseNameFor.
        QCOMPARE(databaseNameFor(location.host, location.path), name);
    }
};

ZELMAR_TEST_MAIN(SettingsStoreTest)
#include "tst_settings_store.moc"
