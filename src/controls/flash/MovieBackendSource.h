// Finds the Flash plugin and the emulator's files beside the player and loads
// the plugin the first time a movie is to play. Until then nothing of the web
// engine is in the process; once loaded, the plugin stays for the process's
// life (the web engine cannot be unloaded).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPluginLoader;

namespace lectern {

class MovieBackend;

class MovieBackendSource {
public:
    // Looks for the plugin file "lectern_flash.so" and the folder "ruffle" in
    // each folder in turn.
    explicit MovieBackendSource(QStringList folders);
    ~MovieBackendSource();
    MovieBackendSource(const MovieBackendSource&) = delete;
    MovieBackendSource& operator=(const MovieBackendSource&) = delete;

    // The folders of an installed or built player: beside the executable,
    // then the installed one (PREFIX/lib/lectern/flash for PREFIX/bin).
    static std::shared_ptr<MovieBackendSource> BesidePlayer();

    // The plugin and the emulator are there (the plugin's metadata is read,
    // the plugin itself is not loaded).
    bool Available();
    // The loaded plugin; nullptr when it is missing or does not load.
    MovieBackend* Backend();
    QString PlayerFolder() const { return playerFolder_; }

    // Says once on standard error that Flash playback is not built in.
    void NoteUnavailable();

private:
    void Find();

    QStringList folders_;
    bool searched_ = false;
    bool noted_ = false;
    bool loadFailed_ = false;
    bool pluginChecked_ = false;
    bool pluginFits_ = false;
    QString pluginFile_;
    QString playerFolder_;
    std::unique_ptr<QPluginLoader> loader_;
    MovieBackend* backend_ = nullptr;
};

}  // namespace lectern
