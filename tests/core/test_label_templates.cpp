#include "LabelTemplates.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <iostream>

using labels::Layout;
using labels::Position;
using labels::Product;
using labels::Shape;

namespace {

constexpr double kMm = 72.0 / 25.4;

QString fixtureFolder(const char* name) {
    return QString::fromUtf8(VERADEX_SOURCE_DIR "/tests/core/fixtures/labels/") + QString::fromUtf8(name);
}

QByteArray fixture(const char* path) {
    QFile f(fixtureFolder(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return f.readAll();
}

const Product* find(const QList<Product>& products, const char* name) {
    for (const Product& p : products)
        if (p.name() == QString::fromUtf8(name))
            return &p;
    return nullptr;
}

QStringList namesOf(const QList<Product>& products) {
    QStringList names;
    for (const Product& p : products)
        names.append(p.name());
    return names;
}

// The log lines about one template: "<file>: <brand> <part>: <why>".
QStringList logOf(const QStringList& log, const QString& file, const QString& name) {
    QStringList lines;
    for (const QString& line : log)
        if (line.contains(file + QStringLiteral(": ") + name + QStringLiteral(": ")))
            lines.append(line);
    return lines;
}

void expectLayout(const Layout& got, const Layout& want) {
    EXPECT_EQ(got.nx, want.nx);
    EXPECT_EQ(got.ny, want.ny);
    EXPECT_DOUBLE_EQ(got.x0, want.x0);
    EXPECT_DOUBLE_EQ(got.y0, want.y0);
    EXPECT_DOUBLE_EQ(got.dx, want.dx);
    EXPECT_DOUBLE_EQ(got.dy, want.dy);
}

} // namespace

// For failure messages: QString and QRectF live in the global namespace, Position in labels.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
std::ostream& operator<<(std::ostream& os, const QRectF& r) {
    return os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << " x " << r.height() << ')';
}
namespace labels {
void PrintTo(const Position& p, std::ostream* os) {
    *os << "page " << p.page << ' ' << p.rect;
}
} // namespace labels

TEST(LabelTemplates, LengthInPoints) {
    struct Case {
        const char* text;
        bool ok;
        double points;
    } cases[] = {
        {"72pt", true, 72},
        {"72", true, 72},
        {"2.5in", true, 180},
        {"12mm", true, 12 * kMm},
        {"1.2cm", true, 12 * kMm},
        {"1pc", true, 12},
        {" 12 mm ", true, 12 * kMm},
        {"-3pt", true, -3},
        {"3.93386e-16pt", true, 3.93386e-16},
        {".5in", true, 36},
        {"0", true, 0},
        {"", false, 0},
        {"mm", false, 0},
        {"12 furlongs", false, 0},
        {"12MM", false, 0},
        {"1,5mm", false, 0},
        {"12mm3", false, 0},
        {"0x10", false, 0},
        {"nan", false, 0},
        {"nanmm", false, 0},
        {"inf", false, 0},
        {"1e999", false, 0},
        {"1000001pt", false, 0},
        {"1000000pt", true, 1e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        const double v = labels::lengthInPoints(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(v, c.points);
    }
}

TEST(LabelTemplates, PaperSizes) {
    const auto sizes = labels::readPaperSizes(fixture("system/paper-sizes.xml"));
    EXPECT_EQ(sizes.value(QStringLiteral("A4")), QSizeF(210 * kMm, 297 * kMm));
    EXPECT_EQ(sizes.value(QStringLiteral("US-Letter")), QSizeF(612, 792));
    EXPECT_EQ(sizes.value(QStringLiteral("Card")), QSizeF(100 * kMm, 300));
    EXPECT_FALSE(sizes.contains(QStringLiteral("Bad"))); // width="nan"
    EXPECT_EQ(sizes.size(), 3);
    EXPECT_TRUE(labels::readPaperSizes("<Glabels-paper-sizes><Paper-size").isEmpty());
}

// Each shape with its lengths in every unit, read from a file that declares gLabels' namespace.
TEST(LabelTemplates, Shapes) {
    const auto paper = labels::readPaperSizes(fixture("system/paper-sizes.xml"));
    const auto c =
        labels::readTemplateXml(fixture("system/shapes-templates.xml"), paper, QStringLiteral("s.xml"));
    ASSERT_EQ(namesOf(c.products), QStringList({QStringLiteral("Test R1"), QStringLiteral("Test O1"),
                                                QStringLiteral("Test E1"), QStringLiteral("Test C1")}));
    ASSERT_EQ(c.log.size(), 1);
    EXPECT_EQ(c.log[0], QStringLiteral("s.xml: Test CD1: unsupported shape Label-cd"));

    const Product& r = c.products[0];
    EXPECT_EQ(r.brand, QStringLiteral("Test"));
    EXPECT_EQ(r.part, QStringLiteral("R1"));
    EXPECT_EQ(r.description, QStringLiteral("Rectangles"));
    EXPECT_EQ(r.paperId, QStringLiteral("A4"));
    EXPECT_EQ(r.page, QSizeF(210 * kMm, 297 * kMm));
    EXPECT_EQ(r.shape, Shape::Rectangle);
    EXPECT_EQ(r.label, QSizeF(70 * kMm, 37 * kMm));
    EXPECT_DOUBLE_EQ(r.cornerRadius, 2 * kMm);
    EXPECT_DOUBLE_EQ(r.waste, 1 * kMm); // the larger of x_waste and y_waste
    EXPECT_FALSE(r.builtIn);
    ASSERT_EQ(r.layouts.size(), 1);
    expectLayout(r.layouts[0], {3, 8, 0, 0.5 * kMm, 70 * kMm, 37 * kMm});
    EXPECT_EQ(r.labelsPerSheet(), 24);

    const Product& o = c.products[1];
    EXPECT_EQ(o.paperId, QStringLiteral("US-Letter"));
    EXPECT_EQ(o.page, QSizeF(612, 792));
    EXPECT_EQ(o.shape, Shape::Round);
    EXPECT_EQ(o.label, QSizeF(108, 108));
    EXPECT_DOUBLE_EQ(o.waste, 4.5);
    ASSERT_EQ(o.layouts.size(), 1);
    expectLayout(o.layouts[0], {3, 4, 36, 72, 180, 180});

    const Product& e = c.products[2];
    EXPECT_EQ(e.description, QStringLiteral("Ellipses")); // "description", as user templates write it
    EXPECT_EQ(e.paperId, QStringLiteral("other"));
    EXPECT_EQ(e.page, QSizeF(300, 400));
    EXPECT_EQ(e.shape, Shape::Ellipse);
    EXPECT_EQ(e.label, QSizeF(100, 50));
    EXPECT_DOUBLE_EQ(e.waste, 2);
    ASSERT_EQ(e.layouts.size(), 1);
    expectLayout(e.layouts[0], {2, 1, 0, 10, 150, 0}); // x0="" is 0

    const Product& cm = c.products[3];
    EXPECT_EQ(cm.page, QSizeF(100 * kMm, 300));
    EXPECT_EQ(cm.label, QSizeF(40 * kMm, 25 * kMm));
    ASSERT_EQ(cm.layouts.size(), 1);
    expectLayout(cm.layouts[0], {2, 1, 10 * kMm, 10 * kMm, 45 * kMm, 0});
}

// Rows of two layouts that interleave are numbered as one sheet: by y, then by x.
TEST(LabelTemplates, SeveralLayoutsInLabelOrder) {
    const auto c = labels::readTemplateXml(fixture("system/layouts-templates.xml"),
                                           labels::readPaperSizes(fixture("system/paper-sizes.xml")),
                                           QStringLiteral("l.xml"));
    const Product* two = find(c.products, "Test TWO");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->layouts.size(), 2);
    EXPECT_EQ(two->labelsPerSheet(), 6);
    const QList<QRectF> want{QRectF(10, 10, 50, 20), QRectF(70, 10, 50, 20), QRectF(200, 30, 50, 20),
                             QRectF(10, 50, 50, 20), QRectF(70, 50, 50, 20), QRectF(200, 70, 50, 20)};
    EXPECT_EQ(two->labelRects(), want);
}

// Equivalents take the geometry down a chain and keep their own names; cycles, references to nothing and
// templates that cannot be used are each skipped with one line, and everything after them is still read.
TEST(LabelTemplates, EquivalentsAndSkippedTemplates) {
    const QString file = QStringLiteral("l.xml");
    const auto c = labels::readTemplateXml(fixture("system/layouts-templates.xml"),
                                           labels::readPaperSizes(fixture("system/paper-sizes.xml")), file);
    EXPECT_EQ(namesOf(c.products), QStringList({QStringLiteral("Test TWO"), QStringLiteral("Test LINK2"),
                                                QStringLiteral("Test LINK1"), QStringLiteral("Test LAST")}));
    const Product* two = find(c.products, "Test TWO");
    for (const char* name : {"Test LINK1", "Test LINK2"}) {
        SCOPED_TRACE(name);
        const Product* p = find(c.products, name);
        ASSERT_TRUE(p && two);
        EXPECT_EQ(p->labelRects(), two->labelRects());
        EXPECT_EQ(p->page, two->page);
        EXPECT_EQ(p->brand, QStringLiteral("Test"));
    }
    EXPECT_EQ(find(c.products, "Test LINK1")->description, QStringLiteral("Two layouts"));
    EXPECT_EQ(find(c.products, "Test LINK2")->description, QStringLiteral("Own description"));

    struct Case {
        const char* name;
        const char* why;
    } skipped[] = {
        {"Test LOOP1", "loops back"},
        {"Test LOOP2", "loops back"},
        {"Test SELF", "loops back to Test SELF"},
        {"Test LOST", "equiv \"NOWHERE\" is not found"},
        {"Test TO-CD", "equiv \"CD1\" is not found"}, // in another file
        {"Test TO-BAD", "equiv \"ZERO\": Label-rectangle: layout: bad count nx=\"0\""},
        {"Test AFTER-BAD", "equiv \"ZERO\": Label-rectangle: layout: bad count nx=\"0\""},
        {"Test ZERO", "bad count nx=\"0\""},
        {"Test NEGATIVE", "bad count ny=\"-1\""},
        {"Test HUGE", "1000000 labels per sheet"},
        {"Test NAN", "bad length width=\"nan\""},
        {"Test INF", "bad length height=\"1e999mm\""},
        {"Test FURLONG", "bad length x0=\"1furlong\""},
        {"Test NOWIDTH", "no width"},
        {"Test NOLAYOUT", "no layout"},
        {"Test OFFPAGE", "a label at (5.0, 285.0) mm lies off the page"},
        {"Test PAPER", "unknown paper size \"Papyrus\""},
        {"Test ", "no brand or part"},
    };
    for (const Case& s : skipped) {
        SCOPED_TRACE(s.name);
        const QStringList lines = logOf(c.log, file, QString::fromUtf8(s.name));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(s.why))) << lines[0].toStdString();
    }
    EXPECT_EQ(c.log.size(), std::size(skipped)) << c.log.join(QLatin1Char('\n')).toStdString();
}

// The whole catalogue of two folders: built-ins first, files in name order, a broken file read up to its
// break, a file of another kind and a missing folder left out, and the system's name kept over the user's.
TEST(LabelTemplates, Catalogue) {
    const QString system = fixtureFolder("system"), user = fixtureFolder("user");
    const auto c = labels::readCatalogue({system, fixtureFolder("missing"), user});

    QStringList want;
    for (const Product& p : labels::builtInProducts())
        want.append(p.name());
    want += {QStringLiteral("Broken B1"),  QStringLiteral("Test TWO"),  QStringLiteral("Test LINK2"),
             QStringLiteral("Test LINK1"), QStringLiteral("Test LAST"), QStringLiteral("Test R1"),
             QStringLiteral("Test O1"),    QStringLiteral("Test E1"),   QStringLiteral("Test C1"),
             QStringLiteral("Mine M1"),    QStringLiteral("Test M2")};
    EXPECT_EQ(namesOf(c.products), want);

    // The sizes of the folder's paper-sizes.xml, and an equivalent in another folder.
    EXPECT_EQ(find(c.products, "Test C1")->page, QSizeF(100 * kMm, 300));
    EXPECT_EQ(find(c.products, "Test M2")->labelRects(), find(c.products, "Test TWO")->labelRects());
    EXPECT_EQ(find(c.products, "Test R1")->description, QStringLiteral("Rectangles"));

    const auto lineAbout = [&c](const QString& path, const char* what) {
        qsizetype n = 0;
        for (const QString& line : c.log)
            n += line.startsWith(path) && line.contains(QString::fromUtf8(what)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lineAbout(system + QStringLiteral("/broken-templates.xml: line 8:"),
                        "the rest of the file is not read"),
              1);
    EXPECT_EQ(lineAbout(system + QStringLiteral("/shapes-templates.xml: Test CD1:"), "unsupported shape"), 1);
    // Across files an equivalent reaches a template that was skipped.
    EXPECT_EQ(lineAbout(system + QStringLiteral("/layouts-templates.xml: Test TO-CD:"),
                        "equiv \"CD1\": unsupported shape Label-cd"),
              1);
    EXPECT_EQ(lineAbout(user + QStringLiteral("/mine.template: test r1:"), "taken by an earlier product"), 1);
    EXPECT_EQ(lineAbout(user + QStringLiteral("/other-templates.xml:"), "not a template file"), 1);
    EXPECT_EQ(lineAbout(system + QStringLiteral("/notes.xml"), ""), 0);
}

TEST(LabelTemplates, BuiltInProducts) {
    const QList<Product> products = labels::builtInProducts();
    struct Case {
        const char* name;
        Shape shape;
        int labels;
        double width; // the tape's or the label's, in mm
    } cases[] = {
        {"テープ 12 mm", Shape::Tape, 1, 12},         {"テープ 18 mm", Shape::Tape, 1, 18},
        {"テープ 24 mm", Shape::Tape, 1, 24},         {"A4 ラベル 12面", Shape::Rectangle, 12, 86.4},
        {"A4 ラベル 24面", Shape::Rectangle, 24, 66}, {"A4 ラベル 44面", Shape::Rectangle, 44, 48.3},
    };
    ASSERT_EQ(products.size(), std::size(cases));
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.name(), QString::fromUtf8(c.name));
        EXPECT_TRUE(p.builtIn);
        EXPECT_EQ(p.shape, c.shape);
        EXPECT_EQ(p.labelsPerSheet(), c.labels);
        EXPECT_NEAR(p.label.width(), c.width * kMm, 1e-9);
        if (p.shape == Shape::Tape) {
            EXPECT_EQ(p.page, QSizeF(c.width * kMm, 0));
            continue;
        }
        EXPECT_EQ(p.paperId, QStringLiteral("A4"));
        const QRectF page(QPointF(0, 0), p.page);
        for (const QRectF& r : p.labelRects())
            EXPECT_TRUE(page.contains(r)) << r;
    }
}

