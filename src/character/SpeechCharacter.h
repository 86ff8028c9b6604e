#pragma once

#include "character/AudioSink.h"
#include "platform/Character.h"
#include "character/CharacterProfile.h"
#include "character/CharacterRequest.h"
#include "character/CharacterView.h"
#include "character/SpeechEngine.h"

#include <QObject>
#include <QSocketNotifier>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The speech character: a queue of speak, play, show and hide requests served in
// order by a thread of its own, which synthesises with the engine into the audio
// sink and drives the view through queued calls to the user-interface thread.
//
// A request is finished before the next one starts: an utterance when it has been
// heard (the sink has drained), a gesture when its time from the character file has
// passed. stop cancels every request made before it: the queue is emptied, the
// engine's sink callback refuses further samples (which aborts synthesis), the audio
// sink drops what it holds, and view calls still on their way for cancelled requests
// are ignored when they arrive. pause holds the sink and keeps the next request waiting;
// resume lets both go on; stop ends a pause.
//
// The object lives on the user-interface thread; engine, sink and view must outlive it.
class SpeechCharacter : public QObject, public Character {
    Q_OBJECT
public:
    SpeechCharacter(SpeechEngine& engine, AudioSink& audio, CharacterView* view = nullptr,
                    QObject* parent = nullptr);
    ~SpeechCharacter() override;

    // `file` is looked for as CharacterFileLookup says; a failure also goes to standard
    // error with every place tried.
    CharacterResult load(const QString& name, const QString& file) override;
    CharacterResult setLanguageId(int languageId) override;
    CharacterResult speak(const QString& text) override;
    CharacterResult play(const QString& animation) override;
    CharacterResult stop() override;
    CharacterResult pause() override;
    CharacterResult resume() override;
    CharacterResult show() override;
    CharacterResult hide() override;
    // Told when the balloon shows an utterance, and when it closes with nothing more to say.
    void setUtteranceHook(UtteranceHook hook) override { utteranceHook_ = std::move(hook); }

    // Blocks the calling thread until the queue is empty and the last request has
    // finished, or the time is up; true when idle. For the command-line reader and
    // tests; the window never waits.
    bool waitUntilIdle(int timeoutMs);

    // The queued requests, oldest first, for the trace and debugging.
    QStringList pendingRequests() const;

    const CharacterProfile& profile() const { return profile_; }

private:
    CharacterResult enqueue(CharacterRequest::Kind kind, const QString& text);
    void silence();
    void run();
    void serve(const CharacterRequest& request);
    void speakNow(const CharacterRequest& request);
    void pauseFor(quint64 id, int ms);
    bool isCurrent(quint64 id) const { return id >= firstLiveId_.load(); }
    void openViewBell();
    void toView(quint64 id, std::function<void(CharacterView&)> call);
    void deliverViewCalls();

    SpeechEngine& engine_;
    AudioSink& audio_;
    CharacterView* view_;
    QSet<int> languages_; // asked once, before the thread starts: the engine is not shared
    CharacterProfile profile_;
    bool loaded_ = false;
    int languageId_ = 0; // user-interface thread only
    // The last show or hide asked for (user-interface thread only): a stop cancels the
    // queued requests, but where the character stands on screen is kept.
    CharacterRequest::Kind visibility_ = CharacterRequest::Kind::Speak;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<CharacterRequest> queue_;
    bool busy_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    quint64 nextId_ = 1;
    std::atomic<quint64> firstLiveId_{1};
    UtteranceHook utteranceHook_; // user-interface thread only
    std::mutex audioMutex_; // a sample write and a stop never interleave

    struct ViewCall {
        quint64 id;
        std::function<void(CharacterView&)> call;
    };
    std::mutex viewMutex_;
    std::deque<ViewCall> viewCalls_; // on their way to the user-interface thread
    int viewBell_ = -1;                  // an eventfd the thread rings when it adds a call
    QSocketNotifier* viewBellWatch_ = nullptr;
    std::thread worker_;
};
