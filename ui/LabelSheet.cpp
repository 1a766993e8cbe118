#include "LabelSheet.h"

#include "Forms.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace labels {
namespace {

constexpr double kMm = 72 / 25.4;
// Sizes of the Japanese name and the memo beside the Latin name's.
constexpr double kJapaneseScale = 0.85;
constexpr double kMemoScale = 0.7;
// A line under the Latin name that had to shrink below this part of its share may wrap to grow back.
constexpr double kGrowBelow = 0.6;
// Between two lines, this part of the lower line's size.
constexpr double kLineGap = 0.15;
// A tape's label: margins at its ends and along its edges, and its least length.
constexpr double kTapeEnd = 4 * kMm;
constexpr double kTapeEdge = 1.5 * kMm;
constexpr double kTapeMinLength = 20 * kMm;

enum FontKind { kLatin = 0, kLatinItalic = 1, kJapanese = 2, kFontKinds = 3 };

// Text is measured once at this size on a device of high resolution; its widths scale with the size.
constexpr double kReferencePoints = 100;
// Text is painted in fonts of this size, scaled.
constexpr double kPaintPoints = 12;

QFont fontOf(int kind) {
    return kind == kJapanese ? japaneseFont() : latinFont(kind == kLatinItalic);
}

class Measure {
public:
    static Measure& instance() {
        static Measure m;
        return m;
    }
    // Width in points at the reference size: the sum of the characters' advances, each measured once, so
    // that laying out a thousand labels does not shape a thousand strings. Kerning only narrows a text, so
    // the sum never makes a text look narrower than it prints.
    double width(int kind, const QString& text) {
        std::vector<float>& advances = advances_[kind];
        double w = 0;
        for (const QChar c : text) {
            if (c.isSurrogate())
                return metrics_[kind].horizontalAdvance(text) * toPoints_;
            float& a = advances[c.unicode()];
            if (std::isnan(a))
                a = float(metrics_[kind].horizontalAdvance(QString(c)) * toPoints_);
            w += a;
        }
        return w;
    }
    double ascent(int kind) const { return metrics_[kind].ascent() * toPoints_; }
    double descent(int kind) const { return metrics_[kind].descent() * toPoints_; }

private:
    Measure() : device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
        // 1200 dots per inch: hinting rounds next to nothing there, so widths scale with the size as in a
        // PDF.
        constexpr double dpi = 1200;
        device_.setDotsPerMeterX(qRound(dpi / 0.0254));
        device_.setDotsPerMeterY(qRound(dpi / 0.0254));
        toPoints_ = 72 / double(device_.logicalDpiX());
        for (int kind = 0; kind < kFontKinds; ++kind) {
            QFont f = fontOf(kind);
            f.setPointSizeF(kReferencePoints);
            metrics_.append(QFontMetricsF(f, &device_));
            advances_[kind].assign(0x10000, std::numeric_limits<float>::quiet_NaN());
        }
    }
    QImage device_;
    double toPoints_ = 1;
    QList<QFontMetricsF> metrics_;
    std::array<std::vector<float>, kFontKinds> advances_;
};

// A word of a line: its styled parts, its width, and the width of the space before it, at the reference size.
struct Word {
    QList<std::pair<QString, int>> parts;
    double width = 0, space = 0;
    QString spaceText;
    int spaceFont = kLatin;
};

// A line to set: its words and how its size follows the Latin name's.
struct LineSpec {
    QList<Word> words;
    double scale = 1;
    int font = kLatin;                                         // for the line's height
    double shrinkTo = std::numeric_limits<double>::infinity(); // the size at which the line fills the width
    double grownTo =
        0; // a larger size chosen once the Latin name's size is settled, wrapping into spare height
};

double sizeFor(const LineSpec& line, double latinSize) {
    return std::max({kMinTextPoints, std::min(latinSize * line.scale, line.shrinkTo), line.grownTo});
}

// The width of the words on one line at the reference size.
double naturalWidth(const QList<Word>& words) {
    double w = 0;
    for (const Word& word : words)
        w += word.space + word.width;
    return w;
}

