#include "LabelTemplates.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace labels {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMm = 72.0 / 25.4;

QString systemTemplateFolder() {
    return QStringLiteral("/usr/share/libglabels-3.0/templates");
}

QString otherPaperId() {
    return QStringLiteral("other");
}

// A4 and US Letter as paper-sizes.xml gives them, for user templates on a system without glabels-data.
QHash<QString, QSizeF> knownPaperSizes() {
    return {{QStringLiteral("A4"), QSizeF(210 * kPointsPerMm, 297 * kPointsPerMm)},
            {QStringLiteral("US-Letter"), QSizeF(8.5 * kPointsPerInch, 11 * kPointsPerInch)}};
}

// Inserts unless the key is there: the first of duplicates counts.
template <class K, class V> void insertNew(QHash<K, V>& hash, const K& key, const V& value) {
    if (!hash.contains(key))
        hash.insert(key, value);
}

// Brand and part as gLabels matches them: without regard to case.
QString keyOf(const QString& brand, const QString& part) {
    return brand.toCaseFolded() + QLatin1Char('\n') + part.toCaseFolded();
}

// A template as read from its file, before "equiv" references are followed.
struct RawTemplate {
    Product product;
    QString equiv;  // the part of the same brand whose geometry this one takes
    QString error;  // why the template cannot be used; empty when it can
    QString source; // the file, for the log
    bool ok() const { return error.isEmpty(); }
};

QString quoted(QStringView s) {
    return QLatin1Char('"') + s.toString() + QLatin1Char('"');
}

// The attributes of one element, read into numbers; the first problem is kept and later ones are ignored,
// since one is enough to skip the template.
class AttributeReader {
public:
    explicit AttributeReader(const QXmlStreamAttributes& attributes) : attributes_(attributes) {}

    // An attribute that is absent or empty (gLabels writes x0="" for 0) is `fallback`, or an error when
    // `required`.
    double length(QLatin1StringView name, bool required = false, double fallback = 0) {
        const QStringView text = attributes_.value(name).trimmed();
        if (text.isEmpty()) {
            if (required)
                fail(QStringLiteral("no ") + name);
            return fallback;
        }
        bool ok = false;
        const double v = lengthInPoints(text, &ok);
        if (!ok)
            fail(QStringLiteral("bad length ") + name + QLatin1Char('=') + quoted(text));
        return ok ? v : fallback;
    }

    // A count of labels: 1 to kMaxLabelsPerSheet.
    int count(QLatin1StringView name) {
        const QStringView text = attributes_.value(name).trimmed();
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < 1 || n > kMaxLabelsPerSheet) {
            fail(QStringLiteral("bad count ") + name + QLatin1Char('=') + quoted(text));
            return 1;
        }
        return n;
    }

    bool has(QLatin1StringView name) const { return !attributes_.value(name).trimmed().isEmpty(); }
    QString text(QLatin1StringView name) const { return attributes_.value(name).trimmed().toString(); }

    void fail(const QString& why) {
        if (error_.isEmpty())
            error_ = why;
    }
    const QString& error() const { return error_; }

private:
    const QXmlStreamAttributes attributes_;
    QString error_;
};

