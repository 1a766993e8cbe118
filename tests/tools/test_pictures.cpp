// The windows draw these pictures at their own size from the top-left corner, clipped to a box of fixed
// size, and let the window colour show through their transparent parts.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kPictures = QStringLiteral(VERADEX_SOURCE_DIR "/ui/pictures/");

// Whether every pixel of `rect` is fully transparent.
bool clear(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

bool hasOpaquePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

TEST(Pictures, SizesAndTransparency) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {
        {"banner.png", 360, 167},   {"banner_large.png", 381, 177},
        {"signature.png", 130, 10}, {"help.png", 36, 36},
        {"arrow_up.png", 30, 31},   {"arrow_down.png", 30, 31},
        {"good.png", 20, 20},       {"bad.png", 20, 20},
        {"version.png", 216, 15},   {"society.png", 262, 22},
        {"author.png", 166, 21},    {"instant_help_title.png", 189, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image(kPictures + QString::fromLatin1(c.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_TRUE(image.hasAlphaChannel());
        // None fills its box: the top-left corner shows the window colour, and something is drawn.
        EXPECT_TRUE(clear(image, QRect(0, 0, 1, 1)));
        EXPECT_TRUE(hasOpaquePixel(image));
    }
}

TEST(Pictures, VersionKeepsTheColumnsTheAboutWindowCutsOff) {
    const QImage image(kPictures + QStringLiteral("version.png"));
    ASSERT_EQ(image.width(), 216);
    EXPECT_TRUE(clear(image, QRect(213, 0, 3, image.height())));
}

// The about and usage windows show the banners in boxes shorter than the pictures. Below the box only the
// foot of the plant may stand, stems and leaves, so that no flower or bud is cut in half.
TEST(Pictures, BannersKeepTheirFlowersAboveTheRowsTheBoxesCutOff) {
    struct Case {
        const char* file;
        int boxHeight;
    } cases[] = {{"banner.png", 137}, {"banner_large.png", 145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image =
            QImage(kPictures + QString::fromLatin1(c.file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_GT(image.height(), c.boxHeight);
        int flowerPixels = 0;
        for (int y = c.boxHeight; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // Faint edges carry too little colour to tell; the petals are pink and the lips yellow.
                if (qAlpha(px) >= 64 && qGreen(px) <= std::max(qRed(px), qBlue(px)))
                    ++flowerPixels;
            }
        EXPECT_EQ(flowerPixels, 0);
    }
}

// The geometry the instant-help generator wrote beside its picture, in picture pixels.
struct HelpLayout {
    QSize picture;
    QRectF window, rowNumbers;
    QList<QRectF> controls;
    struct Note {
        QString caption;
        QRectF box, target, over;
        QPointF tip;
    };
    QList<Note> notes;
};

QRectF rectFrom(const QString& text) {
    const QStringList v = text.split(u' ', Qt::SkipEmptyParts);
    return v.size() == 4 ? QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble())
                         : QRectF();
}

HelpLayout readHelpLayout() {
    HelpLayout layout;
    QFile file(QStringLiteral(VERADEX_SOURCE_DIR "/tests/tools/help_screenshot_layout.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return layout;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString kind = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        if (kind == u"picture")
            layout.picture = QSize(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1, 1).toInt());
        else if (kind == u"window")
            layout.window = rectFrom(rest);
        else if (kind == u"rownumbers")
            layout.rowNumbers = rectFrom(rest);
        else if (kind == u"control")
            layout.controls.append(rectFrom(rest.section(u' ', 0, 3)));
        else if (kind == u"note") {
            const QStringList f = rest.split(QStringLiteral(" | "));
            if (f.size() != 5)
                continue;
            const QRectF tip = rectFrom(f[2] + QStringLiteral(" 0 0"));
            layout.notes.append({f[4], rectFrom(f[0]), rectFrom(f[1]),
                                 f[3] == u"-" ? QRectF() : rectFrom(f[3]), tip.topLeft()});
        }
    }
    return layout;
}

// Whether two rectangles share more than a sliver, allowing for the rounding of the layout file.
bool overlaps(const QRectF& a, const QRectF& b) {
    return a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b.adjusted(0.5, 0.5, -0.5, -0.5));
}

bool near(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 0.2 && std::abs(a.y() - b.y()) < 0.2 &&
           std::abs(a.width() - b.width()) < 0.2 && std::abs(a.height() - b.height()) < 0.2;
}

class PicturesHelpScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        picture_ =
            QImage(kPictures + QStringLiteral("help_screenshot.png")).convertToFormat(QImage::Format_ARGB32);
        layout_ = readHelpLayout();
        ASSERT_FALSE(picture_.isNull());
        ASSERT_EQ(layout_.picture, QSize(801, 447));
        ASSERT_EQ(picture_.size(), layout_.picture);
        ASSERT_FALSE(layout_.notes.isEmpty());
    }

    QImage picture_;
    HelpLayout layout_;
};

// The window fills the picture but for the margins its labels need: no margin is left empty.
TEST_F(PicturesHelpScreenshot, WindowIsAsLargeAsItsLabelsAllow) {
    const QRectF all(QPointF(0, 0), QSizeF(layout_.picture));
    const QRectF& w = layout_.window;
    EXPECT_TRUE(all.contains(w));
    struct Side {
        const char* name;
        QRectF margin;
    } sides[] = {
        {"top", QRectF(0, 0, all.width(), w.top())},
        {"bottom", QRectF(0, w.bottom(), all.width(), all.bottom() - w.bottom())},
        {"left", QRectF(0, 0, w.left(), all.height())},
        {"right", QRectF(w.right(), 0, all.right() - w.right(), all.height())},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        if (side.margin.width() < 4 || side.margin.height() < 4)
            continue;
        EXPECT_TRUE(std::any_of(layout_.notes.begin(), layout_.notes.end(),
                                [&](const HelpLayout::Note& n) { return overlaps(n.box, side.margin); }));
    }
    // The picture is the one the geometry describes: the window's grey frame stands where it says.
    int darkest = 255;
    for (int x = int(w.left()) - 1; x <= int(w.left()) + 1; ++x)
        darkest = std::min(darkest, qRed(picture_.pixel(x, int(w.center().y()))));
    EXPECT_LT(darkest, 200);
}

// An arrow that ends inside a control points at its caption or its data; one that stops short points at
// nothing. Each must end on the border of what it explains, and the picture must show it there.
TEST_F(PicturesHelpScreenshot, ArrowsEndOnTheBorderOfWhatTheyExplain) {
    for (const HelpLayout::Note& n : layout_.notes) {
        SCOPED_TRACE(n.caption.toStdString());
        EXPECT_TRUE(n.target.adjusted(-1, -1, 1, 1).contains(n.tip));
        EXPECT_FALSE(n.target.adjusted(1, 1, -1, -1).contains(n.tip));
        EXPECT_FALSE(n.box.contains(n.tip));
        bool red = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb px = picture_.pixel(std::clamp(int(n.tip.x()) + dx, 0, picture_.width() - 1),
                                               std::clamp(int(n.tip.y()) + dy, 0, picture_.height() - 1));
                red = red || (qRed(px) > 170 && qGreen(px) < 90 && qBlue(px) < 90);
            }
        EXPECT_TRUE(red);
    }
}

// A label may stand on the control it explains or on the grid whose part it explains, never on another
// control, a row number or another label.
TEST_F(PicturesHelpScreenshot, LabelsCoverNoOtherControlNorRowNumber) {
    const QRectF all(QPointF(0, 0), QSizeF(layout_.picture));
    ASSERT_FALSE(layout_.controls.isEmpty());
    for (qsizetype i = 0; i < layout_.notes.size(); ++i) {
        const HelpLayout::Note& n = layout_.notes[i];
        SCOPED_TRACE(n.caption.toStdString());
        EXPECT_TRUE(all.contains(n.box));
        EXPECT_FALSE(overlaps(n.box, layout_.rowNumbers));
        for (const QRectF& c : layout_.controls) {
            if (!near(c, n.target) && !near(c, n.over)) {
                EXPECT_FALSE(overlaps(n.box, c)) << "covers the control at " << c.x() << ", " << c.y();
            }
        }
        for (qsizetype j = i + 1; j < layout_.notes.size(); ++j)
            EXPECT_FALSE(overlaps(n.box, layout_.notes[j].box))
                << "covers " << layout_.notes[j].caption.toStdString();
    }
}

TEST(Pictures, ResourceFileListsEveryPicture) {
    QFile qrc(kPictures + QStringLiteral("pictures.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<qresource prefix=\"/pictures\">")));
    QStringList listed;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<file>([^<]+)</file>")).globalMatch(text))
        listed << m.captured(1);
    listed.sort();
    EXPECT_EQ(listed, QDir(kPictures).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name));
}

TEST(Pictures, DesktopIconInEveryThemeSize) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(
            QStringLiteral(VERADEX_SOURCE_DIR "/data/icons/hicolor/%1x%1/apps/veradex.png").arg(size));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        EXPECT_TRUE(clear(icon, QRect(0, 0, 1, 1)));
    }
}

} // namespace
