// The fuzzy find window: rows of the shown list that a query names however it is typed, found as the user
// types; Enter or a double-click jumps the main grid to a row and copies it.
#pragma once

#include "FuzzyFind.h"

#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class FindModel;

class TFind : public QWidget {
    Q_OBJECT
public:
    explicit TFind(QWidget* parent = nullptr);
    ~TFind() override;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QTableView* StringGrid1;
    QLabel* Label3;
    QPushButton* Button1;

    // Shows the window, or brings it to the front, with the query selected in its field.
    void showForQuery();

    // Finds the query anew.
    void Edit1Change();
    // Jumps the main grid to the selected result and copies its row.
    void StringGrid1DblClick();
    // Hides the window.
    void Button1Click();
    // The main window's list has changed: the results name rows that may no longer be there.
    void ListChanged();

    // True from a change of the query until its results are shown.
    bool searching() const { return searching_; }
    // The results shown, best first.
    const std::vector<FuzzyHit>& hits() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the index of the shown list when it changed since the last build.
    void ensureIndex();
    // Finds the query on a worker; the results of an older query are dropped when they arrive.
    void startFind();
    void showResults(quint64 generation, std::vector<FuzzyHit> hits);
    void selectResult(int index);
    // Rebuilds and finds again once the events in hand are done, so that a burst of changes costs one build.
    void scheduleRefresh();
    void stopFind();

    FindModel* model_ = nullptr;
    std::shared_ptr<const FuzzyIndex> index_;
    bool indexStale_ = true;
    bool refreshQueued_ = false;
    bool searching_ = false;
    // Enter pressed while a find was running: it acts on that find's first result.
    bool enterPending_ = false;
    quint64 generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_;
    // One find at a time; a queued find that is no longer wanted ends at once.
    QThreadPool pool_;
};

extern TFind* Find;
