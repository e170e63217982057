// A second process for the file tests.
//   file_helper hold <path> <seconds>   locks the file for writing, prints "locked", holds it
//   file_helper crash <path> <text>     opens the file for "Output", writes, and dies before close
//   file_helper write <path> <seconds>  opens the file for "Output", prints "open", holds it open
#include "FileHandle.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QLatin1String("hold")) {
        const int fd = ::open(argv[2], O_WRONLY | O_CREAT, 0666);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (fd < 0 || fcntl(fd, F_OFD_SETLK, &fl) != 0)
            return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        ::usleep(static_cast<useconds_t>(std::atof(argv[3]) * 1e6));
        return 0;
    }
    if (mode == QLatin1String("crash")) {
        FileHandle f;
        if (!f.open(FileHandle::Mode::Output, QString::fromLocal8Bit(argv[2])))
            return 1;
        for (int i = 0; i < 10000; ++i)
            f.printLine(QString::fromLocal8Bit(argv[3]));
        std::printf("written\n");
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    if (mode == QLatin1String("write")) {
        FileHandle f;
        if (!f.open(FileHandle::Mode::Output, QString::fromLocal8Bit(argv[2])))
            return 1;
        f.printLine(QStringLiteral("being written"));
        std::printf("open\n");
        std::fflush(stdout);
        ::usleep(static_cast<useconds_t>(std::atof(argv[3]) * 1e6));
        return f.close() ? 0 : 1;
    }
    return 2;
}
