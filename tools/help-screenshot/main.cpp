// Draws the instant-help picture: the real main window on the shipped lists, its search history dropped down,
// with a caption and a red arrow for each control. Positions come from the live widgets, so the picture
// follows the layout.
// The labels go where they cover no other control and no row number, and each arrow stops on the border of
// what it explains. LAYOUT.txt receives the geometry for the tests.
// The picture is drawn twice from the same layout: OUTPUT.png, and OUTPUT@2x.png with the window painted at
// twice the pixels for HiDPI screens.
// Usage: veradex-help-screenshot DATA_DIR OUTPUT.png [LAYOUT.txt]
#include "ConsoleDialogs.h"
#include "Forms.h"
#include "ListGrid.h"
#include "Picture.h"
#include "RadioGroup.h"
#include "Sjis.h"
#include "Uopen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr QSize kPicture{801, 447};

struct Note {
    QString caption;
    QRect target;    // in window coordinates
    QPoint offset;   // preferred label centre relative to the target's centre, in picture pixels
    QRect over = {}; // the control the label may stand on, when it explains a part of it
};

// A placed note, in picture coordinates.
struct Placed {
    QString caption;
    QRectF box, target, over;
    QPointF start, tip;
    double cost = 0; // how far from its preferred spot, and what its arrow crosses
};

struct Control {
    QString name;
    QRectF rect; // in picture coordinates
};

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            return false;
    return true;
}

QFont noteFont() {
    return forms::font(11);
}

// Long captions are broken into lines to fit the narrow margins.
QSizeF boxSize(const QString& caption) {
    const QSize text =
        QFontMetrics(noteFont()).boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, caption).size();
    return {qreal(text.width() + 8), qreal(text.height() + 2)};
}

// Where the line from `from` to the centre of `rect` (which `from` lies outside) crosses its border.
QPointF edgePoint(const QRectF& rect, QPointF from) {
    const QPointF c = rect.center();
    const QPointF d = from - c;
    const double tx = d.x() ? (rect.width() / 2) / std::abs(d.x()) : 1e9;
    const double ty = d.y() ? (rect.height() / 2) / std::abs(d.y()) : 1e9;
    return c + d * std::min({tx, ty, 1.0});
}

// Whether the segment from a to b passes through the rectangle (Liang and Barsky's clipping).
bool segmentHits(QPointF a, QPointF b, const QRectF& rect) {
    const QPointF d = b - a;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                         rect.bottom() - a.y()};
    double from = 0, to = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    return from <= to;
}

bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d) {
    const auto side = [](QPointF p, QPointF q, QPointF r) {
        return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The arrow runs from the border of the label box towards the target and stops on the target's border, so
// it never ends on the target's caption or contents.
Placed arrowFor(const QString& caption, QSizeF size, QPointF centre, const QRectF& target,
                const QRectF& over) {
    Placed n{caption, QRectF(QPointF(), size), target, over, {}, {}};
    n.box.moveCenter(centre);
    n.tip = edgePoint(target, centre);
    n.start = edgePoint(n.box, n.tip);
    return n;
}

// The candidate spots' offsets from the preferred spot, on a grid of 2 pixels, nearest first; sorted once, as
// the fitting below places every label many times.
const std::vector<std::pair<double, QPoint>>& candidateOffsets() {
    static const std::vector<std::pair<double, QPoint>> offsets = [] {
        std::vector<std::pair<double, QPoint>> all;
        for (int y = -kPicture.height(); y <= kPicture.height(); y += 2)
            for (int x = -kPicture.width(); x <= kPicture.width(); x += 2)
                all.emplace_back(std::hypot(x, y), QPoint(x, y));
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return all;
    }();
    return offsets;
}

// The spot nearest the preferred one where the label stays in the picture, covers no control but the one it
// explains, no row number and no other label, and its arrow crosses no other label or arrow. An arrow that
// runs over other controls is allowed but costs as much as a long way round.
std::optional<Placed> place(const Note& note, const std::function<QRectF(QRectF)>& map,
                            const QList<Control>& controls, const QRectF& rowNumbers,
                            const QList<Placed>& placed) {
    const QRectF target = map(QRectF(note.target));
    const QRectF over = note.over.isNull() ? QRectF() : map(QRectF(note.over));
    const QPointF preferred = target.center() + note.offset;
    const QSizeF size = boxSize(note.caption); // measured once: the text layout costs more than the tests
    const QPoint grid(qRound(preferred.x()) & ~1, qRound(preferred.y()) & ~1);
    const QRectF bounds(QPointF(0, 0), QSizeF(kPicture));
    // Candidates nearest the preferred spot first, so the search can stop once none can be cheaper.
    std::optional<Placed> best;
    double bestCost = 1e18;
    for (const auto& [distance, offset] : candidateOffsets()) {
        if (distance + 3 * std::max(0.0, distance - 100) >= bestCost)
            break;
        const QPointF centre(grid + offset);
        if (!bounds.contains(centre))
            continue;
        const Placed n = arrowFor(note.caption, size, centre, target, over);
        const QRectF margin = n.box.adjusted(-1, -1, 1, 1);
        if (!bounds.contains(n.box) || margin.intersects(target) || margin.intersects(rowNumbers))
            continue;
        if (std::hypot(n.tip.x() - n.start.x(), n.tip.y() - n.start.y()) < 10)
            continue;
        const auto covers = [&](const Control& c) {
            return c.rect != target && c.rect != over && margin.intersects(c.rect);
        };
        if (std::any_of(controls.begin(), controls.end(), covers))
            continue;
        const auto clashes = [&](const Placed& o) {
            return margin.intersects(o.box.adjusted(-2, -2, 2, 2)) || segmentHits(n.start, n.tip, o.box) ||
                   segmentHits(o.start, o.tip, margin) || segmentsCross(n.start, n.tip, o.start, o.tip);
        };
        if (std::any_of(placed.begin(), placed.end(), clashes))
            continue;
        // A label far from its control makes a long arrow across the window: beyond 100 pixels the distance
        // costs four times as much.
        double cost = distance + 3 * std::max(0.0, distance - 100);
        for (const Control& c : controls)
            if (c.rect != target && c.rect != over && !c.rect.contains(n.tip) &&
                segmentHits(n.start, n.tip, c.rect))
                cost += 60;
        if (cost < bestCost) {
            best = n;
            best->cost = bestCost = cost;
        }
    }
    return best;
}

// A label box with the caption, and an arrow from the box's edge to the target's border.
void drawNote(QPainter& p, const Placed& n) {
    p.setFont(noteFont());
    const QPointF d = n.tip - n.start;
    const QPointF dir = d / std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF shaft = n.tip - dir * 4;
    p.setPen(QPen(QColor(220, 0, 0), 1.6));
    p.drawLine(n.start, shaft);
    const QPointF normal(-dir.y(), dir.x());
    QPainterPath head;
    head.moveTo(n.tip);
    head.lineTo(n.tip - dir * 8 + normal * 3.5);
    head.lineTo(n.tip - dir * 8 - normal * 3.5);
    head.closeSubpath();
    p.fillPath(head, QColor(220, 0, 0));

    p.setPen(QPen(QColor(220, 0, 0), 1));
    p.setBrush(QColor(255, 255, 215, 235));
    p.drawRoundedRect(n.box, 3, 3);
    p.setPen(forms::kNavy);
    p.drawText(n.box, Qt::AlignCenter, n.caption);
}

QString rectText(const QRectF& r) {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// The geometry of the picture, one item a line, for the tests to check the picture against.
bool writeLayout(const QString& path, const QRectF& window, const QList<Control>& controls,
                 const QRectF& rowNumbers, const QList<Placed>& notes) {
    QString text = QStringLiteral("picture %1 %2\nwindow %3\nrownumbers %4\n")
                       .arg(kPicture.width())
                       .arg(kPicture.height())
                       .arg(rectText(window), rectText(rowNumbers));
    for (const Control& c : controls)
        text += QStringLiteral("control %1 %2\n").arg(rectText(c.rect), c.name);
    for (const Placed& n : notes)
        text += QStringLiteral("note %1 | %2 | %3 %4 | %5 | %6\n")
                    .arg(rectText(n.box), rectText(n.target))
                    .arg(n.tip.x(), 0, 'f', 1)
                    .arg(n.tip.y(), 0, 'f', 1)
                    .arg(n.over.isNull() ? QStringLiteral("-") : rectText(n.over),
                         QString(n.caption).replace(u'\n', u' '));
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// The widget painted at `ratio` device pixels per pixel, its pictures at their own ratio, as on such a
// screen.
QImage paintAt(QWidget* widget, qreal ratio) {
    for (Picture* picture : widget->findChildren<Picture*>())
        if (!picture->resource().isEmpty())
            picture->setPixmap(Picture::pictureFor(picture->resource(), ratio));
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

// The picture at `ratio`: the window with its search history dropped down, scaled into `shown`, and the
// notes.
QImage composePicture(qreal ratio, const QImage& window, const QImage& history, QPoint historyAt,
                      const QRectF& shown, const QList<Placed>& notes) {
    QImage picture(kPicture * ratio, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(forms::kWindowColor);
    QImage shot = window;
    {
        QPainter p(&shot);
        p.drawImage(historyAt, history);
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shown, shot);
    p.setPen(QPen(QColor(120, 120, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shown.adjusted(0.5, 0.5, -0.5, -0.5));
    for (const Placed& n : notes)
        drawNote(p, n);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT.png [LAYOUT.txt]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    const QString data = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    const QString layout =
        argc == 4 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[3])) : QString();

    // A working copy of the shipped lists with a search history to drop down.
    QTemporaryDir work;
    if (!copyFolder(data + QStringLiteral("/リストデータ"), work.filePath(QStringLiteral("リストデータ")))) {
        std::fprintf(stderr, "cannot copy the lists of %s\n", argv[1]);
        return 1;
    }
    QFile history(work.filePath(QStringLiteral("Initial.txt")));
    history.open(QIODevice::WriteOnly);
    const QStringList entries{"labiata",        "Paph.",          "カトレア",
                              "シンビジューム", "デンドロビウム", "ファレノプシス"};
    QByteArray text = QByteArray::number(entries.size()) + "\r\n";
    for (const QString& e : entries)
        text += sjis::constant(e) + "\r\n";
    history.write(text);
    history.close();
    QDir::setCurrent(work.path());

    ConsoleDialogs dialogs;
    Dialogs::install(&dialogs);
    TOpen w;
    w.show();
    QApplication::processEvents();
    const QImage shot = paintAt(&w, 1), shot2x = paintAt(&w, 2);

    // The drop-down list is a window of its own: draw it where it stands below the search box.
    w.ComboBox1->showPopup();
    QApplication::processEvents();
    QWidget* popup = w.ComboBox1->view()->window();
    const QPoint popupAt = w.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
    const QImage historyShot = paintAt(popup, 1), historyShot2x = paintAt(popup, 2);
    w.ComboBox1->hidePopup();

    auto rect = [&w](QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
    const QRect header(w.StringGrid1->horizontalHeader()->mapTo(&w, QPoint(0, 0)),
                       w.StringGrid1->horizontalHeader()->size());
    auto column = [&](int col) {
        const int x = header.left() + w.StringGrid1->columnViewportPosition(col);
        return QRect(x, header.top(), w.StringGrid1->columnWidth(col), header.height());
    };
    // A data row across the two name columns: right-clicking one deletes it.
    auto row = [&](int r) {
        QWidget* viewport = w.StringGrid1->viewport();
        const QPoint top = viewport->mapTo(&w, QPoint(0, w.StringGrid1->rowViewportPosition(r)));
        const QRect first = column(1);
        return QRect(first.left(), top.y(), first.width() + w.StringGrid1->columnWidth(2),
                     w.StringGrid1->rowHeight(r));
    };
    QRect editMenu = w.MainMenu1->actionGeometry(w.N3->menuAction());
    editMenu.translate(w.MainMenu1->mapTo(&w, QPoint(0, 0)));
    const QRect grid = rect(w.StringGrid1);
    const QRect slider = rect(w.StringGrid1->verticalScrollBar());

    // Preferred spots: the margins beside the side columns, free background elsewhere, the grid for its
    // parts. The placer moves a label to the nearest spot that covers nothing else.
    const QList<Note> notes{
        // The right-hand margin first: it is the most crowded.
        {"コピーテキスト\n末端に改行", rect(w.CBNewLine), {90, -10}},
        {"五十音\nインデックス", rect(w.BitBtn1), {90, 14}},
        {"属名\nインデックス", rect(w.BitBtn2), {90, 40}},
        {"先頭行へ", rect(w.Button10), {70, 0}},
        {"15行上へ", rect(w.Button5), {70, 0}},
        {"15行下へ", rect(w.Button6), {70, 0}},
        {"最終行へ", rect(w.Button11), {70, 0}},
        {"インスタントヘルプ\n（この画面）", rect(w.Image2), {70, 0}},
        {"プログラム\n終了", rect(w.Button1), {60, 10}},
        {"上に移動", rect(w.Image4), {-60, 0}},
        {"下に移動", rect(w.Image5), {-60, 0}},
        {"指定行の\n属名読み\nを表示", rect(w.Button12), {-60, 0}},
        {"検索窓で\n指定", rect(w.CheckBox1), {-60, 10}},
        {"リストデータ切替", rect(w.RadioGroup2), {-20, 50}},
        {"クリップボードにコピーする項目", rect(w.RadioGroup1), {0, -30}},
        {"属別種名カウント", editMenu, {0, 40}},
        {"リストファイル名", rect(w.Label5), {0, 40}},
        {"リスト数", rect(w.Label7), {30, 40}},
        {"検索窓", rect(w.ComboBox1), {0, 40}},
        {"検索開始/続行", rect(w.Button3), {0, 30}},
        {"新旧属種名\n対応表示", rect(w.Button14), {0, 30}},
        {"メモ１、メモ２を\n洋らんリストに追加", rect(w.Button4), {-60, 30}},
        {"五十音順ソート", rect(w.Button15), {0, 30}},
        {"変更した洋らん\nリスト保存", rect(w.Button7), {0, 30}},
        {"スライダー", slider, {-50, 40}, grid},
        {"和名リスト", column(1), {0, 40}, grid},
        {"属種名リスト", column(2), {-20, 40}, grid},
        {"右クリックで行削除", row(12), {0, 30}, grid},
        {"ダブルクリックした行のテキスト", rect(w.Memo1), {0, 40}},
        {"ダブルクリックした行のテキスト", rect(w.Memo2), {0, 40}},
    };

    const QRect client(w.centralWidget()->mapTo(&w, QPoint(0, 0)), w.centralWidget()->size());
    const QRect numbers =
        QRect(column(0).left(), header.top(), w.StringGrid1->columnWidth(0), grid.bottom() - header.top())
            .intersected(grid);

    // The window as large as the picture allows while every label still finds room: the labels of the
    // edge controls need a margin, those of the grid's parts stand on the grid.
    double scale =
        std::min(double(kPicture.width()) / shot.width(), double(kPicture.height()) / shot.height());
    QPointF origin;
    QList<Control> controls;
    QRectF rowNumbers;
    QList<Placed> placed;
    QString unplaced;
    double totalCost = 0;
    std::vector<int> order(notes.size());
    std::iota(order.begin(), order.end(), 0);
    // The right-hand labels are the wider ones, so the window may stand left of the centre.
    const auto fitAt = [&](double x) {
        origin = QPointF(x, 0);
        const std::function<QRectF(QRectF)> map = [&](QRectF r) {
            return QRectF(origin + r.topLeft() * scale, r.size() * scale);
        };
        // Everything a label must not cover: the controls as far as the client area shows them, the menu
        // titles and the search history list.
        controls.clear();
        for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                controls.append({QString::fromLatin1(c->metaObject()->className()),
                                 map(QRectF(rect(c).intersected(client)))});
        for (QAction* a : w.MainMenu1->actions())
            controls.append({a->text(), map(QRectF(w.MainMenu1->actionGeometry(a).translated(
                                            w.MainMenu1->mapTo(&w, QPoint(0, 0)))))});
        controls.append({QStringLiteral("history"), map(QRectF(QRect(popupAt, popup->size())))});
        rowNumbers = map(QRectF(numbers));

        // Labels are placed one by one; one that finds no room goes first in the next try, keeping the order
        // it learnt for the next window size, so that the crowded labels choose before the easy ones.
        for (int attempt = 0; attempt <= notes.size(); ++attempt) {
            QList<Placed> spots(notes.size());
            totalCost = 0;
            placed.clear();
            int failed = -1;
            for (const int i : order) {
                const std::optional<Placed> spot = place(notes[i], map, controls, rowNumbers, placed);
                if (!spot) {
                    failed = i;
                    break;
                }
                placed.append(*spot);
                spots[i] = *spot;
                totalCost += spot->cost;
            }
            if (failed < 0) {
                placed = spots; // in the order of the notes
                return true;
            }
            unplaced = notes[failed].caption;
            order.erase(std::find(order.begin(), order.end(), failed));
            order.insert(order.begin(), failed);
        }
        return false;
    };
    // The largest window where every label finds room, or one a little smaller where the labels stand nearer
    // their controls: each step of 0.005 smaller costs as much as labels 100 pixels further away in all.
    struct Fit {
        double scale, x, cost;
    };
    std::optional<Fit> chosen;
    double firstFit = 0;
    for (; scale >= 0.3; scale -= 0.005) {
        if (chosen && scale < firstFit - 0.08)
            break;
        const double centred = (kPicture.width() - shot.width() * scale) / 2;
        for (int shift = -48; shift <= 96; shift += 8) {
            if (!fitAt(centred - shift))
                continue;
            if (!chosen)
                firstFit = scale;
            const double cost = totalCost + 20000 * (firstFit - scale);
            if (!chosen || cost < chosen->cost)
                chosen = Fit{scale, centred - shift, cost};
        }
    }
    if (!chosen) {
        std::fprintf(stderr, "no room for the label %s at any size of the window\n",
                     qUtf8Printable(QString(unplaced).replace(u'\n', u' ')));
        return 1;
    }
    scale = chosen->scale;
    fitAt(chosen->x);
    const QRectF shown(origin, QSizeF(shot.width() * scale, shot.height() * scale));
    Dialogs::install(nullptr);
    if (!layout.isEmpty() && !writeLayout(layout, shown, controls, rowNumbers, placed)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    QString out2x = out;
    out2x.insert(out2x.lastIndexOf(u'.'), QStringLiteral("@2x"));
    return composePicture(1, shot, historyShot, popupAt, shown, placed).save(out) &&
                   composePicture(2, shot2x, historyShot2x, popupAt, shown, placed).save(out2x)
               ? 0
               : 1;
}
