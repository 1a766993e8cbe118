#include "ConsoleDialogs.h"

#include <cstdio>

Answer ConsoleDialogs::message(QWidget*, const QString& text, const QString& title, int,
                               const QString& detail) {
    if (detail.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    else
        std::fprintf(stderr, "%s: %s (%s)\n", qUtf8Printable(title), qUtf8Printable(text),
                     qUtf8Printable(detail));
    return Answer::Ok;
}
