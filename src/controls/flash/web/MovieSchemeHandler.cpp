/*
 * Answers the web engine's requests on the host "player" from three places: built-in resources,
 * the emulator's folder, and the current movie with its neighbours. requestStarted picks the place
 * by path and ends in a reply or a failure; the helpers before it read files, choose content types
 * and keep names within a folder. SetMovie stores the movie with a numbered path prefix that later
 * requests must match, so an address given out for an earlier movie stops resolving.
 */
#include "controls/flash/web/MovieSchemeHandler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace lectern {
namespace {

// Files a movie may load beside itself are bounded like the movie.
constexpr qint64 kMaxServedFile = 256LL * 1024 * 1024;

// The suffix decides, in either letter case: "INTRO.SWF" gives application/x-shockwave-flash.
QByteArray ContentType(const QString& path)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html"},       {".js", "text/javascript"}, {".wasm", "application/wasm"},
        {".swf", "application/x-shockwave-flash"}, {".xml", "text/xml"}, {".txt", "text/plain"},
        {".jpg", "image/jpeg"},       {".png", "image/png"},      {".gif", "image/gif"},
        {".mp3", "audio/mpeg"},
    };
    for (const auto& [extension, type] : kTypes) {
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return type;
    }
    return "application/octet-stream";
}

void Reply(QWebEngineUrlRequestJob* job, const QString& path, QByteArray bytes)
{
    // The job is the buffer's parent, so the bytes stay alive while the reply is read and go with
    // the job.
    auto* buffer = new QBuffer(job);
    buffer->setData(std::move(bytes));
    job->reply(ContentType(path), buffer);
}

bool ReplyFile(QWebEngineUrlRequestJob* job, const QString& path)
{
    QFile file(path);
    // The size is checked first, so an oversized file is not read into memory. False leaves the
    // job unanswered, and the caller must fail it.
    if (file.size() > kMaxServedFile || !file.open(QIODevice::ReadOnly))
        return false;
    Reply(job, path, file.readAll());
    return true;
}

// A name inside folder: false for anything that climbs out of it.
bool Inside(const QString& folder, const QString& relative, QString& path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The canonical path has links and ".." resolved and is empty for a file that does not exist,
    // so a missing file is refused here as well.
    const QString canonical = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
    // The added slash keeps siblings out: with root /a/movie, the file /a/movie2/x.swf does not
    // begin with "/a/movie/".
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return false;
    path = canonical;
    return true;
}

}  // namespace

MovieSchemeHandler::MovieSchemeHandler(QString playerFolder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), playerFolder_(std::move(playerFolder))
{
}

void MovieSchemeHandler::RegisterScheme()
{
    if (!QWebEngineUrlScheme::schemeByName(kScheme).name().isEmpty())
        return;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                    QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString MovieSchemeHandler::SetMovie(const MovieData& movie)
{
    movie_ = movie;
    // A new address for every load: nothing of an earlier movie is reused.
    moviePrefix_ = QStringLiteral("/movie/%1/").arg(++generation_);
    // The name is encoded here and compared after decoding in requestStarted: "a b.swf" travels as
    // a%20b.swf and still equals the stored name.
    return QStringLiteral("lectern://player") + moviePrefix_ +
           QString::fromLatin1(QUrl::toPercentEncoding(movie.fileName));
}

void MovieSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString path = url.path(QUrl::FullyDecoded);
    if (url.host() != QLatin1String("player") || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    static const std::pair<const char*, const char*> kResources[] = {
        {"/player.html", ":/lectern/flash/player.html"},
        {"/player.js", ":/lectern/flash/player.js"},
        {"/qwebchannel.js", ":/qtwebchannel/qwebchannel.js"},
    };
    for (const auto& [address, resource] : kResources) {
        if (path == QLatin1String(address)) {
            if (!ReplyFile(job, QString::fromLatin1(resource)))
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
    }
    if (path.startsWith(QLatin1String("/ruffle/"))) {
        const QString name = path.mid(8);
        QString file;
        // The emulator's folder is served flat: a further slash in the name is refused before the
        // disk is touched.
        if (name.contains(QLatin1Char('/')) || !Inside(playerFolder_, name, file) || !ReplyFile(job, file))
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (!moviePrefix_.isEmpty() && path.startsWith(moviePrefix_)) {
        const QString relative = path.mid(moviePrefix_.size());
        // The movie itself comes from memory, ahead of a file of the same name on disk.
        if (relative == movie_.fileName) {
            Reply(job, relative, movie_.bytes);
            return;
        }
        QString file;
        if (!Inside(movie_.folder, relative, file) || !ReplyFile(job, file))
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

}  // namespace lectern