// The words of styled runs, each part measured in its face: italic runs in the Latin italic, the others in
// `uprightFont`.
QList<Word> wordsOf(const QList<StyledRun>& runs, int uprightFont = kLatin) {
    Measure& m = Measure::instance();
    QList<Word> words;
    Word current;
    bool inSpace = false;
    auto flush = [&] {
        if (!current.parts.isEmpty())
            words.append(current);
        current = Word();
    };
    for (const StyledRun& run : runs) {
        const int font = run.italic ? kLatinItalic : uprightFont;
        for (const QChar c : run.text) {
            if (c.isSpace()) {
                if (!inSpace)
                    flush();
                inSpace = true;
                current.spaceText += c;
                current.spaceFont = font;
                continue;
            }
            inSpace = false;
            if (current.parts.isEmpty() || current.parts.last().second != font)
                current.parts.append({QString(), font});
            current.parts.last().first += c;
        }
    }
    flush();
    for (Word& w : words) {
        for (const auto& [text, font] : w.parts)
            w.width += m.width(font, text);
        w.space = w.spaceText.isEmpty() ? 0 : m.width(w.spaceFont, w.spaceText);
    }
    // Spaces before the first word and after the last are not set.
    if (!words.isEmpty()) {
        words.first().space = 0;
        words.first().spaceText.clear();
    }
    return words;
}

// The words of a text set upright in one font: a Japanese name, a memo.
QList<Word> japaneseWords(const QString& text) {
    return wordsOf({{text, false}}, kJapanese);
}

// Breaks the words into lines no wider than `width` (or into one line when `width` is infinite) at the
// Latin size `latinSize`: `starts` gets the first word of each line, `widths` each line's width (both
// cleared first); false when a word alone is wider.
bool breakLines(const LineSpec& spec, double latinSize, double width, QList<int>* starts,
                QList<double>* widths) {
    starts->clear();
    widths->clear();
    const double k = sizeFor(spec, latinSize) / kReferencePoints;
    bool fits = true;
    double current = 0;
    for (int i = 0; i < spec.words.size(); ++i) {
        const Word& w = spec.words[i];
        const double grown = i == 0 ? w.width * k : current + (w.space + w.width) * k;
        if (i == 0 || grown > width) {
            starts->append(i);
            widths->append(0);
            current = w.width * k;
        } else {
            current = grown;
        }
        widths->last() = current;
        if (w.width * k > width)
            fits = false;
    }
    return fits;
}

} // namespace

QFont latinFont(bool italic) {
    // A serif with a true italic face, as botanical labels set names; never a slanted upright.
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("Times New Roman")});
    f.setStyleHint(QFont::Serif);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont japaneseFont() {
    QFont f = forms::font(12);
    f.setBold(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

LabelSheet::LabelSheet(const Product& product, const QList<LabelText>& texts, const LabelOptions& options)
    : product_(product), options_(options) {
    options_.copies = std::clamp(options_.copies, 1, 99);
    const bool tape = product.shape == Shape::Tape;
    QSizeF box;
    if (tape) {
        box = QSizeF(0, product.label.width() - 2 * kTapeEdge);
    } else if (!product.layouts.isEmpty()) {
        box = textBox(QRectF(QPointF(), product.label), nullptr).size();
    }
    fitted_.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        fitted_.append(fit(texts[i], box, tape));
        if (!fitted_.last().fits)
            overflowing_.append(i);
    }
    labelCount_ = int(texts.size()) * options_.copies;
    if (tape) {
        for (int i = 0; i < labelCount_; ++i) {
            const Fitted& f = fitted_[i / options_.copies];
            const QSizeF size(std::max(kTapeMinLength, f.width + 2 * kTapeEnd), product.label.width());
            pages_.append({size, {{QRectF(QPointF(), size), i / options_.copies}}});
        }
        return;
    }
    for (const Position& p : sheetPositions(product, labelCount_, options_.start)) {
        while (pages_.size() <= p.page)
            pages_.append({product.page, {}});
        // The labels in order hold the texts in order, each `copies` times.
        const int n = labelCountOnPages();
        pages_[p.page].labels.append({p.rect, n / options_.copies});
    }
}

bool LabelSheet::pagesDiffer() const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [&](const Page& p) { return p.size != pages_.first().size; });
}

int LabelSheet::labelCountOnPages() const {
    int n = 0;
    for (const Page& page : pages_)
        n += int(page.labels.size());
    return n;
}

QRectF LabelSheet::textBox(const QRectF& label, bool* turned) const {
    QRectF box = label;
    switch (product_.shape) {
    case Shape::Round:
    case Shape::Ellipse: {
        // The largest rectangle of the label's proportions inside the ellipse.
        const QSizeF inner = label.size() / std::sqrt(2.0);
        box = QRectF(QPointF(), inner);
        box.moveCenter(label.center());
        const double m = 1 * kMm;
        box.adjust(m, m, -m, -m);
        break;
    }
    case Shape::Tape:
        box.adjust(kTapeEnd, kTapeEdge, -kTapeEnd, -kTapeEdge);
        break;
    case Shape::Rectangle: {
        const double side = std::min(label.width(), label.height());
        const double m = std::clamp(0.06 * side, 1.5 * kMm, 4 * kMm) +
                         std::min(product_.cornerRadius, side / 2) * (1 - 1 / std::sqrt(2.0));
        box.adjust(m, m, -m, -m);
        break;
    }
    }
    if (box.width() <= 0 || box.height() <= 0)
        box = QRectF(label.center(), QSizeF(0, 0));
    // Text on a tall, narrow label runs along it.
    const bool turn = product_.shape != Shape::Tape && box.height() > box.width() * 1.25;
    if (turned)
        *turned = turn;
    if (turn) {
        const QPointF c = box.center();
        box = QRectF(QPointF(), box.size().transposed());
        box.moveCenter(c);
    }
    return box;
}

