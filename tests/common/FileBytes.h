/*
 * Reads or writes whole files for tests in one call.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    /* A short or failed write returns false. */
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
