// Labels laid out on a product and written to a PDF, read back with poppler's pdftotext: every name inside
// its own label, on the expected page, in embedded fonts with a true italic.
#include "LabelSheet.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace labels;

Product builtIn(const QString& name) {
    for (const Product& p : builtInProducts())
        if (p.name() == name)
            return p;
    ADD_FAILURE() << "no built-in product " << name.toStdString();
    return {};
}

QList<LabelText> someTexts(int n) {
    const QList<LabelText> all{
        {QStringLiteral("Blc. Oconee 'Mendenhall'"), QStringLiteral("ブラッソレリオカトレア　オコニー")},
        {QStringLiteral("Phal. amabilis var. aurea"), QStringLiteral("ファレノプシス　アマビリス")},
        {QStringLiteral("Den. sect. Callista"), QStringLiteral("デンドロビウム")},
        {QStringLiteral("Paph. Prince Edward of York"), QStringLiteral("パフィオペディラム　プリンス")},
        {QStringLiteral("Cattleya labiata"), QStringLiteral("カトレア　ラビアタ")},
    };
    return all.mid(0, n);
}

QByteArray pdfOf(const LabelSheet& sheet) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    EXPECT_TRUE(sheet.paintAll(pdf));
    buffer.close();
    return buffer.data();
}

struct PdfWord {
    int page;
    QRectF box;
    QString text;
};

// The words of a PDF with their boxes in points, as pdftotext -bbox gives them.
QList<PdfWord> wordsOf(const QByteArray& pdf, QList<QSizeF>* pages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.pdf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PdfWord> words;
    int page = -1;
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto m = item.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        if (!match.captured(1).isEmpty()) {
            ++page;
            pages->append({match.captured(1).toDouble(), match.captured(2).toDouble()});
            continue;
        }
        const QRectF box(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                         QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()));
        words.append({page, box, match.captured(7).replace(QStringLiteral("&apos;"), QStringLiteral("'"))});
    }
    return words;
}

bool havePdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// A 3 × 8 sheet from its 21st label, two copies of each of five names: the first sheet's last four labels,
// then six on a fresh sheet, the names in order.
TEST(LabelSheet, FillsFromTheStartPositionWithCopies) {
    const Product sheetOf24 = builtIn(QStringLiteral("A4 ラベル 24面"));
    ASSERT_EQ(sheetOf24.labelsPerSheet(), 24);
    LabelOptions options;
    options.copies = 2;
    options.start = 20;
    const LabelSheet sheet(sheetOf24, someTexts(5), options);
    ASSERT_EQ(sheet.pageCount(), 2);
    EXPECT_EQ(sheet.labelCount(), 10);
    const QList<QRectF> rects = sheetOf24.labelRects();
    const QList<int> firstTexts{0, 0, 1, 1}, secondTexts{2, 2, 3, 3, 4, 4};
    ASSERT_EQ(sheet.labelsOf(0).size(), 4);
    ASSERT_EQ(sheet.labelsOf(1).size(), 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.labelsOf(0)[i].rect, rects[20 + i]);
        EXPECT_EQ(sheet.labelsOf(0)[i].text, firstTexts[i]);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet.labelsOf(1)[i].rect, rects[i]);
        EXPECT_EQ(sheet.labelsOf(1)[i].text, secondTexts[i]);
    }
    EXPECT_TRUE(sheet.overflowing().isEmpty());
}

// Every word of the PDF stands inside the label that holds its name, on its page; every name is there.
TEST(LabelSheet, PdfHasEveryNameInsideItsLabel) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: tools/install-deps installs it";
    const Product sheetOf24 = builtIn(QStringLiteral("A4 ラベル 24面"));
    LabelOptions options;
    options.copies = 2;
    options.start = 20;
    const QList<LabelText> texts = someTexts(5);
    const LabelSheet sheet(sheetOf24, texts, options);
    QList<QSizeF> pages;
    const QList<PdfWord> words = wordsOf(pdfOf(sheet), &pages);
    ASSERT_EQ(pages.size(), 2);
    for (const QSizeF& page : pages)
        EXPECT_NEAR(page.width(), sheetOf24.page.width(), 1);
    QList<QStringList> found(sheet.labelsOf(0).size() + sheet.labelsOf(1).size());
    for (const PdfWord& w : words) {
        SCOPED_TRACE(w.text.toStdString());
        ASSERT_TRUE(w.page == 0 || w.page == 1);
        int holder = -1;
        for (int i = 0; i < sheet.labelsOf(w.page).size(); ++i)
            if (sheet.labelsOf(w.page)[i].rect.contains(w.box))
                holder = i;
        ASSERT_GE(holder, 0) << "a word outside every label";
        const LabelSheet::Placed& label = sheet.labelsOf(w.page)[holder];
        const LabelText& text = texts[label.text];
        EXPECT_TRUE(text.latin.contains(w.text) || text.japanese.contains(w.text));
        found[(w.page == 0 ? 0 : sheet.labelsOf(0).size()) + holder].append(w.text);
    }
    int n = 0;
    for (int page = 0; page < 2; ++page)
        for (const LabelSheet::Placed& label : sheet.labelsOf(page)) {
            EXPECT_EQ(found[n].join(u' '), texts[label.text].latin + u' ' +
                                               QString(texts[label.text].japanese).replace(u'　', u' '))
                << "label " << n;
            ++n;
        }
}

