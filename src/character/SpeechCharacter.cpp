#include "character/SpeechCharacter.h"

#include "base/Languages.h"
#include "character/CharacterFileLookup.h"
#include "character/SpeechTags.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// A text for a view call gets storage of its own that only the call holds: the view may keep
// it on the other thread, and Qt's reference count, compiled without ThreadSanitizer, would
// hide that hand-over from it.
QString ownCopy(const QString& text)
{
    return QString(text.constData(), text.size());
}

} // namespace

SpeechCharacter::SpeechCharacter(SpeechEngine& engine, AudioSink& audio, CharacterView* view, QObject* parent)
    : QObject(parent)
    , engine_(engine)
    , audio_(audio)
    , view_(view)
{
    // The program asks for the voices of the voice table; the engine tells which it has.
    for (const Voice& voice : voiceTable) {
        if (engine_.hasLanguage(voice.languageId))
            languages_.insert(voice.languageId);
    }
    openViewBell();
    worker_ = std::thread([this] { run(); });
}

SpeechCharacter::~SpeechCharacter()
{
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    silence();
    worker_.join();
    delete viewBellWatch_;
    if (viewBell_ >= 0)
        ::close(viewBell_);
}

// The thread tells the user-interface thread of new view calls by ringing an eventfd of
// ours that the event loop watches: the thread never touches Qt's event queue, whose own
// lock (built without ThreadSanitizer) would hide the hand-over from it.
void SpeechCharacter::openViewBell()
{
    if (!view_)
        return;
    viewBell_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (viewBell_ < 0) {
        std::perror("liravo: the parrot cannot be told what to show (eventfd)");
        return;
    }
    viewBellWatch_ = new QSocketNotifier(viewBell_, QSocketNotifier::Read, this);
    connect(viewBellWatch_, &QSocketNotifier::activated, this, [this] {
        eventfd_t rings = 0;
        ::eventfd_read(viewBell_, &rings);
        deliverViewCalls();
    });
}

CharacterResult SpeechCharacter::load(const QString& name, const QString& file)
{
    QString why;
    CharacterProfile read;
    if (!CharacterFileLookup::read(file, QCoreApplication::applicationDirPath(), read, why)) {
        // The message box says only that the character is missing; the places tried go
        // where someone installing the program can read them.
        const QString message = QStringLiteral("Cannot load the character %1: %2").arg(name, why);
        std::fprintf(stderr, "liravo: %s\n", qPrintable(message));
        return CharacterResult::otherError(message);
    }
    {
        std::lock_guard lock(mutex_); // the thread reads gesture times from it
        profile_ = read;
    }
    loaded_ = true;
    if (view_)
        view_->setProfile(profile_);
    return CharacterResult::success();
}

CharacterResult SpeechCharacter::setLanguageId(int languageId)
{
    if (!loaded_)
        return CharacterResult::otherError(QStringLiteral("The character is not loaded"));
    if (!languages_.contains(languageId))
        return CharacterResult::platformError(QStringLiteral("No speech engine for language ID %1").arg(languageId));
    languageId_ = languageId;
    return CharacterResult::success();
}

CharacterResult SpeechCharacter::speak(const QString& text)
{
    if (loaded_ && languageId_ == 0)
        return CharacterResult::otherError(QStringLiteral("No language chosen for speech"));
    return enqueue(CharacterRequest::Kind::Speak, text);
}

CharacterResult SpeechCharacter::play(const QString& animation)
{
    return enqueue(CharacterRequest::Kind::Play, animation);
}

CharacterResult SpeechCharacter::show()
{
    const CharacterResult result = enqueue(CharacterRequest::Kind::Show, QString());
    if (result.ok())
        visibility_ = CharacterRequest::Kind::Show;
    return result;
}

CharacterResult SpeechCharacter::hide()
{
    const CharacterResult result = enqueue(CharacterRequest::Kind::Hide, QString());
    if (result.ok())
        visibility_ = CharacterRequest::Kind::Hide;
    return result;
}

CharacterResult SpeechCharacter::stop()
{
    if (!loaded_)
        return CharacterResult::otherError(QStringLiteral("The character is not loaded"));
    silence();
    if (view_) {
        view_->setBalloon(QString());
        view_->gesture(QStringLiteral("restpose"));
        // Appearing and disappearing are where the character stands, not speech: a stop
        // right after a show (a file opened at start, a Stop pressed as a reading opens)
        // must not leave it hidden while the program takes it for shown.
        if (visibility_ == CharacterRequest::Kind::Show)
            view_->show();
        else if (visibility_ == CharacterRequest::Kind::Hide)
            view_->hide();
    }
    return CharacterResult::success();
}

CharacterResult SpeechCharacter::pause()
{
    if (!loaded_)
        return CharacterResult::otherError(QStringLiteral("The character is not loaded"));
    {
        std::lock_guard lock(mutex_);
        paused_ = true;
    }
    std::lock_guard lock(audioMutex_);
    audio_.pause();
    return CharacterResult::success();
}

