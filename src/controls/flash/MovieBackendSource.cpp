/*
 * Locates the Flash plugin, checks that it fits and loads it on demand, with each stage done at
 * most once. Backend goes through Available, which goes through Find, and flags remember the
 * outcome of each stage. PlayerFolder is empty until one of those calls has found a folder.
 */
#include "controls/flash/MovieBackendSource.h"

#include "controls/flash/MovieBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstdio>

namespace lectern {
namespace {

constexpr const char* kPluginFile = "lectern_flash.so";
constexpr const char* kPlayerFolder = "ruffle";
constexpr const char* kPlayerScript = "ruffle.js";

}  // namespace

MovieBackendSource::MovieBackendSource(QStringList folders) : folders_(std::move(folders)) {}

// Defined here because the header only forward-declares QPluginLoader, which the unique_ptr must
// see complete to delete.
MovieBackendSource::~MovieBackendSource() = default;

// Needs the QCoreApplication to exist. A bin folder of /opt/x/bin gives /opt/x/bin and then
// /opt/x/lib/lectern/flash.
std::shared_ptr<MovieBackendSource> MovieBackendSource::BesidePlayer()
{
    const QString bin = QCoreApplication::applicationDirPath();
    return std::make_shared<MovieBackendSource>(
        QStringList{bin, QDir::cleanPath(bin + QStringLiteral("/../lib/lectern/flash"))});
}

void MovieBackendSource::Find()
{
    if (searched_)
        return;
    // Set before the search, so a failed search is not repeated either.
    searched_ = true;
    for (const QString& folder : folders_) {
        const QString plugin = QDir(folder).filePath(QString::fromLatin1(kPluginFile));
        const QString player = QDir(folder).filePath(QString::fromLatin1(kPlayerFolder));
        // A folder counts only when it holds both the plugin and the player script, so the two
        // cannot come from different folders.
        if (QFileInfo::exists(plugin) && QFileInfo::exists(QDir(player).filePath(QString::fromLatin1(kPlayerScript)))) {
            pluginFile_ = plugin;
            playerFolder_ = player;
            return;
        }
    }
}

bool MovieBackendSource::Available()
{
    Find();
    if (pluginFile_.isEmpty() || loadFailed_)
        return false;
    if (!pluginChecked_) {
        pluginChecked_ = true;
        // Reading the metadata does not run the plugin's code. The IID must match exactly, so a
        // plugin built for another interface string is turned down before it is loaded.
        const QPluginLoader probe(pluginFile_);
        pluginFits_ =
            probe.metaData().value(QStringLiteral("IID")).toString() == QLatin1String(LECTERN_MOVIE_BACKEND_IID);
    }
    return pluginFits_;
}

MovieBackend* MovieBackendSource::Backend()
{
    if (backend_ != nullptr || !Available())
        return backend_;
    loader_ = std::make_unique<QPluginLoader>(pluginFile_);
    backend_ = qobject_cast<MovieBackend*>(loader_->instance());
    if (backend_ == nullptr) {
        std::fprintf(stderr, "lectern: the Flash plugin %s does not load: %s\n", qPrintable(pluginFile_),
                     qPrintable(loader_->errorString()));
        // Makes Available false from now on, so later calls neither retry nor repeat the message.
        loadFailed_ = true;
    }
    return backend_;
}

void MovieBackendSource::NoteUnavailable()
{
    if (noted_)
        return;
    noted_ = true;
    std::fputs("lectern: Flash playback is not built in; Flash movies show a placeholder\n", stderr);
}

}  // namespace lectern