// Reads the <Label-rectangle>, <Label-round> or <Label-ellipse> element the reader stands on, with its
// layouts.
void readLabel(QXmlStreamReader& xml, Shape shape, Product& p, QString& error) {
    AttributeReader a(xml.attributes());
    p.shape = shape;
    switch (shape) {
    case Shape::Rectangle: {
        p.label =
            QSizeF(a.length(QLatin1StringView("width"), true), a.length(QLatin1StringView("height"), true));
        p.cornerRadius = a.length(QLatin1StringView("round"));
        // The older single "waste" stands for both directions.
        const double both = a.length(QLatin1StringView("waste"));
        p.waste = std::max(a.length(QLatin1StringView("x_waste"), false, both),
                           a.length(QLatin1StringView("y_waste"), false, both));
        break;
    }
    case Shape::Round: {
        const double r = a.length(QLatin1StringView("radius"), true);
        p.label = QSizeF(2 * r, 2 * r);
        p.waste = a.length(QLatin1StringView("waste"));
        break;
    }
    case Shape::Ellipse:
        p.label =
            QSizeF(a.length(QLatin1StringView("width"), true), a.length(QLatin1StringView("height"), true));
        p.waste = a.length(QLatin1StringView("waste"));
        break;
    case Shape::Tape:
        break;
    }
    if (a.error().isEmpty() && !(p.label.width() > 0 && p.label.height() > 0))
        a.fail(QStringLiteral("label size is not positive"));

    qint64 labels = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1StringView("Layout")) {
            xml.skipCurrentElement(); // markup: margins and lines drawn on screen only
            continue;
        }
        AttributeReader l(xml.attributes());
        Layout layout;
        layout.nx = l.count(QLatin1StringView("nx"));
        layout.ny = l.count(QLatin1StringView("ny"));
        layout.x0 = l.length(QLatin1StringView("x0"));
        layout.y0 = l.length(QLatin1StringView("y0"));
        layout.dx = l.length(QLatin1StringView("dx"));
        layout.dy = l.length(QLatin1StringView("dy"));
        xml.skipCurrentElement();
        if (!l.error().isEmpty()) {
            a.fail(QStringLiteral("layout: ") + l.error());
            continue;
        }
        labels += qint64(layout.nx) * layout.ny;
        p.layouts.append(layout);
    }
    if (a.error().isEmpty() && p.layouts.isEmpty())
        a.fail(QStringLiteral("no layout"));
    if (a.error().isEmpty() && labels > kMaxLabelsPerSheet)
        a.fail(QStringLiteral("%1 labels per sheet, more than %2").arg(labels).arg(kMaxLabelsPerSheet));
    error = a.error();
}

// Reads the <Template> element the reader stands on, up to its end.
RawTemplate readTemplate(QXmlStreamReader& xml, const QHash<QString, QSizeF>& paperSizes,
                         const QString& source) {
    RawTemplate t;
    t.source = source;
    Product& p = t.product;
    AttributeReader a(xml.attributes());
    p.brand = a.text(QLatin1StringView("brand"));
    p.part = a.text(QLatin1StringView("part"));
    // "_description" is the form marked for translation; user templates write "description".
    p.description = a.has(QLatin1StringView("_description")) ? a.text(QLatin1StringView("_description"))
                                                             : a.text(QLatin1StringView("description"));
    if (p.brand.isEmpty() || p.part.isEmpty())
        a.fail(QStringLiteral("no brand or part"));
    t.equiv = a.text(QLatin1StringView("equiv"));
    if (!t.equiv.isEmpty()) {
        // gLabels takes everything but the names from the other part, whatever else this element holds.
        xml.skipCurrentElement();
        t.error = a.error();
        return t;
    }

    const QString size = a.text(QLatin1StringView("size"));
    if (size.compare(QLatin1StringView("Other"), Qt::CaseInsensitive) == 0) {
        p.paperId = otherPaperId();
        p.page =
            QSizeF(a.length(QLatin1StringView("width"), true), a.length(QLatin1StringView("height"), true));
    } else if (const auto it = paperSizes.constFind(size); it != paperSizes.cend()) {
        p.paperId = size;
        p.page = *it;
    } else {
        a.fail(QStringLiteral("unknown paper size ") + quoted(size));
    }
    if (a.error().isEmpty() && !(p.page.width() > 0 && p.page.height() > 0))
        a.fail(QStringLiteral("page size is not positive"));

    QString unsupported;
    bool haveLabel = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        std::optional<Shape> shape;
        if (name == QLatin1StringView("Label-rectangle"))
            shape = Shape::Rectangle;
        else if (name == QLatin1StringView("Label-round"))
            shape = Shape::Round;
        else if (name == QLatin1StringView("Label-ellipse"))
            shape = Shape::Ellipse;
        if (shape && !haveLabel) {
            // gLabels too uses only the first label element of a template.
            haveLabel = true;
            const QString element = name.toString(); // `name` points into the reader, which moves on
            QString labelError;
            readLabel(xml, *shape, p, labelError);
            if (!labelError.isEmpty())
                a.fail(element + QStringLiteral(": ") + labelError);
            continue;
        }
        if (!shape && name.startsWith(QLatin1StringView("Label-")) && unsupported.isEmpty())
            unsupported = name.toString();
        xml.skipCurrentElement();
    }
    if (!haveLabel)
        a.fail(unsupported.isEmpty() ? QStringLiteral("no label")
                                     : QStringLiteral("unsupported shape ") + unsupported);
    if (a.error().isEmpty()) {
        const double tolerance = kPageTolerance;
        const QRectF page =
            QRectF(QPointF(0, 0), p.page).adjusted(-tolerance, -tolerance, tolerance, tolerance);
        for (const QRectF& r : p.labelRects())
            if (!page.contains(r)) {
                a.fail(QStringLiteral("a label at (%1, %2) mm lies off the page")
                           .arg(r.x() / kPointsPerMm, 0, 'f', 1)
                           .arg(r.y() / kPointsPerMm, 0, 'f', 1));
                break;
            }
    }
    t.error = a.error();
    return t;
}