LabelSheet::Fitted LabelSheet::fit(const LabelText& text, QSizeF box, bool unboundedWidth) const {
    Measure& m = Measure::instance();
    QList<LineSpec> specs;
    if (options_.latin && !text.latin.trimmed().isEmpty())
        specs.append({wordsOf(text.genusOnly ? QList<StyledRun>{{text.latin.trimmed(), true}}
                                             : styleLatinName(text.latin.trimmed())),
                      1, kLatin});
    if (options_.japanese && !text.japanese.trimmed().isEmpty())
        specs.append({japaneseWords(text.japanese.trimmed()), kJapaneseScale, kJapanese});
    if (!options_.memo.trimmed().isEmpty())
        specs.append({japaneseWords(options_.memo.trimmed()), kMemoScale, kJapanese});
    Fitted result;
    if (specs.isEmpty())
        return result;
    const double width = unboundedWidth ? std::numeric_limits<double>::infinity() : box.width();
    // The lines under the Latin name shrink on their own to fit the width, and wrap at the smallest size,
    // so that a long Japanese name does not make the Latin one smaller.
    for (int s = 1; s < specs.size(); ++s) {
        const double natural = naturalWidth(specs[s].words);
        if (natural > 0 && std::isfinite(width))
            specs[s].shrinkTo = width / natural * kReferencePoints;
    }

    // The block's height at a Latin size, its lines broken at `width` when wrapping, else on one line each.
    // The search below lays the block out many times: the line buffers are kept from one try to the next.
    QList<int> lines;
    QList<double> lineWidths;
    auto layout = [&](double size, bool wrap, QList<QList<int>>* breaks, QList<QList<double>>* widths) {
        double height = 0;
        bool fits = true;
        for (int s = 0; s < specs.size(); ++s) {
            // Only the Latin name waits for the wrapping pass; the lines under it wrap where they must.
            const bool wrapLine = wrap || s > 0;
            fits = breakLines(specs[s], size, wrapLine ? width : std::numeric_limits<double>::infinity(),
                              &lines, &lineWidths) &&
                   fits;
            const double z = sizeFor(specs[s], size);
            const double lineHeight =
                (m.ascent(specs[s].font) + m.descent(specs[s].font)) * z / kReferencePoints;
            // A gap before every line but the block's first, of that line's size.
            height += lines.size() * lineHeight + (lines.size() - 1 + (s > 0 ? 1 : 0)) * kLineGap * z;
            for (double w : lineWidths)
                fits = fits && w <= width;
            if (breaks) {
                breaks->append(lines);
                widths->append(lineWidths);
            }
        }
        return std::pair{fits && height <= box.height(), height};
    };
    // The largest size that fits, on one line each, or else wrapped; the smallest size when none does.
    double size = kMinTextPoints;
    bool wrap = false;
    bool found = false;
    for (const bool w : {false, true}) {
        if (!layout(kMinTextPoints, w, nullptr, nullptr).first)
            continue;
        double low = kMinTextPoints, high = kMaxTextPoints;
        if (layout(high, w, nullptr, nullptr).first)
            low = high;
        for (int i = 0; i < 24 && high - low > 0.05; ++i) {
            const double mid = (low + high) / 2;
            (layout(mid, w, nullptr, nullptr).first ? low : high) = mid;
        }
        size = low;
        wrap = w;
        found = true;
        break;
    }
    if (!found)
        wrap = !unboundedWidth;
    // The Latin name's size settled, a line under it that had to shrink far to the width grows back towards
    // its share of that size, wrapping at words, as far as the label's spare height allows.
    if (found && !unboundedWidth)
        for (int s = 1; s < specs.size(); ++s) {
            LineSpec& spec = specs[s];
            double low = sizeFor(spec, size);
            double high = size * spec.scale;
            // A line that kept most of its share stays on one line: "アシアンテラ／オクレアータ" on two
            // lines reads worse than a little smaller on one.
            if (low >= kGrowBelow * high)
                continue;
            for (int i = 0; i < 16 && high - low > 0.05; ++i) {
                spec.grownTo = (low + high) / 2;
                (layout(size, wrap, nullptr, nullptr).first ? low : high) = spec.grownTo;
            }
            spec.grownTo = low;
        }
    result.fits = found;
    QList<QList<int>> breaks;
    QList<QList<double>> widths;
    result.height = layout(size, wrap, &breaks, &widths).second;
    for (int s = 0; s < specs.size(); ++s) {
        const LineSpec& spec = specs[s];
        const double z = sizeFor(spec, size);
        const double k = z / kReferencePoints;
        for (int l = 0; l < breaks[s].size(); ++l) {
            Line line;
            line.width = widths[s][l];
            line.ascent = m.ascent(spec.font) * k;
            line.descent = m.descent(spec.font) * k;
            double x = 0;
            bool first = true;
            // Text of one font in a row is one piece, drawn at once: fewer, longer runs for the PDF.
            auto add = [&](const QString& text, int font, double width) {
                if (!line.pieces.isEmpty() && line.pieces.last().font == font)
                    line.pieces.last().text += text;
                else
                    line.pieces.append({text, font, z, x});
                x += width;
            };
            const int end = l + 1 < breaks[s].size() ? breaks[s][l + 1] : int(spec.words.size());
            for (int i = breaks[s][l]; i < end; ++i) {
                const Word& w = spec.words[i];
                if (!first)
                    add(w.spaceText, w.spaceFont, w.space * k);
                first = false;
                for (const auto& [part, font] : w.parts)
                    add(part, font, m.width(font, part) * k);
            }
            result.width = std::max(result.width, line.width);
            result.lines.append(line);
        }
    }
    return result;
}

