// The main window: the list grid and every tool of the application.
#pragma once

#include "DataPaths.h"
#include "Dialogs.h"
#include "ListTable.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class ListGrid;
class ListModel;
class Picture;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// A group of radio buttons with an item index, as the list switch and the copy options use it.
class RadioGroup;

class TOpen : public QMainWindow {
    Q_OBJECT
public:
    explicit TOpen(QWidget* parent = nullptr);
    ~TOpen() override;

    // Controls, under their names on the form.
    QPushButton* Button1 = nullptr;
    ListGrid* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* CBNewLine = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* N3 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label2 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    Picture* Image3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QAction* N9 = nullptr;
    FileRequest OpenDialog1;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    Picture* Image1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    Picture* Image2 = nullptr;
    Picture* Image4 = nullptr;
    Picture* Image5 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* N13 = nullptr;
    QAction* N50ms1 = nullptr;
    QAction* N100ms1 = nullptr;
    QAction* N2001 = nullptr;
    QPushButton* Button14 = nullptr;
    Picture* Good = nullptr;
    Picture* Bad = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* Button15 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;
    FileRequest SaveDialog1;
    QLabel* Label7 = nullptr;
    QAction* N17 = nullptr;
    QAction* N18 = nullptr;
    QAction* N19 = nullptr; // ラベル印刷

    // Start-up and shut-down.
    void FormCreate();
    void Button1Click();
    void N2Click();

    // List switching.
    void N10Click();
    void N11Click();
    void N12Click();
    void N9Click();
    void RadioGroup2Click();

    // Search and history.
    void Button3Click();
    void N7Click();
    void N8Click();
    void StringGrid1Click();
    void ComboBox1Exit();

    // Scrolling and jumps.
    void BtnUpClick();
    void BtnDownClick();
    void Button8Click();
    void Button9Click();
    void Image4Click();
    void Image5Click();
    void Timer1Timer();
    void N50ms1Click();
    void N100ms1Click();
    void N2001Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Copy and editing.
    void StringGrid1DblClick();
    // Ctrl+C on the grid: a selected block as spreadsheet text, else the current row as a double-click
    // copies it.
    void StringGrid1Copy();
    void Button4Click();
    void N14Click();
    void Button15Click();
    void Button7Click();

    // Name tools.
    void Button12Click();
    void Button14Click();
    void N15Click();
    void N16Click();

    // The fuzzy find window.
    void N17Click();
    void N18Click();
    // The label window.
    void N19Click();

    // Information windows.
    void N5Click();
    void N6Click();
    void Image2Click();

    // Moves the grid's current row to `row`, first to row + 15 when that is still a data row, so that the
    // target stands near the top of the view.
    void JumpWithPreScroll(int row);

    // The designed width of the number column, which holds six digits.
    static constexpr int kNumberColumnWidth = 64;

    // --- Read access, for the index windows and for tests ---
    const ListTable& table() const { return table_; }
    const RowTexts& rowTexts() const { return RowTexts_; }
    int rowCount() const { return RowCount; }
    int listKind() const { return ListKind; }
    bool externalList() const { return ExternalList; }
    bool listSavable() const { return ListSavable; }
    const DataPaths& paths() const { return Paths; }
    const QString& listPath() const { return ListPath; }
    const std::vector<int>& kanaRows() const { return KanaRows; }
    int searchRow() const { return SearchRow; }
    // The search history in list order, as Shift-JIS bytes.
    QList<QByteArray> historyEntries() const;
    // Timed scrolling state.
    bool scrollDown() const { return ScrollDown; }
    bool downRunning() const { return DownRunning; }
    bool upRunning() const { return UpRunning; }
    // The name fields.
    const std::array<QByteArray, 5>& nameParts() const { return NameParts; }

signals:
    // The list shown has changed: another list or view, a row added or deleted, the rows sorted, a cell
    // edited.
    void listChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // --- Building the window (Uopen.cpp) ---
    void buildMenus();
    void buildControls();
    void buildTopBand(QWidget* client);
    void buildGrid(QWidget* client);
    void buildSideColumns(QWidget* client);
    void buildBottomBand(QWidget* client);
    void setTabOrder();
    void wireHandlers();