QString logName(const RawTemplate& t) {
    const Product& p = t.product;
    const QString name = p.brand.isEmpty() && p.part.isEmpty() ? QStringLiteral("a template") : p.name();
    return t.source + QStringLiteral(": ") + name;
}

// Reads every <Template> of one file into `out`; a file that is not one, or breaks off, gives a log line.
void readTemplates(const QByteArray& bytes, const QHash<QString, QSizeF>& paperSizes, const QString& source,
                   QList<RawTemplate>& out, QStringList& log) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement()) {
        log.append(source + QStringLiteral(": not XML: ") + xml.errorString());
        return;
    }
    if (xml.name() != QLatin1StringView("Glabels-templates")) {
        log.append(source + QStringLiteral(": not a template file: the root is ") + quoted(xml.name()));
        return;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1StringView("Template")) {
            xml.skipCurrentElement();
            continue;
        }
        RawTemplate t = readTemplate(xml, paperSizes, source);
        if (xml.hasError())
            break; // the template broke off: only what came before it is whole
        out.append(std::move(t));
    }
    if (xml.hasError())
        log.append(source + QStringLiteral(": line %1: ").arg(xml.lineNumber()) + xml.errorString() +
                   QStringLiteral(", the rest of the file is not read"));
}

// Follows every "equiv" to the template that has the geometry, and returns the usable products in order.
// Cycles and references to nothing end with a log line; each template is visited a bounded number of times.
QList<Product> resolve(QList<RawTemplate>& raws, QSet<QString>& names, QStringList& log) {
    QHash<QString, qsizetype> byKey; // the first template of each name, as the one that is kept
    for (qsizetype i = 0; i < raws.size(); ++i)
        insertNew(byKey, keyOf(raws[i].product.brand, raws[i].product.part), i);

    enum class State { Unseen, OnPath, Done };
    QList<State> state(raws.size(), State::Unseen);
    QList<qsizetype> root(raws.size(), -1); // the template holding the geometry, when resolved
    for (qsizetype i = 0; i < raws.size(); ++i) {
        QList<qsizetype> path;
        qsizetype at = i;
        QString why;         // why the chain from i has no geometry
        bool whyHere = true; // the reason lies with the last template of the path, not one resolved before
        while (true) {
            if (state[at] == State::Done) {
                if (root[at] < 0) {
                    why = raws[at].error;
                    whyHere = false;
                }
                break;
            }
            if (state[at] == State::OnPath) {
                why = QStringLiteral("the equiv chain loops back to ") + raws[at].product.name();
                break;
            }
            state[at] = State::OnPath;
            path.append(at);
            const RawTemplate& t = raws[at];
            if (!t.ok()) {
                why = t.error;
                break;
            }
            if (t.equiv.isEmpty()) {
                root[at] = at;
                break;
            }
            const auto next = byKey.constFind(keyOf(t.product.brand, t.equiv));
            if (next == byKey.cend()) {
                why = QStringLiteral("equiv ") + quoted(t.equiv) + QStringLiteral(" is not found");
                break;
            }
            at = *next;
        }
        const qsizetype found = why.isEmpty() ? root[at] : -1;
        for (const qsizetype k : path) {
            state[k] = State::Done;
            root[k] = found;
            if (found < 0 && raws[k].ok())
                raws[k].error =
                    k == path.last() && whyHere
                        ? why
                        : QStringLiteral("equiv ") + quoted(raws[k].equiv) + QStringLiteral(": ") + why;
        }
    }

    QList<Product> products;
    for (qsizetype i = 0; i < raws.size(); ++i) {
        RawTemplate& t = raws[i];
        if (root[i] < 0) {
            log.append(logName(t) + QStringLiteral(": ") + t.error);
            continue;
        }
        const QString name = keyOf(t.product.brand, t.product.part);
        if (names.contains(name)) {
            log.append(logName(t) + QStringLiteral(": the name is taken by an earlier product"));
            continue;
        }
        names.insert(name);
        Product p = raws[root[i]].product;
        if (root[i] != i) {
            p.brand = t.product.brand;
            p.part = t.product.part;
            if (!t.product.description.isEmpty())
                p.description = t.product.description;
        }
        products.append(std::move(p));
    }
    return products;
}

