// Every picture of every window on a screen of device pixel ratio 2 (this program runs with
// QT_SCALE_FACTOR=2): drawn from its "@2x" file, twice the pixels of the 1x picture, at ratio 2.
#include "MainWindowFixture.h"
#include "Picture.h"
#include "Uhelp.h"
#include "Uhowto.h"
#include "Uversion.h"

namespace {

// Set before main creates the application, as a HiDPI desktop sets it.
const bool kHiDpiScreen = qputenv("QT_SCALE_FACTOR", "2");

class HiDpi : public MainWindowFixture {};

void expectSharp(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(kHiDpiScreen);
    ASSERT_EQ(window.devicePixelRatioF(), 2) << "QT_SCALE_FACTOR=2 is not in effect";
    const auto pictures = window.findChildren<Picture*>();
    ASSERT_FALSE(pictures.isEmpty());
    for (Picture* picture : pictures) {
        SCOPED_TRACE(picture->resource().toStdString());
        const QPixmap plain(picture->resource());
        ASSERT_FALSE(plain.isNull());
        picture->sizeHint(); // a hidden picture is decoded when measured
        const QPixmap shown = picture->pixmap();
        EXPECT_EQ(shown.devicePixelRatio(), 2);
        EXPECT_EQ(shown.size(), plain.size() * 2);
        // The same picture, not another one of twice the size: scaled down it stays close to the 1x drawing.
        const QImage down = shown.toImage()
                                .scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        const QImage one = plain.toImage().convertToFormat(QImage::Format_RGB32);
        qint64 diff = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y), b = down.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(double(diff) / (3.0 * one.width() * one.height()), 24.0);
    }
    window.hide();
}

TEST_F(HiDpi, MainWindowPictures) {
    writeVariety({QStringLiteral("ア----,"), QStringLiteral("アダ　グラウカ,Ada glauca")});
    expectSharp(start());
}

TEST_F(HiDpi, InformationWindowPictures) {
    TVersion version;
    expectSharp(version);
    THowTo howto;
    expectSharp(howto);
    THelp help;
    expectSharp(help);
}

} // namespace