// A 3 × 8 sheet: printing starts at its 21st label and runs on to a second sheet.
TEST(LabelTemplates, SheetPositions) {
    Product p;
    p.brand = QStringLiteral("Test");
    p.part = QStringLiteral("3x8");
    p.page = QSizeF(210, 297);
    p.label = QSizeF(50, 25);
    p.layouts = {Layout{3, 8, 10, 20, 60, 30}};
    const QList<Position> want{
        {0, QRectF(130, 200, 50, 25)}, {0, QRectF(10, 230, 50, 25)}, {0, QRectF(70, 230, 50, 25)},
        {0, QRectF(130, 230, 50, 25)}, {1, QRectF(10, 20, 50, 25)},  {1, QRectF(70, 20, 50, 25)},
        {1, QRectF(130, 20, 50, 25)},  {1, QRectF(10, 50, 50, 25)},  {1, QRectF(70, 50, 50, 25)},
        {1, QRectF(130, 50, 50, 25)},
    };
    EXPECT_EQ(labels::sheetPositions(p, 10, 20), want);

    // Three whole sheets from the first label end on the last label of the third.
    const QList<Position> sheets = labels::sheetPositions(p, 72, 0);
    ASSERT_EQ(sheets.size(), 72);
    EXPECT_EQ(sheets[23], (Position{0, QRectF(130, 230, 50, 25)}));
    EXPECT_EQ(sheets[24], (Position{1, QRectF(10, 20, 50, 25)}));
    EXPECT_EQ(sheets.last(), (Position{2, QRectF(130, 230, 50, 25)}));

    EXPECT_EQ(labels::sheetPositions(p, 2, 99),
              (QList<Position>{{0, QRectF(130, 230, 50, 25)}, {1, QRectF(10, 20, 50, 25)}}));
    EXPECT_EQ(labels::sheetPositions(p, 1, -5), (QList<Position>{{0, QRectF(10, 20, 50, 25)}}));
    EXPECT_TRUE(labels::sheetPositions(p, 0, 0).isEmpty());
    p.layouts.clear();
    EXPECT_TRUE(labels::sheetPositions(p, 3, 0).isEmpty());

    // Each label of a tape is a piece of its own.
    const Product tape = labels::builtInProducts().first();
    const QList<Position> pieces = labels::sheetPositions(tape, 3, 2);
    ASSERT_EQ(pieces.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pieces[i], (Position{i, QRectF(QPointF(0, 0), tape.label)}));
}