Product sheet(const QString& part, const QString& description, double width, double height,
              const Layout& mm) {
    Product p;
    p.brand = QStringLiteral("A4 ラベル");
    p.part = part;
    p.description = description;
    p.paperId = QStringLiteral("A4");
    p.page = QSizeF(210 * kPointsPerMm, 297 * kPointsPerMm);
    p.shape = Shape::Rectangle;
    p.label = QSizeF(width * kPointsPerMm, height * kPointsPerMm);
    p.layouts = {Layout{mm.nx, mm.ny, mm.x0 * kPointsPerMm, mm.y0 * kPointsPerMm, mm.dx * kPointsPerMm,
                        mm.dy * kPointsPerMm}};
    p.builtIn = true;
    return p;
}

Product tape(int widthMm) {
    Product p;
    p.brand = QStringLiteral("テープ");
    p.part = QStringLiteral("%1 mm").arg(widthMm);
    p.description = QStringLiteral("連続テープ %1 mm 幅").arg(widthMm);
    p.paperId = otherPaperId();
    p.page = QSizeF(widthMm * kPointsPerMm, 0);
    p.shape = Shape::Tape;
    p.label = QSizeF(widthMm * kPointsPerMm, 0);
    p.layouts = {Layout{}};
    p.builtIn = true;
    return p;
}

} // namespace

QString Product::name() const {
    return brand + QLatin1Char(' ') + part;
}

int Product::labelsPerSheet() const {
    int n = 0;
    for (const Layout& l : layouts)
        n += l.nx * l.ny;
    return n;
}

QList<QRectF> Product::labelRects() const {
    struct Origin {
        double x, y;
        double qx, qy; // rounded to a thousandth of a point, so that rows of different layouts sort as one
    };
    QList<Origin> origins;
    origins.reserve(labelsPerSheet());
    for (const Layout& l : layouts)
        for (int iy = 0; iy < l.ny; ++iy)
            for (int ix = 0; ix < l.nx; ++ix) {
                const double x = l.x0 + ix * l.dx, y = l.y0 + iy * l.dy;
                origins.append({x, y, std::round(x * 1000), std::round(y * 1000)});
            }
    std::stable_sort(origins.begin(), origins.end(), [](const Origin& a, const Origin& b) {
        return a.qy != b.qy ? a.qy < b.qy : a.qx < b.qx;
    });
    QList<QRectF> rects;
    rects.reserve(origins.size());
    for (const Origin& o : origins)
        rects.append(QRectF(QPointF(o.x, o.y), label));
    return rects;
}

double lengthInPoints(QStringView text, bool* ok) {
    *ok = false;
    text = text.trimmed();
    qsizetype unitStart = text.size();
    while (unitStart > 0 && text[unitStart - 1].isLetter())
        --unitStart;
    const QStringView unit = text.mid(unitStart);
    double scale = 0;
    if (unit.isEmpty() || unit == QLatin1StringView("pt"))
        scale = 1;
    else if (unit == QLatin1StringView("in"))
        scale = kPointsPerInch;
    else if (unit == QLatin1StringView("mm"))
        scale = kPointsPerMm;
    else if (unit == QLatin1StringView("cm"))
        scale = 10 * kPointsPerMm;
    else if (unit == QLatin1StringView("pc"))
        scale = 12;
    else
        return 0;
    // Digits only, as gLabels reads them: "1,5" is no number.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool numberOk = false;
    const double v = c.toDouble(text.first(unitStart).trimmed(), &numberOk) * scale;
    if (!numberOk || !std::isfinite(v) || std::abs(v) > kMaxLength)
        return 0;
    *ok = true;
    return v;
}

QStringList defaultTemplateFolders() {
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and ignored, as gLib does.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return {systemTemplateFolder(), config + QStringLiteral("/libglabels/templates"),
            QDir::homePath() + QStringLiteral("/.glabels")};
}

