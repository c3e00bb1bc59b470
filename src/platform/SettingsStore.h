// The per-user settings store that stands in for the registry: one INI file
// in the user's configuration folder. A registry path such as
// "Software\School\Course" is a group; backslashes become "/".
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace lectern {

class SettingsStore {
public:
    SettingsStore();

    QVariant Read(const QString& registryPath, const QString& key,
                  const QVariant& fallback = {}) const;
    void Write(const QString& registryPath, const QString& key, const QVariant& value);
    void Remove(const QString& registryPath, const QString& key);
    bool Contains(const QString& registryPath, const QString& key) const;
    QStringList Keys(const QString& registryPath) const;
    void Sync();

    static QString GroupOf(const QString& registryPath);

private:
    mutable QSettings settings_;
};

// Group of the outside editor and viewer values.
inline constexpr const char* kViewerSettingsPath = "Software\\Quelto\\Tessaran";

}  // namespace lectern
