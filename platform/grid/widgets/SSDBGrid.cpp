#include "grid/widgets/SSDBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace platform {


SSDBGrid::SSDBGrid(QWidget *parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_table(new QTableWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    m_caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_caption);
    layout->addWidget(m_table);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows scroll only by the grid's Scroll, a whole row at a time.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(false);
    // The columns share the width, so every cell of a row stays in view.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden scroll bar stays at the top: the rows above the first one shown are hidden
    // instead, so nothing but Scroll can take the rows out of step with the owner's first row.
    m_table->viewport()->installEventFilter(this);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_scrollBar && value != 0)
            m_table->verticalScrollBar()->setValue(0);
    });
}

bool SSDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Wheel && !m_scrollBar) {
        // A notch is 120 eighths of a degree; a fine-grained wheel adds up to whole notches.
        m_wheelAngle += static_cast<QWheelEvent *>(event)->angleDelta().y();
        while (m_wheelAngle >= 120) {
            m_wheelAngle -= 120;
            emit WheelScrolled(true);
        }
        while (m_wheelAngle <= -120) {
            m_wheelAngle += 120;
            emit WheelScrolled(false);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SSDBGrid::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString SSDBGrid::caption() const { return m_caption->text(); }

void SSDBGrid::setCols(int columns) { m_table->setColumnCount(columns); }

int SSDBGrid::cols() const { return m_table->columnCount(); }

int SSDBGrid::setRowHeight()
{
    const int rowHeight = m_table->fontMetrics().height() + 4;
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    return rowHeight;
}

void SSDBGrid::setVisibleRows(int rows)
{
    m_visibleRows = rows;
    m_table->setMinimumHeight(rows * setRowHeight() + 2 * m_table->frameWidth());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void SSDBGrid::setColumnTitles(const QStringList &titles)
{
    m_table->setColumnCount(static_cast<int>(titles.size()));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->horizontalHeader()->setVisible(!titles.isEmpty());
}

void SSDBGrid::setScrollBar(bool on)
{
    setRowHeight();
    m_scrollBar = on;
    m_table->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, on ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void SSDBGrid::AddItem(const QString &rowText, int index)
{
    const QStringList cells = rowText.split(m_separator);
    const int row = (index < 0 || index > m_table->rowCount()) ? m_table->rowCount() : index;
    m_table->insertRow(row);
    if (m_table->columnCount() < cells.size())
        m_table->setColumnCount(static_cast<int>(cells.size()));
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, c, item);
    }
    emit RowLoaded(row);
}

void SSDBGrid::RemoveAll()
{
    m_table->setRowCount(0);
    m_firstRow = 0;
}

int SSDBGrid::Rows() const { return m_table->rowCount(); }

QString SSDBGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void SSDBGrid::setRedraw(bool on)
{
    m_table->setUpdatesEnabled(on);
    if (on)
        m_table->viewport()->update();
}

void SSDBGrid::Scroll(int columns, int rows)
{
    Q_UNUSED(columns); // every column fits: the grid never scrolls sideways
    // The rows above the first one shown are hidden, so the last row can come to the top.
    const int last = std::max(0, m_table->rowCount() - 1);
    m_firstRow = std::clamp(m_firstRow + rows, 0, last);
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->setRowHidden(r, r < m_firstRow);
}

int SSDBGrid::FirstRow() const { return m_firstRow; }

void SSDBGrid::addStyleSet(const QString &name, const QColor &foreground, const QColor &background)
{
    m_styles.insert(name, { foreground, background });
}

void SSDBGrid::setCellStyleSet(int row, int column, const QString &name)
{
    QTableWidgetItem *item = m_table->item(row, column);
    const auto style = m_styles.constFind(name);
    if (!item || style == m_styles.constEnd())
        return;
    item->setForeground(style->foreground);
    item->setBackground(style->background);
}

} // namespace platform
