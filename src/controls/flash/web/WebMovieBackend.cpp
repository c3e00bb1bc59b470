#include "controls/flash/web/WebMovieBackend.h"

#include "controls/flash/web/MovieSchemeHandler.h"
#include "controls/flash/web/WebMovieSurface.h"

#include <QLoggingCategory>

#include <unistd.h>

// The web engine's own start-up (an exported function of Qt WebEngine Core,
// what QtWebEngineQuick::initialize calls): it sets up the OpenGL context that
// the web views share with the application's windows.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace lectern {

WebMovieBackend::WebMovieBackend()
{
    // The web engine's sandbox refuses to run as root; a normal user keeps it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Its report of the graphics set-up is for its developers; the
    // QT_LOGGING_RULES variable still brings it back.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
    MovieSchemeHandler::RegisterScheme();
    // The application attribute that would do this must be set before the
    // application object, so every start-up would pay for it; the plugin
    // asks for it when it is loaded instead.
    QtWebEngineCore::initialize();
}

std::unique_ptr<MovieSurface> WebMovieBackend::CreateSurface(QWidget& parent, const QString& playerFolder,
                                                             MovieEvents events)
{
    return std::make_unique<WebMovieSurface>(parent, playerFolder, std::move(events));
}

}  // namespace lectern
