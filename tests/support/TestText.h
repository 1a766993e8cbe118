// What tests of every folder share: Shift-JIS literals and raw file access.
#pragma once

#include "Sjis.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>

#include <stdexcept>

// The Shift-JIS bytes of readable text.
inline QByteArray sj(QStringView text) {
    return sjis::constant(text);
}
inline QByteArray sj(const char* utf8) {
    return sjis::constant(QString::fromUtf8(utf8));
}

// Lines joined with CR LF, each ended by one, encoded as Shift-JIS.
inline QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += sj(l) + "\r\n";
    return out;
}

inline void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture");
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readRaw(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A small variety list as the shipped one is laid out: a header, then kana heading rows ("ア----") each
// followed by its varieties; five data rows.
inline QStringList smallVarietyList() {
    return {"和名,属種名",
            "ア----,",
            "アングレカム　セスキペダレ,Angcm. sesquipedale",
            "カ----,",
            "カトレア　ラビアタ,C. labiata",
            "カトレア　トリアネ,C. trianae"};
}
