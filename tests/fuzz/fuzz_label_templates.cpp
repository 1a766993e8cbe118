// The label-template reader: paper sizes from the key, templates from the rest, and where the labels of each
// product it reads land.
#include "FuzzInput.h"
#include "LabelTemplates.h"

#include <algorithm>
#include <cmath>

namespace {

bool finite(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

bool positive(const QSizeF& s) {
    return std::isfinite(s.width()) && std::isfinite(s.height()) && s.width() > 0 && s.height() > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Parts parts = fuzz::splitKey(data, size);
    QHash<QString, QSizeF> paper = labels::readPaperSizes(parts.key.toByteArray());
    for (auto it = paper.cbegin(); it != paper.cend(); ++it)
        fuzz::check(!it.key().isEmpty() && positive(it.value()));
    if (!paper.contains(QStringLiteral("A4")))
        paper.insert(QStringLiteral("A4"), QSizeF(595.28, 841.89));

    const QString source = QStringLiteral("fuzz.xml");
    const labels::Catalogue c = labels::readTemplateXml(parts.rest.toByteArray(), paper, source);
    for (const QString& line : c.log)
        fuzz::check(line.startsWith(source + QStringLiteral(": ")));

    // A count and a start from the input's size, so that both vary over a run.
    const int count = int(size % 40);
    const int start = int(size / 40 % 50) - 5;
    for (const labels::Product& p : c.products) {
        fuzz::check(!p.brand.isEmpty() && !p.part.isEmpty() && !p.builtIn);
        fuzz::check(positive(p.page) && positive(p.label));
        const int perSheet = p.labelsPerSheet();
        fuzz::check(perSheet >= 1 && perSheet <= labels::kMaxLabelsPerSheet);
        const QList<QRectF> rects = p.labelRects();
        fuzz::check(rects.size() == perSheet);
        const double t = labels::kPageTolerance;
        const QRectF page = QRectF(QPointF(0, 0), p.page).adjusted(-t, -t, t, t);
        for (const QRectF& r : rects)
            fuzz::check(finite(r) && page.contains(r));

        const QList<labels::Position> positions = labels::sheetPositions(p, count, start);
        fuzz::check(positions.size() == count);
        const int first = std::clamp(start, 0, perSheet - 1);
        for (int i = 0; i < count; ++i) {
            fuzz::check(positions[i].page == (first + i) / perSheet);
            fuzz::check(positions[i].rect == rects[(first + i) % perSheet]);
        }
    }
    return 0;
}
