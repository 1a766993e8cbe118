#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QResizeEvent>

#include <algorithm>
#include <numeric>
#include <vector>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), columns_(columns) {
    group_->setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        buttons_.append(b);
        connect(b, &QRadioButton::clicked, this, &RadioGroup::clicked);
        connect(b, &QRadioButton::toggled, this, &RadioGroup::updateTabStop);
    }
    updateTabStop();
    layoutButtons();
}

int RadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (auto* b = group_->button(index))
        b->setChecked(true);
}

void RadioGroup::updateTabStop() {
    // The group is one stop of the tab sequence, at its selected button; arrow keys move within it.
    for (auto* b : buttons_)
        b->setFocusPolicy(b->isChecked() || group_->checkedId() < 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (auto* b : buttons_)
        out.append(b->text());
    return out;
}

void RadioGroup::setItems(const QStringList& items) {
    for (int i = 0; i < buttons_.size() && i < items.size(); ++i)
        buttons_[i]->setText(items[i]);
    layoutButtons();
}

void RadioGroup::layoutButtons() {
    // Each column is as wide as its longest caption needs; what the box has to spare is shared evenly, so
    // that short captions stand as before and a long one does not run into its neighbour.
    const int top = 20, left = 8, bottom = 4;
    const int rows = (int(buttons_.size()) + columns_ - 1) / columns_;
    const int h = rows ? (height() - top - bottom) / rows : 0;
    std::vector<int> widths(size_t(columns_), 0);
    for (int i = 0; i < buttons_.size(); ++i)
        widths[size_t(i % columns_)] =
            std::max(widths[size_t(i % columns_)], buttons_[i]->sizeHint().width());
    const int available = width() - left - 4;
    const int needed = std::accumulate(widths.begin(), widths.end(), 0);
    for (int& w : widths)
        w = needed <= available ? w + (available - needed) / columns_ : w * available / std::max(needed, 1);
    std::vector<int> x(size_t(columns_), left);
    for (int c = 1; c < columns_; ++c)
        x[size_t(c)] = x[size_t(c - 1)] + widths[size_t(c - 1)];
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(x[size_t(i % columns_)], top + (i / columns_) * h,
                                 widths[size_t(i % columns_)], h);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layoutButtons();
}
