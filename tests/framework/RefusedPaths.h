#pragma once

#include "framework/ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// A path that names no mockup file, and the reason it is refused for.
struct RefusedPath {
    const char* name;
    QString path;
    QString reason;
};

// A file of size bytes that takes no room on the disk.
inline void MakeSparseFile(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// What a socket leaves in its folder once bound; it stays after the socket closes.
inline void MakeSocketFile(const QString& path) {
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    EXPECT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socketFd);
}

// One of every kind of path that must never be read as a mockup, made in folder.
inline std::vector<RefusedPath> MakeRefusedPaths(const QString& folder) {
    const QDir dir(folder);
    const QString subfolder = dir.filePath(QStringLiteral("folder.skelvar"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.skelvar"));
    const QString socketFile = dir.filePath(QStringLiteral("socket.skelvar"));
    const QString huge = dir.filePath(QStringLiteral("huge.skelvar"));
    EXPECT_TRUE(dir.mkpath(subfolder));
    EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    MakeSocketFile(socketFile);
    MakeSparseFile(huge, CReadableFile::kLargestSize + 1);
    return {
        {"folder", subfolder, QStringLiteral("it is a folder, not a mockup file")},
        {"named pipe", pipe, QStringLiteral("it is a named pipe (FIFO), not a mockup file")},
        {"endless device", QStringLiteral("/dev/zero"), QStringLiteral("it is a device, not a mockup file")},
        {"empty device", QStringLiteral("/dev/null"), QStringLiteral("it is a device, not a mockup file")},
        {"socket", socketFile, QStringLiteral("it is a socket, not a mockup file")},
        {"one byte over the limit", huge,
         QStringLiteral("the file is more than 1 GiB; the largest mockup Skelvar opens is 1 GiB")},
    };
}
