#pragma once
// The device link's incoming side, without a socket: cuts the bytes from the
// device into frames, acts on each message and assembles the screenshots
// that were asked for. What it finds goes to a Listener, which the link
// turns into its signals.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>

#include "device/framesplitter.h"
#include "device/screenshotassembler.h"

namespace KivProto
{
class KivScriptIDEProto;
}

class DeviceReceiver
{
public:
    class Listener
    {
    public:
        virtual void scriptStopped() = 0;
        virtual void logLine(const QString &text) = 0;
        virtual void deviceInfo(const QString &name, const QString &version) = 0;
        // A requested picture is complete: the saved file, or empty when it could not be saved.
        virtual void screenshotDone(const QString &path) = 0;
        // A picture arrived that nobody asked for; its chunks are dropped.
        virtual void screenshotUnrequested(qint64 total) = 0;
        // Bytes that are not a frame; once per desynchronisation.
        virtual void desynchronized() = 0;

    protected:
        ~Listener() = default;
    };

    explicit DeviceReceiver(Listener *listener, int *counter = &ScreenshotAssembler::programCounter);
    ~DeviceReceiver();

    // Received bytes, copied.
    void append(const char *data, qint64 size);
    // Room for bytes read straight in; commit tells how many arrived.
    char *reserve(qint64 size);
    void commit(qint64 size);
    // The caller's bytes, read in place until release().
    void borrow(const char *data, qint64 size);
    void release();

    // Acts on complete frames in arrival order. With a budget (ms, measured
    // by clock) it stops once the budget is spent and returns true: frames
    // may be left for the next turn. Without one (negative) it takes all.
    bool handleFrames(const QElapsedTimer *clock = nullptr, qint64 budgetMs = -1);

    // A screenshot request went out: the next picture is wanted.
    void expectScreenshot();
    int expectedScreenshots() const { return m_expected; }

    // A new connection: nothing kept, nothing expected, in step.
    void reset();

    FrameSplitter &splitter() { return m_splitter; }
    ScreenshotAssembler &screenshots() { return m_screenshots; }

    // Acts on one message; false only for an empty one.
    bool handleMessage(const char *data, int size);

private:
    void handleChunk(qint64 total, const char *chunk, qint64 size);
    void readStarts();

    Listener *m_listener;
    FrameSplitter m_splitter;
    ScreenshotAssembler m_screenshots;
    std::unique_ptr<KivProto::KivScriptIDEProto> m_message;
    int m_expected = 0;
    // The picture nobody asked for that is being dropped.
    bool m_dropping = false;
    qint64 m_dropTotal = 0;
    qint64 m_dropped = 0;
};
