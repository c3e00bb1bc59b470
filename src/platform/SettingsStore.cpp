#include "platform/SettingsStore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace lectern {
namespace {

// The settings are kept in Qt's INI form, made and read through a scratch
// file: Qt's own writing of the settings file puts a file cut by a full disk
// in place of the old one (a buffered write fails only when the file is
// closed, after the check), so the text is written here and checked whole.

// Whether two values have the same INI text (a list of one text is written
// as that text).
bool SameValue(const QVariant& one, const QVariant& other)
{
    return one.toString() == other.toString() && one.toStringList() == other.toStringList();
}

// Whether the settings read back from an INI file are those written.
bool SameSettings(const QSettings& ini, const QSettings::SettingsMap& map)
{
    if (ini.status() != QSettings::NoError || ini.allKeys().size() != map.size())
        return false;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!SameValue(ini.value(it.key()), it.value()))
            return false;
    }
    return true;
}

bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("settings.ini"));
    QFile copy(path);
    const QByteArray text = device.readAll();
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size() || !copy.flush())
        return false;
    copy.close();
    const QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : ini.allKeys())
        map.insert(key, ini.value(key));
    return ini.status() == QSettings::NoError;
}

bool WriteSettingsFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString path = scratch.filePath(QStringLiteral("settings.ini"));
    {
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = map.begin(); it != map.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    if (!SameSettings(QSettings(path, QSettings::IniFormat), map))
        return false;
    QFile written(path);
    if (!map.isEmpty() && !written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = written.readAll();
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file != nullptr && file->write(text) == text.size() && file->flush() && file->size() == text.size();
}

QSettings::Format SettingsFileFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadSettingsFile, WriteSettingsFile);
    return format;
}

// The user's file, "lectern/lectern.ini" in the configuration folder. Named
// so, it is the only file Qt reads: by organisation and application it would
// look for three more (the organisation's and the system's) at every store,
// and the engine makes one store per registry call.
QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/lectern/lectern.ini");
}

}  // namespace

SettingsStore::SettingsStore() : settings_(SettingsFilePath(), SettingsFileFormat())
{
}

QString SettingsStore::GroupOf(const QString& registryPath)
{
    QString group = registryPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

namespace {

QString FullKey(const QString& registryPath, const QString& key)
{
    const QString group = SettingsStore::GroupOf(registryPath);
    return group.isEmpty() ? key : group + QLatin1Char('/') + key;
}

}  // namespace

QVariant SettingsStore::Read(const QString& registryPath, const QString& key,
                             const QVariant& fallback) const
{
    return settings_.value(FullKey(registryPath, key), fallback);
}

void SettingsStore::Write(const QString& registryPath, const QString& key, const QVariant& value)
{
    // A value kept already leaves the file alone: Qt would write it anew,
    // with its disk syncs, at each start and close.
    const QString fullKey = FullKey(registryPath, key);
    if (settings_.contains(fullKey) && SameValue(settings_.value(fullKey), value))
        return;
    settings_.setValue(fullKey, value);
}

void SettingsStore::Remove(const QString& registryPath, const QString& key)
{
    settings_.remove(FullKey(registryPath, key));
}

bool SettingsStore::Contains(const QString& registryPath, const QString& key) const
{
    return settings_.contains(FullKey(registryPath, key));
}

QStringList SettingsStore::Keys(const QString& registryPath) const
{
    settings_.beginGroup(GroupOf(registryPath));
    QStringList keys = settings_.childKeys();
    settings_.endGroup();
    return keys;
}

void SettingsStore::Sync()
{
    settings_.sync();
}

}  // namespace lectern