// The whole database glabels-data installs: every product it reads lies on its page and has labels.
TEST(LabelTemplates, InstalledDatabase) {
    const QString folder = labels::defaultTemplateFolders().first();
    if (!QDir(folder).exists())
        GTEST_SKIP() << "glabels-data is not installed: " << folder.toStdString() << " is missing";
    const auto c = labels::readCatalogue({folder});
    int read = 0;
    for (const Product& p : c.products) {
        if (p.builtIn)
            continue;
        ++read;
        SCOPED_TRACE(p.name().toStdString());
        EXPECT_GT(p.labelsPerSheet(), 0);
        for (const Layout& l : p.layouts)
            EXPECT_GT(l.nx * l.ny, 0);
        const double t = labels::kPageTolerance;
        const QRectF page = QRectF(QPointF(0, 0), p.page).adjusted(-t, -t, t, t);
        for (const QRectF& r : p.labelRects())
            EXPECT_TRUE(page.contains(r))
                << r << " on a page of " << p.page.width() << " x " << p.page.height();
    }
    // Why templates were skipped, with the values each names left out.
    QMap<QString, int> reasons;
    static const QRegularExpression value(QStringLiteral("\"[^\"]*\"|\\d+(\\.\\d+)?"));
    for (const QString& line : c.log) {
        QString why = line.section(QStringLiteral(": "), 2);
        reasons[why.replace(value, QStringLiteral("…"))] += 1;
    }
    std::cout << "glabels-data: " << read << " products read, " << c.log.size() << " skipped\n";
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        std::cout << "  " << it.value() << " × " << it.key().toStdString() << '\n';
    EXPECT_GT(read, 1000);
}
