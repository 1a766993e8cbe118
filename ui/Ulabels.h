// The label window: the rows chosen in the main grid (or every row of the list shown) as labels on a sheet
// or tape from gLabels' product database or the program's own, previewed as they print, printed through the
// platform's print dialog or saved as PDF.
#pragma once

#include "Dialogs.h"
#include "LabelSheet.h"
#include "LabelTemplates.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class LabelPreview;

class TLabels : public QWidget {
    Q_OBJECT
public:
    explicit TLabels(QWidget* parent = nullptr);
    ~TLabels() override;

    QLabel* Label1;          // 用紙
    QLineEdit* Edit1;        // filters the products
    QListWidget* ListBox1;   // the products
    QLabel* Label2;          // 枚数
    QSpinBox* SpinEdit1;     // copies of each row
    QLabel* Label3;          // 開始位置
    QSpinBox* SpinEdit2;     // the first free label of the first sheet, from 1
    QCheckBox* CheckBox1;    // 属種名
    QCheckBox* CheckBox2;    // 和名
    QLabel* Label4;          // メモ
    QLineEdit* Edit2;        // the memo line
    QCheckBox* CheckBox3;    // every row of the list shown
    QLabel* Label5;          // what will print
    LabelPreview* PaintBox1; // the first page
    QPushButton* Button1;    // 印刷(&P)
    QPushButton* Button2;    // PDF保存(&S)
    QPushButton* Button3;    // 閉じる

    // Shows the window, or brings it to the front; it follows the main grid's selection while shown.
    void showLabels();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    // A setting changed: remembered, and the preview drawn anew.
    void SettingChanged();
    void Edit1Change();

    // The products offered (read on the first show), and the one chosen.
    const QList<labels::Product>& products() const { return products_; }
    const labels::Product* chosenProduct() const;
    // The labels the rows chosen give, in order.
    QList<labels::LabelText> chosenTexts(int limit = -1) const;
    labels::LabelOptions options() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ensureProducts();
    void loadSettings();
    void saveSettings() const;
    // The rows of the main grid the labels are made of: its selection, or every row.
    QList<int> chosenRows(int limit) const;
    // Asks before printing labels whose text does not fit; false when the user declines.
    bool acceptOverflow(const labels::LabelSheet& sheet, const QList<labels::LabelText>& texts);
    std::unique_ptr<labels::LabelSheet> wholeJob();

    FileRequest SaveDialog1{QStringLiteral("pdf"), QStringLiteral("PDFファイル(*.pdf)"), true};
    QList<labels::Product> products_;
    bool loaded_ = false;
    bool restoring_ = false;
};

extern TLabels* Labels;