// The PDF embeds its fonts, and the italic is a face of its own.
TEST(LabelSheet, PdfEmbedsATrueItalic) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdffonts (poppler-utils) is not installed: tools/install-deps installs it";
    const LabelSheet sheet(builtIn(QStringLiteral("A4 ラベル 12面")), someTexts(2), {});
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("l.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdfOf(sheet));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {f.fileName()});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n').mid(2);
    bool italic = false, japanese = false;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cols = line.split(QRegularExpression(QStringLiteral("\\s+")));
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "a font not embedded";
        italic = italic || cols[0].contains(QStringLiteral("Italic"));
        japanese = japanese || cols[0].contains(QStringLiteral("CJK"));
    }
    EXPECT_TRUE(italic);
    EXPECT_TRUE(japanese);
}

// A name too long for a tiny label is reported, never cut; one that fits is not.
TEST(LabelSheet, ReportsWhatDoesNotFit) {
    Product tiny;
    tiny.page = QSizeF(100, 100);
    tiny.label = QSizeF(60, 24);
    tiny.layouts = {Layout{1, 1, 10, 10, 0, 0}};
    const QList<LabelText> texts{
        {QStringLiteral("C. x"), QString()},
        {QStringLiteral("Brassolaeliocattleya Hsinying Catherine 'Golden Sun' AM/AOS"),
         QStringLiteral("ブラッソレリオカトレア")}};
    LabelOptions options;
    options.japanese = false;
    const LabelSheet sheet(tiny, texts, options);
    EXPECT_EQ(sheet.overflowing(), QList<int>{1});

    // The red frame stands in the preview, never on paper.
    auto redPixels = [&](bool outlines) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(144 / 0.0254));
        image.setDotsPerMeterY(qRound(144 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        sheet.paintPage(painter, 1, 2, outlines); // the label of the long name
        painter.end();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
            }
        return red;
    };
    EXPECT_GT(redPixels(true), 0);
    EXPECT_EQ(redPixels(false), 0);
}

// Text on a tall, narrow label runs along it: a name far wider than the label fits lengthwise, and the PDF
// shows it turned (a word's box taller than wide).
TEST(LabelSheet, TallLabelTurnsTheText) {
    Product tall;
    tall.page = QSizeF(200, 300);
    tall.label = QSizeF(40, 220);
    tall.layouts = {Layout{1, 1, 20, 20, 0, 0}};
    LabelOptions options;
    options.japanese = false;
    const LabelSheet sheet(tall, {{QStringLiteral("Phalaenopsis"), QString()}}, options);
    EXPECT_TRUE(sheet.overflowing().isEmpty());
    if (!havePdfTools())
        return;
    QList<QSizeF> pages;
    const QList<PdfWord> words = wordsOf(pdfOf(sheet), &pages);
    ASSERT_EQ(words.size(), 1);
    EXPECT_GT(words[0].box.height(), words[0].box.width() * 2);
    EXPECT_TRUE(QRectF(QPointF(20, 20), tall.label).contains(words[0].box));
}

// On a tape the text sets the label's length; the tape's width is the page's height.
TEST(LabelSheet, TapeGrowsWithItsText) {
    const Product tape = builtIn(QStringLiteral("テープ 12 mm"));
    const QList<LabelText> texts{{QStringLiteral("C. labiata"), QString()},
                                 {QStringLiteral("Paph. Prince Edward of York"), QString()}};
    LabelOptions options;
    options.japanese = false;
    const LabelSheet sheet(tape, texts, options);
    ASSERT_EQ(sheet.pageCount(), 2);
    EXPECT_NEAR(sheet.pageSize(0).height(), 12 * 72 / 25.4, 0.01);
    EXPECT_GT(sheet.pageSize(1).width(), sheet.pageSize(0).width() * 1.5);
    EXPECT_TRUE(sheet.overflowing().isEmpty());
}

} // namespace
