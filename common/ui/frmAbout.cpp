#include "ui/frmAbout.h"

#include "Services.h"
#include "vb.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , lbl1(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    // 4980 by 2865 twips.
    setFixedSize(332, 191);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    lbl1->setFont(font);
    lbl1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl1->setAttribute(Qt::WA_TranslucentBackground);
    lbl1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl1->setGeometry(8, 14, width() - 16, 60);
    lbl1->setText(QStringLiteral("Application Title and Version"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAbout::setTitle(const QString &sTitle)
{
    const auto &ctx = services::context();
    int year = 0, month = 0, day = 0;
    vb::SplitDate(vb::Date(), year, month, day);
    msTitle = sTitle + QLatin1String(" v") + QString::number(ctx.versionMajor) + QLatin1Char('.')
        + QString::number(ctx.versionMinor) + QLatin1Char('.')
        + QString::number(ctx.versionRevision) + QLatin1String("\r\n")
        + QLatin1String("Copyright (c) Norvane, Inc. ") + QString::number(year);
}

void frmAbout::Form_Activate()
{
    QString shown = msTitle;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lbl1->setText(shown);
}

void frmAbout::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmAbout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(event);
}

void frmAbout::mousePressEvent(QMouseEvent *event)
{
    // Only a click on the picture hides the box; the label takes its own clicks.
    if (!lbl1->geometry().contains(event->position().toPoint()))
        hide();
    event->accept();
}

void frmAbout::paintEvent(QPaintEvent *)
{
    // The program's picture: a deep blue field with a trace of a cycling signal.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x12, 0x2c, 0x5c));
    g.setColorAt(1, QColor(0x05, 0x0c, 0x1e));
    p.fillRect(rect(), g);
    QPen pen(QColor(0x4f, 0xc3, 0xf7), 2);
    p.setPen(pen);
    QPainterPath path;
    const int base = height() - 50;
    path.moveTo(10, base);
    for (int x = 10; x < width() - 10; x += 30) {
        path.lineTo(x + 10, base);
        path.lineTo(x + 15, base - 30);
        path.lineTo(x + 25, base - 30);
        path.lineTo(x + 30, base);
    }
    p.drawPath(path);
    p.setPen(QColor(0x9f, 0xb4, 0xd8));
    QFont small(QStringLiteral("Arial"), 8);
    p.setFont(small);
    p.drawText(QRect(0, height() - 22, width(), 16), Qt::AlignCenter,
        QStringLiteral("Reliability test data acquisition"));
    p.setPen(QColor(0x30, 0x50, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
