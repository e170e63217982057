#pragma once

#include <QString>

struct flock;

namespace platform {

// A program's single-instance lock: an open file description lock (F_OFD_SETLK) on a file in
// its data root, held for as long as the object holds it. The kernel lets go of the lock when the
// process ends, however it ends, so what an old lock file holds never decides whether another
// instance runs: a lock that no live process holds is taken over, whatever the file says.
class InstanceLock
{
public:
    enum class Result {
        Taken,       // this process holds the lock
        HeldByOther, // a live process holds it
        NoAnswer,    // the file system cannot lock the file, or the file cannot be made
    };

    // The lock file's path and the program's name, which goes into the file with the process
    // number and the host name.
    InstanceLock(const QString &path, const QString &program);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when a live process holds the lock. Makes no folder and no file, so it may be asked
    // before anything is written.
    bool heldByOther() const;
    // Makes the folder and the file as needed and takes the lock. A folder, a link or an old file
    // at the lock's name that no live process holds is taken over; takenOver() then says what it
    // was.
    Result take();
    // Removes the file and lets go of the lock (the end of the program).
    void release();
    bool isTaken() const { return m_fd >= 0; }

    const QString &path() const { return m_path; }
    // What the lock's place held when take() took it over, for the program log; "" when there
    // was nothing to take over.
    const QString &takenOver() const { return m_takenOver; }
    // After NoAnswer: a sentence naming this host, the lock file and why it cannot be locked,
    // and the host and process that the file names, so that the operator can look there.
    const QString &noAnswer() const { return m_noAnswer; }

    // The lock call (fcntl), replaced by tests to play a file system that cannot lock; nullptr
    // puts the real one back.
    using LockCall = int (*)(int fd, int command, struct flock *lock);
    static void setLockCallForTesting(LockCall call);

private:
    QString describeHolder(const QByteArray &content) const;
    void setNoAnswer(int error, const QByteArray &content);

    QString m_path;
    QString m_program;
    QString m_takenOver;
    QString m_noAnswer;
    int m_fd = -1;
    // False where the file system took no lock and only the file's presence guards the data root.
    bool m_kernelLock = false;
};

} // namespace platform
