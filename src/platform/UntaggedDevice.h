// A read-only view of a random-access device without the tags that lead or
// trail an MP3 (ID3v2 at the start, ID3v1 at the end), which the player never
// shows. The media backend then plays the bare frames: its tag reader, given
// bytes through this thread, can deadlock with the teardown of its pipeline
// (it waits for bytes while holding a lock that the teardown waits for).
#pragma once

#include <QIODevice>

#include <memory>
#include <utility>

namespace lectern {

class UntaggedDevice final : public QIODevice {
public:
    // The inner device is open for reading and not sequential.
    explicit UntaggedDevice(std::unique_ptr<QIODevice> inner);

    bool isSequential() const override { return false; }
    qint64 size() const override { return end_ - begin_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> inner_;
    qint64 begin_ = 0;
    qint64 end_ = 0;
};

// Where the bytes between the tags begin and end.
std::pair<qint64, qint64> UntaggedRange(QIODevice& device);

}  // namespace lectern
