// The plugin that plays sound and video: Qt Multimedia's player. The player
// loads it with the first media it opens, so that a course that plays
// nothing never loads the multimedia library and the sound system's
// libraries under it.
#pragma once

#include "platform/MediaBackend.h"

#include <QObject>

namespace lectern {

class QtMediaBackend final : public QObject, public MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LECTERN_MEDIA_BACKEND_IID)
    Q_INTERFACES(lectern::MediaBackend)
public:
    std::unique_ptr<MediaOutput> CreateOutput() override;
    std::unique_ptr<MediaSession> CreateSession(MediaOutput& output, MediaEvents events) override;
    bool AudioOutputAvailable() override;
};

}  // namespace lectern