QHash<QString, QSizeF> readPaperSizes(const QByteArray& bytes) {
    QHash<QString, QSizeF> sizes;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        return sizes;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1StringView("Paper-size")) {
            AttributeReader a(xml.attributes());
            const QString id = a.text(QLatin1StringView("id"));
            const QSizeF size(a.length(QLatin1StringView("width"), true),
                              a.length(QLatin1StringView("height"), true));
            if (!id.isEmpty() && a.error().isEmpty() && size.width() > 0 && size.height() > 0)
                insertNew(sizes, id, size);
        }
        xml.skipCurrentElement();
    }
    return sizes;
}

Catalogue readTemplateXml(const QByteArray& xml, const QHash<QString, QSizeF>& paperSizes,
                          const QString& sourceName) {
    Catalogue c;
    QList<RawTemplate> raws;
    readTemplates(xml, paperSizes, sourceName, raws, c.log);
    QSet<QString> names;
    c.products = resolve(raws, names, c.log);
    return c;
}

Catalogue readCatalogue(const QStringList& folders) {
    Catalogue c;
    c.products = builtInProducts();
    QSet<QString> names;
    for (const Product& p : std::as_const(c.products))
        names.insert(keyOf(p.brand, p.part));

    // Reads a file whole, or logs why not.
    const auto readFile = [&c](const QString& path) -> std::optional<QByteArray> {
        const QFileInfo info(path);
        if (info.size() > kMaxFileBytes) {
            c.log.append(path + QStringLiteral(": larger than %1 bytes, not read").arg(kMaxFileBytes));
            return std::nullopt;
        }
        textfile::ReadResult r = textfile::readBytes(path);
        if (!r) {
            c.log.append(path + QStringLiteral(": cannot be read: ") + r.errorString);
            return std::nullopt;
        }
        return std::move(r.text);
    };

    QHash<QString, QSizeF> paperSizes;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("paper-sizes.xml"));
        if (!QFileInfo(path).isFile())
            continue;
        if (const auto bytes = readFile(path)) {
            const QHash<QString, QSizeF> sizes = readPaperSizes(*bytes);
            for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
                insertNew(paperSizes, it.key(), it.value()); // the first folder's size wins
        }
    }
    const QHash<QString, QSizeF> known = knownPaperSizes();
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        insertNew(paperSizes, it.key(), it.value());

    QList<RawTemplate> raws;
    const QStringList patterns{QStringLiteral("*-templates.xml"), QStringLiteral("*.template")};
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(patterns, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(file);
            if (const auto bytes = readFile(path))
                readTemplates(*bytes, paperSizes, path, raws, c.log);
        }
    }
    c.products += resolve(raws, names, c.log);
    return c;
}

QList<Product> builtInProducts() {
    // The sheets have the sizes and margins of Hisago's A4 sheets as glabels-data gives them
    // (hisago-templates.xml): 12 labels as ELM008, 24 as ELM012, 44 as ELM022.
    return {
        tape(12),
        tape(18),
        tape(24),
        sheet(QStringLiteral("12面"), QStringLiteral("86.4 × 42.3 mm、2 列 × 6 段"), 86.4, 42.3,
              Layout{2, 6, 18.6, 21.2, 86.4, 42.3}),
        sheet(QStringLiteral("24面"), QStringLiteral("66 × 33.9 mm、3 列 × 8 段"), 66, 33.9,
              Layout{3, 8, 6, 12.9, 66, 33.9}),
        sheet(QStringLiteral("44面"), QStringLiteral("48.3 × 25.4 mm、4 列 × 11 段"), 48.3, 25.4,
              Layout{4, 11, 8.4, 8.8, 48.3, 25.4}),
    };
}

QList<Position> sheetPositions(const Product& product, int count, int startIndex) {
    const QList<QRectF> rects = product.labelRects();
    QList<Position> positions;
    if (rects.isEmpty() || count <= 0)
        return positions;
    positions.reserve(count);
    qsizetype at = std::clamp<qsizetype>(startIndex, 0, rects.size() - 1);
    int page = 0;
    for (int i = 0; i < count; ++i) {
        positions.append({page, rects[at]});
        if (++at == rects.size()) {
            at = 0;
            ++page;
        }
    }
    return positions;
}

} // namespace labels
