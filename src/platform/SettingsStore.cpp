#include "platform/SettingsStore.h"

namespace lectern {

SettingsStore::SettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lectern"),
                QStringLiteral("lectern"))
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
    settings_.setValue(FullKey(registryPath, key), value);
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
