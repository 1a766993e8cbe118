// Labels laid out on a label product and painted: the same painting for the preview, the printer and the
// PDF. A label holds the Latin name in the codes' italics, the Japanese name and a memo, each line centred,
// shrunk to fit (the Latin name first, so it stays the largest), never below 6 pt, wrapped at a word when
// that is not enough; a label whose text still does not fit is reported, never cut.
// Lengths are in points; a painter is handed the device units per point.
#pragma once

#include "LabelRows.h"
#include "LabelTemplates.h"
#include "NameStyle.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace labels {

inline constexpr double kMinTextPoints = 6;
inline constexpr double kMaxTextPoints = 28;

struct LabelOptions {
    bool latin = true;
    bool japanese = true;
    QString memo; // a last line on every label, e.g. a date
    int copies = 1;
    int start = 0; // the first free label of the first sheet, from 0
};

// The fonts of a label: Latin in a family with a true italic face, Japanese in one with Japanese glyphs.
QFont latinFont(bool italic);
QFont japaneseFont();

class LabelSheet {
public:
    LabelSheet(const Product& product, const QList<LabelText>& texts, const LabelOptions& options);

    int pageCount() const { return pages_.size(); }
    // A page's size: the product's sheet, or for a tape the label's own length.
    QSizeF pageSize(int page) const { return pages_[page].size; }
    int labelCount() const { return labelCount_; }
    // The texts (indices into the texts given) whose labels do not hold them at the smallest size.
    const QList<int>& overflowing() const { return overflowing_; }
    // The labels of a page: where each lands and which text it holds.
    struct Placed {
        QRectF rect;
        int text;
    };
    const QList<Placed>& labelsOf(int page) const { return pages_[page].labels; }

    // Paints a page at `unitsPerPoint` device units per point (the device's dots per inch / 72), with the
    // page's top-left corner at the painter's origin. `outlines` draws each label's edge (the preview), and
    // frames in red those whose text does not fit.
    void paintPage(QPainter& painter, int page, double unitsPerPoint, bool outlines) const;

    // Every page to a paged device (a PDF writer or a printer set to full page), each page sized as its
    // labels. `jobPerPage` makes each page a job of its own: a printer keeps one page size for a whole job,
    // so tape labels of different lengths go one per job.
    bool paintAll(QPagedPaintDevice& device, bool jobPerPage = false) const;
    // Whether the pages differ in size (tape labels).
    bool pagesDiffer() const;

private:
    struct Piece {
        QString text;
        int font; // 0 Latin upright, 1 Latin italic, 2 Japanese
        double size, x;
    };
    struct Line {
        QList<Piece> pieces;
        double width = 0, ascent = 0, descent = 0;
    };
    struct Fitted {
        QList<Line> lines;
        double width = 0, height = 0;
        bool fits = true;
    };
    struct Page {
        QSizeF size;
        QList<Placed> labels;
    };

    Fitted fit(const LabelText& text, QSizeF box, bool unboundedWidth) const;
    QRectF textBox(const QRectF& label, bool* turned) const;
    int labelCountOnPages() const;

    Product product_;
    LabelOptions options_;
    QList<Fitted> fitted_;
    QList<Page> pages_;
    QList<int> overflowing_;
    int labelCount_ = 0;
};

} // namespace labels