    // --- List data operations (Uopen.cpp) ---
    bool LoadList();
    bool SaveList();
    void BuildKanaIndex();
    void LoadHistory();
    // False when the file could not be written (the message has then been shown).
    bool SaveHistory();
    void HideMarks();
    // Label7 shows RowCount, and the number column is as wide as the largest number needs.
    void showRowCount();
    void fitNumberColumn();
    // Whether the list shown is the variety list from its own file, loaded whole: the only list that is
    // added to, saved, and written back at the exit.
    bool showsOwnVarietyList() const;
    // Adds a history entry in its sorted place.
    void insertHistoryEntry(const QByteArray& entry);
    void refuseEdit(const QString& unencodable);
    // A memo's text, one line each, and its view moved up a line.
    static void showLines(QPlainTextEdit* memo, const QStringList& lines);
    static void scrollUpOneLine(QPlainTextEdit* memo);
    // Shows a cell's text in Memo1 (0) or Memo2 (1), a very long one by its beginning only.
    void showCellInMemo(int which, const QByteArray& bytes);

    // --- Search and navigation (UopenSearch.cpp) ---
    // The search box's text as Shift-JIS: an entry chosen from the history with its own bytes, or the text
    // typed. Nothing when the text holds characters code page 932 cannot hold; the message then ends with
    // `refusal`, what cannot be done.
    std::optional<QByteArray> searchBoxBytes(const QString& refusal);
    // Adds `text`, the search box text as Shift-JIS, to the history unless an equal entry is there.
    void RememberSearchText(const QByteArray& text);
    // The index of the history entry the search box shows, or -1 when its text is not an entry chosen.
    int selectedHistoryIndex() const;
    // Checks `item` alone among the three speeds and sets the tick.
    void setScrollSpeed(QAction* item, int milliseconds);

    // --- List switching and editing (UopenEdit.cpp) ---
    void EnableListTools();
    void DisableListTools();
    void SetCopyItems();
    // Loads the list of `kind` from its own file and sets the tools for it; false when the switch had to
    // stop.
    bool ShowList(int kind);
    // Puts the data rows in byte order of column 1 and numbers them anew.
    void SortRows();
    // Makes `row` current again after the table was replaced under the grid; staying on the same row raises
    // no click, as the row did not change for the user.
    void restoreCurrentRow(int col, int row, int previousRow);
    // The first line of text of a memo as Shift-JIS; nothing when it holds characters the list cannot store
    // (the message has then been shown).
    std::optional<QByteArray> memoFirstLine(QPlainTextEdit* memo, const QString& title);

    // --- Name tools (UopenTools.cpp) ---
    // Splits a Latin name into the given fields (callers pass the NameParts fields, emptied first); false
    // when the genus-reading list was needed and could not be read (the message has then been shown).
    bool SplitName(QByteArrayView text, QByteArray& genus, QByteArray& clonal, QByteArray& species,
                   QByteArray& abbrev);
    // Empties the NameParts fields and splits `text` into them, as SplitName.
    bool SplitIntoNameParts(QByteArrayView text);
    // The abbreviation of a written-out genus from the genus-reading list; false when the list cannot be
    // read.
    bool FindGenusAbbrev(QByteArrayView genus, QByteArray& abbrev);
    // The text of a name list (datafile::kOldNewList or kGenusReadingList), or nothing after the message
    // naming the file that cannot be read.
    std::optional<QByteArray> readNameList(std::size_t index);

    // --- State ---
    ListTable table_;
    ListModel* model_ = nullptr;

    QString ListPath;
    DataPaths Paths;
    bool ExternalList = false;
    int SearchRow = 0;
    bool ScrollDown = false;
    bool DownRunning = false;
    bool UpRunning = false;
    std::array<QByteArray, 5> NameParts;
    int ListKind = listkind::kVariety;
    RowTexts RowTexts_;
    int RowCount = 0;
    int KanaCount = 0;
    std::vector<int> KanaRows;
    // False after a refused list file, or one that loaded only in part: it may not be written back.
    bool ListSavable = false;
    // False when "Initial.txt" was too large to read: it is then left as it is.
    bool HistoryWritable = true;
    // The item of RadioGroup2 chosen by the last radio switch: choosing it again switches nothing.
    int ListItem = 0;
    // A cell text the memo shows cut: while the memo still shows it unchanged, its first line is this text.
    struct MemoSource {
        QString shown;
        QByteArray bytes;
    };
    std::array<MemoSource, 2> memoSources_;
    bool centred_ = false;
};

extern TOpen* Open;
