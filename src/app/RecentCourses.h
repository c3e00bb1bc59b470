// The courses a user played last, newest first, kept in the settings so that
// the course chooser can offer them again.
#pragma once

#include <QStringList>

namespace lectern {

class SettingsStore;

class RecentCourses {
public:
    static constexpr qsizetype kLimit = 8;

    explicit RecentCourses(SettingsStore& settings) : settings_(settings) {}

    // The stored folders that still hold a course, newest first.
    QStringList Folders() const;
    // Puts the folder first (as an absolute, clean path), dropping an older
    // entry of it and the oldest beyond the limit.
    void Add(const QString& folder);

private:
    SettingsStore& settings_;
};

}  // namespace lectern
