// Search, history, scrolling and the index windows.
#include "Uopen.h"

#include "Forms.h"
#include "ListGrid.h"
#include "Picture.h"
#include "Search.h"
#include "Sjis.h"
#include "Ufind.h"
#include "Uindex.h"
#include "Uzokumei.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>

namespace {

const QString kEdge = QStringLiteral("データ端");

} // namespace

// The index counts only while the edit text still equals that item's text, so choosing "Cattleya"
// and then typing " alba" after it gives -1.
int TOpen::selectedHistoryIndex() const {
    const int i = ComboBox1->currentIndex();
    return i >= 0 && ComboBox1->itemText(i) == ComboBox1->currentText() ? i : -1;
}

// Duplicates are found by the stored Shift-JIS bytes, not by the text the box displays.
void TOpen::RememberSearchText(const QByteArray& text) {
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (ComboBox1->itemData(i).toByteArray() == text)
            return;
    insertHistoryEntry(text);
}

std::optional<QByteArray> TOpen::searchBoxBytes(const QString& refusal) {
    // An entry chosen from the history keeps its own bytes, which need not decode.
    if (const int chosen = selectedHistoryIndex(); chosen >= 0)
        return ComboBox1->itemData(chosen).toByteArray();
    QString unencodable;
    auto encoded = sjis::encode(ComboBox1->currentText(), &unencodable);
    if (!encoded)
        showMessage(this, QStringLiteral("「%1」はシフトJISにない文字のため%2").arg(unencodable, refusal),
                    QStringLiteral("入力エラー"), StyleWarning);
    return encoded;
}

// SearchRow carries the search on: a hit sets it to the row after the hit, so the next click finds
// the following match, and a miss sets it to 1 so the next search starts at the top.
void TOpen::Button3Click() {
    const std::optional<QByteArray> typed = searchBoxBytes(QStringLiteral("検索できません。"));
    if (!typed)
        return;
    const QByteArray& pattern = *typed;
    // The text joins the history even when the search then stops at the last row or finds nothing.
    RememberSearchText(pattern);
    HideMarks();
    if (StringGrid1->Row() == RowCount) {
        showMessage(this, QStringLiteral("最終データです。"), QStringLiteral("最終データ"), StyleWarning);
        return;
    }
    // findDown scans from SearchRow to RowCount.
    const SearchHit hit = findDown(table_, pattern, SearchRow, RowCount);
    if (hit.found()) {
        StringGrid1->setRow(hit.row);
        StringGrid1->setCurrentCell(hit.col, hit.row);
        SearchRow = hit.row + 1;
        Good->show();
        return;
    }
    Bad->show();
    showMessage(this, QStringLiteral("最後まで検索しましたが見つかりません"), QStringLiteral("検索エラー"),
                StyleWarning);
    SearchRow = 1;
}

void TOpen::N7Click() {
    const int i = selectedHistoryIndex();
    if (i < 0)
        return;
    const QString edit = ComboBox1->currentText();
    // Removing the item may change the edit text, so the text is restored after clearing the
    // selection.
    ComboBox1->removeItem(i);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(edit);
}

void TOpen::N8Click() {
    const QString edit = ComboBox1->currentText();
    // clear() also empties the edit text, which is put back so only the history goes.
    ComboBox1->clear();
    ComboBox1->setEditText(edit);
}

void TOpen::ComboBox1Exit() {
    StringGrid1->setRow(1);
}

// Up a page of 15 rows, stopped at row 1: from row 10, r is -5, so row 1 is shown with Bad.
void TOpen::BtnUpClick() {
    int r = StringGrid1->Row() - 15;
    const bool top = r < 1;
    if (top)
        r = 1;
    StringGrid1->setRow(r);
    SearchRow = r;
    if (top)
        Bad->show();
}

void TOpen::BtnDownClick() {
    // From row 20 of 100, t is 35 and the jump first passes row 50; from row 90, t is 105, so the
    // last row is shown with Bad.
    const int t = StringGrid1->Row() + 15;
    if (t >= RowCount) {
        StringGrid1->setRow(RowCount);
        Bad->show();
        return;
    }
    JumpWithPreScroll(t);
    SearchRow = t;
}

void TOpen::Button8Click() {
    StringGrid1->setRow(1);
    SearchRow = 1;
}

void TOpen::Button9Click() {
    StringGrid1->setRow(RowCount);
    SearchRow = RowCount;
}

// The two arrows share the one timer; each toggles its own flag, so a press on an arrow whose flag is still
// set from an earlier run stops the timer instead of starting it.
void TOpen::Image5Click() {
    ScrollDown = true;
    DownRunning = !DownRunning;
    if (!DownRunning)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void TOpen::Image4Click() {
    ScrollDown = false;
    UpRunning = !UpRunning;
    if (!UpRunning)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

// Each tick moves one row in the direction of the arrow pressed last, since each arrow sets
// ScrollDown.
void TOpen::Timer1Timer() {
    const int r = StringGrid1->Row();
    // The timer stops before the message opens, so that no tick arrives while it is shown.
    if (r <= 1 && !ScrollDown) {
        Bad->show();
        Timer1->stop();
        showMessage(this, QStringLiteral("これより上にデータはありません。"), kEdge, StyleWarning);
    } else if (r >= RowCount && ScrollDown) {
        Bad->show();
        Timer1->stop();
        showMessage(this, QStringLiteral("これより下にデータはありません。"), kEdge, StyleWarning);
    } else {
        StringGrid1->setRow(ScrollDown ? r + 1 : r - 1);
    }
}

// The three menu items set the timer to 100, 150 and 300 ms, in menu order.
void TOpen::setScrollSpeed(QAction* item, int milliseconds) {
    for (QAction* a : {N50ms1, N100ms1, N2001})
        a->setChecked(a == item);
    Timer1->setInterval(milliseconds);
}

void TOpen::N50ms1Click() {
    setScrollSpeed(N50ms1, 100);
}
void TOpen::N100ms1Click() {
    setScrollSpeed(N100ms1, 150);
}
void TOpen::N2001Click() {
    setScrollSpeed(N2001, 300);
}

// Index, Zokumei and Find are checked for null before use, as the window may not exist.
void TOpen::BitBtn1Click() {
    if (Index)
        forms::showModeless(Index);
}

void TOpen::BitBtn2Click() {
    if (!Zokumei)
        return;
    // The genus rows are found again before the window shows, so it matches the list as it stands.
    Zokumei->FindGenusRows();
    forms::showModeless(Zokumei);
}

void TOpen::N17Click() {
    if (Find)
        Find->showForQuery();
}