void LabelSheet::paintPage(QPainter& painter, int page, double unitsPerPoint, bool outlines) const {
    if (page < 0 || page >= pages_.size())
        return;
    const double k = unitsPerPoint;
    // One size of each font, scaled by the painter to each piece's size: a font at a new size costs Qt a
    // font engine of its own, and every label has its own size.
    QFont fonts[kFontKinds];
    for (int kind = 0; kind < kFontKinds; ++kind) {
        fonts[kind] = fontOf(kind);
        fonts[kind].setPointSizeF(kPaintPoints);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Placed& label : pages_[page].labels) {
        const Fitted& f = fitted_[label.text];
        const QRectF edge(label.rect.topLeft() * k, label.rect.size() * k);
        // Edges and red frames belong to the preview only: on paper they would print over the labels.
        if (outlines) {
            painter.save();
            painter.setBrush(Qt::NoBrush);
            painter.setPen(f.fits ? QPen(QColor(160, 160, 160), 0)
                                  : QPen(QColor(220, 0, 0), std::max(1.0, 0.8 * k)));
            if (product_.shape == Shape::Round || product_.shape == Shape::Ellipse)
                painter.drawEllipse(edge);
            else
                painter.drawRoundedRect(edge, product_.cornerRadius * k, product_.cornerRadius * k);
            painter.restore();
        }
        bool turned = false;
        const QRectF box = textBox(label.rect, &turned);
        painter.save();
        painter.translate(box.center() * k);
        if (turned)
            painter.rotate(-90);
        painter.setPen(Qt::black);
        double y = -f.height / 2;
        bool firstLine = true;
        for (const Line& line : f.lines) {
            if (!firstLine && !line.pieces.isEmpty())
                y += kLineGap * line.pieces.first().size;
            firstLine = false;
            const double baseline = y + line.ascent;
            const double x0 = -line.width / 2;
            for (const Piece& piece : line.pieces) {
                const QTransform at = painter.transform();
                painter.translate((x0 + piece.x) * k, baseline * k);
                painter.scale(piece.size / kPaintPoints, piece.size / kPaintPoints);
                painter.setFont(fonts[piece.font]);
                painter.drawText(QPointF(0, 0), piece.text);
                painter.setTransform(at);
            }
            y = baseline + line.descent;
        }
        painter.restore();
    }
}

bool LabelSheet::paintAll(QPagedPaintDevice& device, bool jobPerPage) const {
    QPainter painter;
    for (int page = 0; page < pages_.size(); ++page) {
        const QPageSize size(pages_[page].size, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!device.setPageLayout(
                QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point)))
            device.setPageSize(size);
        if (page == 0 || jobPerPage) {
            if (!painter.begin(&device))
                return false;
        } else if (!device.newPage()) {
            return false;
        }
        paintPage(painter, page, device.logicalDpiX() / 72.0, false);
        if (jobPerPage && !painter.end())
            return false;
    }
    return jobPerPage || pages_.isEmpty() || painter.end();
}

} // namespace labels
