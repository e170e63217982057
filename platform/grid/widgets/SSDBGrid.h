#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace platform {

// The data grid: a caption over rows of cells, filled a row at a time from one text whose cells
// are split at the field separator. Drawing can be suspended while the rows are rebuilt, the
// rows scroll a whole row at a time, and named style sets colour single cells. Column titles and
// a scroll bar of its own are there for a grid that wants them.
class SSDBGrid : public QWidget
{
    Q_OBJECT
public:
    explicit SSDBGrid(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    void setFieldSeparator(QChar separator) { m_separator = separator; }
    void setCols(int columns);
    int cols() const;
    // The rows that fit the grid's height at its smallest; a grid laid out taller shows more.
    // Without a scroll bar of its own the grid's rows move only by Scroll: a turn of the mouse
    // wheel over them is handed on as WheelScrolled for the owner's own scrolling rules.
    void setVisibleRows(int rows);
    int visibleRows() const { return m_visibleRows; }
    // Titles over the columns (none shown without them); the column count follows them.
    void setColumnTitles(const QStringList &titles);
    // On: the grid takes the height its window gives it, with a scroll bar for the rows that do
    // not fit; off, only Scroll moves them.
    void setScrollBar(bool on);

    // Adds a row from one text with cells split at the field separator; at the end for -1.
    void AddItem(const QString &rowText, int index = -1);
    // Removes every row.
    void RemoveAll();
    int Rows() const;
    QString cellText(int row, int column) const;

    // Off: changes are not drawn until it is on again.
    void setRedraw(bool on);
    // Scrolls by whole rows (negative: up); the first row shown stays between the first and the
    // last row. The columns always fit, so they never scroll.
    void Scroll(int columns, int rows);
    // The row shown at the top.
    int FirstRow() const;

    // Named colours for single cells.
    void addStyleSet(const QString &name, const QColor &foreground, const QColor &background);
    void setCellStyleSet(int row, int column, const QString &name);

    QTableWidget *table() const { return m_table; }

signals:
    // A row was added; its cells may take their style sets now.
    void RowLoaded(int row);
    // One notch of the mouse wheel over a grid without a scroll bar; up is towards the first row.
    void WheelScrolled(bool up);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sets the rows' height from the font; returns it.
    int setRowHeight();

    struct StyleSet
    {
        QColor foreground;
        QColor background;
    };
    QLabel *m_caption;
    QTableWidget *m_table;
    QChar m_separator = QLatin1Char('\t');
    int m_visibleRows = 8;
    int m_firstRow = 0;
    bool m_scrollBar = false;
    int m_wheelAngle = 0;
    QHash<QString, StyleSet> m_styles;
};

} // namespace platform
