// The label products the print window offers, and where each label of one lands on the paper.
//
// Besides the program's own products (continuous tapes and three A4 sheets), products come from gLabels'
// template database: the XML files glabels-data installs and the user's own templates, in gLabels' format.
// That format is read as gLabels reads it, as far as the program can print: rectangular, round and elliptic
// labels; any other shape (CD labels, paths) is skipped. Nothing a file holds makes the reader fail as a
// whole: a template it cannot use is skipped with one line in the log, and the rest is still read.
// Every length is in points (1/72 in), the origin at the top left of the page.
#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace labels {

// No real sheet holds more labels; a template that claims more is skipped rather than laid out.
inline constexpr int kMaxLabelsPerSheet = 1000;
// Longer lengths (about 350 m) are refused, so that every computed position stays finite.
inline constexpr double kMaxLength = 1e6;
// How far a label may reach past the page: no more than the margin printers cannot print on anyway. A few
// real templates are off by that much; those that are off by more are wrong and skipped.
inline constexpr double kPageTolerance = 5 * 72 / 25.4;
// Template files larger than this are skipped unread: the largest of glabels-data is under 1 MiB.
inline constexpr qint64 kMaxFileBytes = qint64(16) << 20;

enum class Shape { Rectangle, Round, Ellipse, Tape };

// A grid of labels: nx across and ny down, the first at (x0, y0), the next ones dx to the right and dy down.
struct Layout {
    int nx = 1, ny = 1;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;

    bool operator==(const Layout&) const = default;
};

struct Product {
    QString brand, part, description; // "Avery", "L7160", "Address Labels"
    QString paperId;                  // "A4", "US-Letter", or "other" for a size of its own
    QSizeF page;                      // for a tape: the tape's width, height 0 (the text sets the length)
    Shape shape = Shape::Rectangle;
    QSizeF label;            // a round label: 2r × 2r; a tape: the tape's width × 0
    double cornerRadius = 0; // rectangles
    double waste = 0;        // how far printing may run past the label's edge (the larger of x and y)
    QList<Layout> layouts;
    bool builtIn = false;

    // "Avery L7160": what the user picks and what the settings store.
    QString name() const;
    int labelsPerSheet() const;
    // The labels of one sheet in the order gLabels numbers them: by y, then by x, over all layouts.
    QList<QRectF> labelRects() const;
};

struct Catalogue {
    QList<Product> products;
    QStringList log; // one line for each template or file that was skipped, naming it and saying why
};

// Where gLabels keeps templates: the system's folder, then the user's (XDG config, then the old ~/.glabels).
QStringList defaultTemplateFolders();

// The built-in products, then those of every "*-templates.xml" and "*.template" file of each folder, in the
// folders' order and by file name within one. Paper sizes come from the folders' "paper-sizes.xml" (A4 and
// US Letter are known without one). An "equiv" may name a part of another file. Of products with the same
// name (brand and part, ignoring case) the first is kept and the others are logged.
Catalogue readCatalogue(const QStringList& folders);

// The products of one template file's text; `sourceName` names the file in the log. An "equiv" must name a
// part of the same file.
Catalogue readTemplateXml(const QByteArray& xml, const QHash<QString, QSizeF>& paperSizes,
                          const QString& sourceName);

// Paper sizes by id from the text of gLabels' paper-sizes.xml. Entries it cannot read are left out.
QHash<QString, QSizeF> readPaperSizes(const QByteArray& xml);

// Tapes of 12, 18 and 24 mm, and A4 sheets of 12, 24 and 44 rectangular labels.
QList<Product> builtInProducts();

// A length as gLabels writes it: a number and a unit of pt, in, mm, cm or pc, none meaning pt ("2.5in",
// "12 mm", "72"). Sets *ok to false (and returns 0) for anything else, for NaN, infinities and lengths past
// kMaxLength.
double lengthInPoints(QStringView text, bool* ok);

struct Position {
    int page = 0; // 0-based sheet, or piece of tape
    QRectF rect;

    bool operator==(const Position&) const = default;
};

// Where each of `count` labels lands: from label `startIndex` (0-based, in label order) of the first sheet
// on, then on whole further sheets. A start past the sheet's last label starts at its last one. Each label of
// a tape is a piece of its own. The result holds `count` positions (none for a product without labels); the
// caller bounds the count.
QList<Position> sheetPositions(const Product& product, int count, int startIndex);

} // namespace labels