CharacterResult SpeechCharacter::resume()
{
    if (!loaded_)
        return CharacterResult::otherError(QStringLiteral("The character is not loaded"));
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    {
        std::lock_guard lock(audioMutex_);
        audio_.resume();
    }
    wake_.notify_all();
    return CharacterResult::success();
}

// Cancels every request made so far: the queue is emptied, the sink callback refuses the
// rest of the utterance being synthesised and the audio sink drops what it holds. A pause
// ends.
void SpeechCharacter::silence()
{
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        firstLiveId_ = nextId_;
        paused_ = false;
    }
    {
        std::lock_guard lock(audioMutex_);
        audio_.stop();
    }
    wake_.notify_all();
    idle_.notify_all();
}

bool SpeechCharacter::waitUntilIdle(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return queue_.empty() && !busy_; });
}

QStringList SpeechCharacter::pendingRequests() const
{
    std::lock_guard lock(mutex_);
    QStringList list;
    for (const CharacterRequest& r : queue_)
        list << r.toString();
    return list;
}

CharacterResult SpeechCharacter::enqueue(CharacterRequest::Kind kind, const QString& text)
{
    if (!loaded_)
        return CharacterResult::otherError(QStringLiteral("The character is not loaded"));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({nextId_++, kind, text, languageId_});
    }
    wake_.notify_all();
    return CharacterResult::success();
}

void SpeechCharacter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || (!queue_.empty() && !paused_); });
        if (quitting_)
            return;
        const CharacterRequest request = queue_.front();
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        serve(request);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) {
            // The balloon closes when the character has nothing more to say.
            toView(request.id, [this](CharacterView& v) {
                v.setBalloon(QString());
                if (utteranceHook_)
                    utteranceHook_(QString());
            });
            idle_.notify_all();
        }
    }
}

void SpeechCharacter::serve(const CharacterRequest& request)
{
    if (!isCurrent(request.id))
        return;
    switch (request.kind) {
    case CharacterRequest::Kind::Speak:
        speakNow(request);
        break;
    case CharacterRequest::Kind::Play: {
        const QString name = request.text;
        toView(request.id, [name = ownCopy(name)](CharacterView& v) {
            v.setBalloon(QString());
            v.gesture(name);
        });
        int ms = 0;
        {
            std::lock_guard lock(mutex_);
            ms = profile_.gestureDuration(name);
        }
        pauseFor(request.id, ms);
        break;
    }
    case CharacterRequest::Kind::Show:
        toView(request.id, [](CharacterView& v) { v.show(); });
        break;
    case CharacterRequest::Kind::Hide:
        toView(request.id, [](CharacterView& v) {
            v.setBalloon(QString());
            v.hide();
        });
        break;
    }
}

void SpeechCharacter::speakNow(const CharacterRequest& request)
{
    const TaggedUtterance utterance = SpeechTags::parse(request.text);
    toView(request.id, [this, shown = ownCopy(utterance.shown), text = ownCopy(request.text)](CharacterView& v) {
        v.setBalloon(shown);
        if (utteranceHook_)
            utteranceHook_(text);
    });
    audio_.begin(engine_.sampleRate());
    const quint64 id = request.id;
    const bool done = engine_.synthesize(request.languageId, utterance.spoken, utterance.prosody,
                                         [this, id](const int16_t* samples, int count) {
                                             std::lock_guard lock(audioMutex_);
                                             if (!isCurrent(id))
                                                 return false;
                                             audio_.write(samples, count);
                                             return true;
                                         });
    if (!done)
        std::fprintf(stderr, "liravo: the voice for language %d could not speak: %s\n", request.languageId,
                     qPrintable(request.toString()));
    if (isCurrent(id))
        audio_.drain();
}

// Waits out a gesture; a stop ends the wait at once.
void SpeechCharacter::pauseFor(quint64 id, int ms)
{
    if (ms <= 0)
        return;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this, id] { return quitting_ || !isCurrent(id); });
}

// Hands a view call to the user-interface thread; it is dropped there if a stop has
// cancelled the request in the meantime. The calls travel in a queue of ours under our own
// lock, and the bell only says that the queue has something: the hand-over between the
// threads rests on our lock alone, plain to see for a reader and for ThreadSanitizer.
void SpeechCharacter::toView(quint64 id, std::function<void(CharacterView&)> call)
{
    if (viewBell_ < 0)
        return;
    {
        std::lock_guard lock(viewMutex_);
        viewCalls_.push_back({id, std::move(call)});
    }
    ::eventfd_write(viewBell_, 1);
}

void SpeechCharacter::deliverViewCalls()
{
    std::deque<ViewCall> calls;
    {
        std::lock_guard lock(viewMutex_);
        calls.swap(viewCalls_);
    }
    for (const ViewCall& c : calls) {
        if (isCurrent(c.id))
            c.call(*view_);
    }
}
