/*
 * Checks the base library's closures, weak pointers, reference counts, task posting, source
 * locations and byte buffers by running them and reading the side effects. Bound calls leave their
 * trace in a Receiver's log and counters, or in a local int that FreeFunction adds to through a
 * pointer. Counted and RecordingRunner report their own destruction through counters that outlive
 * them, since a destroyed object can't be asked. Closures hold raw pointers to locals in several
 * tests, so those locals must live until the last run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "proxy/base/bind.h"
#include "proxy/base/callback.h"
#include "proxy/base/location.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/ref_counted_memory.h"
#include "proxy/base/task_runner.h"
#include "proxy/base/weak_ptr.h"

namespace
{

class Receiver
{
public:
    Receiver() : weak_factory_(this) {}

    void Record(int a, int b, std::string text)
    {
        // The separators make argument order and boundaries visible: 1, 2 and "x" become "1,2,x;".
        log_ += std::to_string(a) + "," + std::to_string(b) + "," + text + ";";
    }
    void Text(unsigned short id, std::string text) { log_ += std::to_string(id) + ":" + text + ";"; }
    // Null is handled here because appending a null char pointer to a std::string is undefined. No
    // separator is added, so successive calls run together in the log.
    void Raw(const char *text) { log_ += text ? text : "(null)"; }
    void Touch() { ++touched_; }
    void Peek() const { ++peeked_; }

    base::WeakPtr<Receiver> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }

    std::string log_;
    int touched_ = 0;
    mutable int peeked_ = 0;
    // Declared last so that it is destroyed first, which invalidates weak pointers before the
    // other members go away.
    base::WeakPtrFactory<Receiver> weak_factory_;
};

void FreeFunction(int add, void *target)
{
    *static_cast<int *>(target) += add;
}

TEST(Bind, PassesBoundArgumentsInOrder)
{
    Receiver receiver;
    // The long 2L and, below, the literal "hello" differ from the parameter types, so these calls
    // also check that bound values convert to what the method takes.
    base::Bind(&Receiver::Record, base::Unretained(&receiver), 1, 2L, std::string("x")).Run();
    base::Bind(&Receiver::Text, base::Unretained(&receiver), 7, "hello").Run();
    base::Bind(&Receiver::Peek, base::Unretained(&receiver)).Run();
    EXPECT_EQ("1,2,x;7:hello;", receiver.log_);
    EXPECT_EQ(1, receiver.peeked_);

    int total = 0;
    base::Closure free_closure = base::Bind(&FreeFunction, 5, static_cast<void *>(&total));
    // Running a closure does not use up its bound arguments: two runs add 5 each, giving 10.
    free_closure.Run();
    free_closure.Run();
    EXPECT_EQ(10, total);
}

TEST(Bind, CopiesABoundTextPointer)
{
    Receiver receiver;
    // A heap copy, so the test can destroy the text between binding and running.
    char *text = strdup("freed by the host");
    base::Closure to_string = base::Bind(&Receiver::Text, base::Unretained(&receiver), 3, text);
    base::Closure to_pointer = base::Bind(&Receiver::Raw, base::Unretained(&receiver), text);
    base::Closure null_text =
        base::Bind(&Receiver::Raw, base::Unretained(&receiver), static_cast<const char *>(nullptr));
    // Overwriting before the free makes a closure that kept only the pointer more likely to show
    // wrong text, instead of passing on stale but intact memory.
    memset(text, 'X', strlen(text));
    free(text);
    to_string.Run();
    to_pointer.Run();
    null_text.Run();
    EXPECT_EQ("3:freed by the host;freed by the host(null)", receiver.log_);
}

TEST(Bind, WeakReceiverIsSkippedAfterInvalidation)
{
    // On the heap so that it can be deleted while a closure bound to it still exists.
    Receiver *receiver = new Receiver;
    base::Closure touch = base::Bind(&Receiver::Touch, receiver->GetWeakPtr());
    touch.Run();
    EXPECT_EQ(1, receiver->touched_);

    base::WeakPtr<Receiver> old = receiver->GetWeakPtr();
    // Cuts off the weak pointers handed out so far while the receiver stays alive, so the skipped
    // run can be seen as touched_ staying at 1.
    receiver->weak_factory_.InvalidateWeakPtrs();
    EXPECT_EQ(nullptr, old.get());
    touch.Run();
    EXPECT_EQ(1, receiver->touched_);

    base::WeakPtr<Receiver> fresh = receiver->GetWeakPtr();
    EXPECT_EQ(receiver, fresh.get()) << "a new request after invalidation is valid again";
    base::Closure touch_again = base::Bind(&Receiver::Touch, fresh);
    delete receiver;
    touch_again.Run(); // The factory died with the receiver: nothing is called.
    EXPECT_EQ(nullptr, fresh.get());

    base::Closure never = base::Bind(&Receiver::Touch, base::WeakPtr<Receiver>());
    never.Run();
}

TEST(Closure, NullResetEqualsAndCopies)
{
    base::Closure empty;
    EXPECT_TRUE(empty.is_null());

    int total = 0;
    base::Closure first = base::Bind(&FreeFunction, 1, static_cast<void *>(&total));
    base::Closure copy = first;
    // Same function and same arguments, yet not equal to first: Equals is expected to tell apart
    // separate Bind calls, not compare their contents.
    base::Closure separate = base::Bind(&FreeFunction, 1, static_cast<void *>(&total));
    EXPECT_TRUE(first.Equals(copy));
    EXPECT_FALSE(first.Equals(separate));

    first.Reset();
    EXPECT_TRUE(first.is_null());
    copy.Run();
    EXPECT_EQ(1, total) << "a copy made before the reset still runs";
}

// The private destructor keeps Counted off the stack and away from plain delete; the friends let
// the reference counting code destroy it. The deaths counter passed in must outlive the object.
class Counted : public base::RefCountedThreadSafe<Counted>
{
public:
    explicit Counted(std::atomic<int> *deaths) : deaths_(deaths) {}

private:
    friend struct base::DefaultRefCountedThreadSafeTraits<Counted>;
    friend class base::RefCountedThreadSafe<Counted>;
    ~Counted()
    {
        ++*deaths_;
        // Stored after the count goes up, so a reader that merely saw the new count could still
        // get an old id. The test joins the thread before reading either.
        died_on_ = base::PlatformThread::CurrentId();
    }
    std::atomic<int> *deaths_;

public:
    static std::atomic<base::PlatformThreadId> died_on_;
};
std::atomic<base::PlatformThreadId> Counted::died_on_{0};

TEST(RefCounted, DestroyedOnceByTheLastReleaseOnItsThread)
{
    std::atomic<int> deaths{0};
    Counted *object = new Counted(&deaths);
    // A new object starts with no references, so the first AddRef makes it one.
    EXPECT_FALSE(object->HasOneRef());
    object->AddRef();
    EXPECT_TRUE(object->HasOneRef());
    // The count goes from 1 to 2 and back to 1, so nothing dies yet. The remaining reference is
    // the one the thread releases.
    object->AddRef();
    object->Release();
    EXPECT_EQ(0, deaths.load());

    struct Releaser : base::PlatformThread::Delegate {
        Counted *object;
        base::PlatformThreadId id = 0;
        void ThreadMain() override
        {
            id = base::PlatformThread::CurrentId();
            object->Release();
        }
    } releaser;
    releaser.object = object;
    base::PlatformThreadHandle handle;
    ASSERT_TRUE(base::PlatformThread::Create(0, &releaser, &handle));
    // Needed before the checks and before releaser, which lives on this stack, goes out of scope.
    base::PlatformThread::Join(handle);
    EXPECT_EQ(1, deaths.load());
    EXPECT_EQ(releaser.id, Counted::died_on_.load());

    {

        base::scoped_refptr<Counted> a(new Counted(&deaths));
        base::scoped_refptr<Counted> b = a;
        // The first object survives this because b still holds it. Assigning b next drops it,
        // taking deaths from 1 to 2; the second object, held by both, dies once at the end of the
        // scope, making 3.
        a = new Counted(&deaths);
        b = a;
        EXPECT_EQ(2, deaths.load());
    }
    EXPECT_EQ(3, deaths.load());
}

// A runner that records what reaches its slots.
class RecordingRunner : public base::TaskRunner
{
public:
    bool PostDelayedTask(const tracked_objects::Location &from_here, const base::Closure &task,
                         base::TimeDelta delay) override
    {
        last_function = from_here.function_name();
        last_delay = delay;
        // Runs the task at once on the caller's thread, whatever the delay or answer, so tests see
        // its effect as soon as the post returns.
        task.Run();
        return answer;
    }
    bool RunsTasksOnCurrentThread() const override { return true; }

    bool answer = true;
    std::string last_function;
    // Starts nonzero so that finding zero later proves the post really passed a zero delay.
    base::TimeDelta last_delay = base::TimeDelta::FromSeconds(9);
    static int destructed;

protected:
    void OnDestruct() const override
    {
        // Counted before the base call, which may delete this object.
        ++destructed;
        base::TaskRunner::OnDestruct();
    }
};
int RecordingRunner::destructed = 0;

TEST(TaskRunner, PostTaskIsAZeroDelayPostAndDestructionGoesThroughOnDestruct)
{
    int total = 0;
    {
        base::scoped_refptr<RecordingRunner> runner(new RecordingRunner);
        EXPECT_TRUE(runner->PostTask(FROM_HERE_WITH_EXPLICIT_FUNCTION("Proxy::StartIPC"),
                                     base::Bind(&FreeFunction, 2, static_cast<void *>(&total))));
        EXPECT_EQ("Proxy::StartIPC", runner->last_function);
        EXPECT_EQ(base::TimeDelta(), runner->last_delay);
        runner->answer = false;
        // A false answer only checks that PostTask passes the result on. The task has still run,
        // which is why total ends at 2 + 2 = 4.
        EXPECT_FALSE(runner->PostTask(FROM_HERE, base::Bind(&FreeFunction, 2, static_cast<void *>(&total))));
    }
    EXPECT_EQ(4, total);
    EXPECT_EQ(1, RecordingRunner::destructed);
}

TEST(Location, TextForm)
{
    // The null program counter does not appear in the text, which is function, file and line only.
    tracked_objects::Location location("Proxy::StartIPC", "proxy", 42, nullptr);
    EXPECT_EQ("Proxy::StartIPC@proxy:42", location.ToString());
    tracked_objects::Location here = FROM_HERE;
    EXPECT_NE(nullptr, here.program_counter());
    EXPECT_STREQ(__FILE__, here.file_name());
}

TEST(RefCountedString, FrontAndSize)
{
    base::scoped_refptr<base::RefCountedString> bytes(new base::RefCountedString);
    EXPECT_EQ(nullptr, bytes->front());
    EXPECT_EQ(0u, bytes->size());
    // Writes through the reference that data() returns, so front() and size() must follow the new
    // contents. While empty, front() gave null instead of a pointer to a terminator.
    bytes->data() = "abc";
    EXPECT_EQ('a', bytes->front()[0]);
    EXPECT_EQ(3u, bytes->size());
}

} // namespace
